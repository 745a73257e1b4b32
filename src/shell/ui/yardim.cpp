/*
 * Builds the help window: a read-only text box and a hidden paragraph panel share one area above
 * the Tamam button, which closes the window. showParagraphs swaps the text box for coloured,
 * optionally bold labels, and resizeEvent lays out both in twips so they scale with the screen's
 * dpi.
 */
#include "shell/ui/yardim.h"

#include "shell/ui/twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velora {

// CustomizeWindowHint with only the title and close hints leaves the window without minimize and
// maximize buttons.
Yardim::Yardim(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_text(new QPlainTextEdit(this)), m_paragraphs(new QWidget(this)),
      m_paragraphLayout(new QVBoxLayout(m_paragraphs)), m_ok(new QPushButton(QStringLiteral("Tamam"), this)) {
    setObjectName(QStringLiteral("Yardim"));
    setWindowTitle(QString::fromUtf8("  Muayene ve Risk Havuzu Kullanım Kılavuzu"));
    // Closing, also through Tamam, deletes the window, so a caller must not keep its pointer after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setAccessibleName(QString::fromUtf8("Kullanım Kılavuzu"));
    m_paragraphs->setObjectName(QStringLiteral("Paragraflar"));
    m_paragraphs->hide();
    m_ok->setObjectName(QStringLiteral("Command1"));
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    resize(tw(9250), tw(4050));
}

void Yardim::setText(const QString& text) {
    m_text->setPlainText(text);
}

QString Yardim::text() const {
    return m_text->toPlainText();
}

void Yardim::showParagraphs(const std::vector<Paragraph>& paragraphs) {
    // The earlier labels and the stretch are removed first, so each call replaces the paragraphs
    // and the numbering starts again at Label1.
    while (QLayoutItem* item = m_paragraphLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int n = 0;
    for (const Paragraph& p : paragraphs) {
        auto* label = new QLabel(p.text, m_paragraphs);
        label->setObjectName(QStringLiteral("Label%1").arg(++n));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, p.colour);
        label->setPalette(pal);
        QFont f = label->font();
        f.setBold(p.bold);
        label->setFont(f);
        m_paragraphLayout->addWidget(label);
    }
    m_paragraphLayout->addStretch(1);
    m_text->hide();
    m_paragraphs->show();
}

void Yardim::resizeEvent(QResizeEvent*) {
    // The button sits 120 twips from the bottom and right edges; the text ends 120 above it.
    const QSize b = m_ok->sizeHint().expandedTo(QSize(tw(1200), 0));
    // At 96 dpi in a 617 by 270 pixel window, 120 twips is 8 pixels and the button is at least 80
    // wide. The shared area then starts at x 8, is 601 wide, and its height is the button's top
    // minus 16.
    m_ok->setGeometry(width() - tw(120) - b.width(), height() - tw(120) - b.height(), b.width(), b.height());
    const QRect area(tw(120), tw(120), width() - tw(240), m_ok->y() - tw(120) - tw(120));
    m_text->setGeometry(area);
    m_paragraphs->setGeometry(area);
}

} // namespace velora
