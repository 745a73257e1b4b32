/*
 * Runs the text window of the tariff tools. The constructor builds a plain-text area and a default
 * "Tamam" button that closes the window. showText replaces the caption and text, sets whether the
 * text is editable, and brings the window forward with focus in the text. resizeEvent places both
 * controls using twip margins converted at the window's own horizontal DPI. text() returns what
 * the area holds, including edits made while it was writable.
 */
#include "tariff/ui/tarife_desc.h"

#include "collections/ui/list_view_support.h"
#include "shell/ui/list_helpers.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velora {

namespace {
// Converts twips with this widget's own logical horizontal DPI, so sizes follow the screen the
// window is on.
int twips(const QWidget* w, int value) {
    return twipsToPixels(value, w->logicalDpiX());
}
} // namespace

TarifeDesc::TarifeDesc(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("TarifeDesc"));
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setTabChangesFocus(true);
    m_ok = makeFlatButton(QStringLiteral("Command1"), QStringLiteral("Tamam"), this);
    if (auto* push = qobject_cast<QPushButton*>(m_ok))
        push->setDefault(true);
    connect(m_ok, &QAbstractButton::clicked, this, &QWidget::close);
    setTabOrder(m_text, m_ok);
    resize(twips(this, 9000), twips(this, 6000));
}

void TarifeDesc::showText(const QString& caption, const QString& text, bool readOnly) {
    setWindowTitle(caption);
    m_text->setAccessibleName(caption);
    QString shown = text;
    // "\r\n" pairs are folded to "\n" before display, so each shows as one line break rather than
    // two.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(shown);
    m_text->setReadOnly(readOnly);
    show();
    raise();
    activateWindow();
    m_text->setFocus();
}

QString TarifeDesc::text() const {
    return m_text->toPlainText();
}

void TarifeDesc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Text1 fills the window less 240 twips and ends 120 twips above the button, which sits
    // 120 twips from the bottom and right edges.
    const int margin = twips(this, 120);
    // The button keeps its size hint, widened to at least 1200 twips. The text area's height is
    // taken from the button's top, so the button has to be placed first.
    const QSize button = m_ok->sizeHint().expandedTo(QSize(twips(this, 1200), 0));
    m_ok->setGeometry(width() - margin - button.width(), height() - margin - button.height(), button.width(),
                      button.height());
    m_text->setGeometry(margin, margin, width() - 2 * margin, m_ok->y() - margin - margin);
}

} // namespace velora
