/*
 * Builds the small narrowing dialog used after a legislation search: a label, an editable word
 * box, a visible "Filtrele" button and a zero-sized default button, all in one horizontal row.
 * Both buttons end the dialog through accept, so a caller reads text() once exec reports
 * acceptance; text() returns the box's current text, whether typed or picked.
 */
#include "search/ui/find_mevzuat_sonuc.h"

#include "collections/ui/list_view_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace velora {

FindMevzuatSonuc::FindMevzuatSonuc(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FindMevzuatSonuc"));
    setWindowTitle(QStringLiteral("Arama Sonuçları İçinde Bul"));
    if (parent)
        setWindowIcon(parent->windowIcon());
    auto* label = new QLabel(QStringLiteral("Kelime/Kavram : "), this);
    m_word = new QComboBox(this);
    m_word->setObjectName(QStringLiteral("Kelime"));
    m_word->setEditable(true);
    // NoInsert stops Enter from adding the typed text to the box's own list, so the list never
    // grows from typing.
    m_word->setInsertPolicy(QComboBox::NoInsert);
    m_word->setMinimumContentsLength(24);
    m_word->setAccessibleName(QStringLiteral("Kelime/Kavram"));
    label->setBuddy(m_word);
    QAbstractButton* filter = makeFlatButton(QStringLiteral("XPButton1"), QStringLiteral("Filtrele"), this);
    connect(filter, &QAbstractButton::clicked, this, &QDialog::accept);
    // The hidden default button: Enter filters.
    auto* enter = new QPushButton(this);
    enter->setObjectName(QStringLiteral("Command1"));
    enter->setDefault(true);
    // At zero size the button is invisible but stays the dialog's default, so Enter still presses
    // it; NoFocus keeps Tab from landing on it.
    enter->setFixedSize(0, 0);
    enter->setFocusPolicy(Qt::NoFocus);
    connect(enter, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout(this);
    row->addWidget(label);
    row->addWidget(m_word, 1);
    row->addWidget(filter);
    row->addWidget(enter);
    // The layout's preferred size, grown to at least 480 by 60, is then fixed, so the dialog
    // cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(480, 60)));
    // Centres the dialog on the primary screen's available area; with no primary screen it keeps
    // the position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString FindMevzuatSonuc::text() const {
    return m_word->currentText();
}

} // namespace velora
