/*
 * Shows a single document as a framed panel centred in the view. The panel holds a bold title, a
 * fixed description and a button that opens the document. ListeyiYenile sets the title and puts
 * the document path in a label that is never shown. The button's click sends that label's text to
 * open_document, so it passes whatever path was last set, which is empty before the first
 * ListeyiYenile call.
 */
#include "collections/ui/birlink.h"

#include "collections/ui/list_view_support.h"
#include "shell/document_opener.h"
#include "widgets/accessible_control.h"

#include <QAbstractButton>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velora {

namespace {

// The framed panel of the page. Qt reports a QFrame as a window frame to screen readers; this
// one is a plain group inside the page.
class Panel : public QFrame, public AccessibleControl {
public:
    explicit Panel(QWidget* parent) : QFrame(parent) { accessibleControlReady(this); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
};

} // namespace

BirLink::BirLink(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    auto* panel = new Panel(this);
    panel->setFrameShape(QFrame::StyledPanel);
    // The width cap keeps the panel from spreading across a wide view; the grid below centres it
    // in the spare space.
    panel->setMaximumWidth(720);

    m_title = new QLabel(panel);
    m_title->setObjectName(QStringLiteral("Label1"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    // The title is 1.4 times the label's default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_title->setFont(titleFont);
    m_title->setWordWrap(true);

    m_path = new QLabel(panel);
    m_path->setObjectName(QStringLiteral("Label2"));
    // This label only carries the path for openDocument and is never shown.
    m_path->hide();

    m_description = new QLabel(
        QStringLiteral(
            "              Veloranda yer alan bütün mevzuat; kendi içinde maddeden-atıf yapılan "
            "maddeye, cümleden-maddeye köprü vasıtasıyla geçişkenli olup, sonsuz bir döngü halinde "
            "kanundan-tasarruflu yazıya, tasaruflu yazılardan-ilgili kanun veya kanun maddelerine "
            "direkt ulaşılmaktadır.!"),
        panel);
    m_description->setObjectName(QStringLiteral("Label3"));
    m_description->setWordWrap(true);

    m_open = makeFlatButton(QStringLiteral("XPButton1"), QStringLiteral("Dosyayı Aç"), panel);
    connect(m_open, &QAbstractButton::clicked, this, &BirLink::openDocument);

    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(m_title);
    inner->addWidget(m_description);
    inner->addWidget(m_open, 0, Qt::AlignRight);

    // The panel stays centred whatever the size of the view.
    auto* grid = new QGridLayout(this);
    // Rows 0 and 2 and columns 0 and 2 hold nothing and take all the stretch, so cell (1, 1) with
    // the panel sits in the middle.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->addWidget(panel, 1, 1);
}

void BirLink::ListeyiYenile(const QString& title, const QString& file) {
    // The title is shown with one leading space; the path is stored exactly as given.
    m_title->setText(QLatin1Char(' ') + title);
    m_path->setText(file);
}

void BirLink::openDocument() {
    // Reads the path back from the hidden label, so the document opened is the one last passed to
    // ListeyiYenile.
    open_document(m_context, m_path->text());
}

} // namespace velora
