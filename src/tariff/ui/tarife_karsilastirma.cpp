/*
 * Shows two tariff lists side by side and acts on their rows. compare() checks the request, sets
 * the titles, reads each side's rows from the data root, marks them against each other and fills
 * both lists; after it returns, m_left and m_right hold row for row what each list shows.
 * Selecting a row in one list moves the other to its paired row, with m_pairing blocking the echo
 * back. The right list's current position feeds the risk window, and both row vectors feed the
 * correlation export. The schedule-changes export runs on a worker thread, needs m_periods from an
 * earlier compare, and runs one at a time through m_reportRunning.
 */
#include "tariff/ui/tarife_karsilastirma.h"

#include "collections/ui/list_view_support.h"
#include "core/gtip.h"
#include "platform/workbook.h"
#include "shell/document_opener.h"
#include "shell/ui/list_helpers.h"
#include "shell/ui/twips.h"
#include "shell/ui/yardim.h"
#include "tariff/chapter.h"
#include "tariff/schedule_changes.h"
#include "widgets/balloon_tip.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QThread>
#include <QTreeWidget>

namespace velora {

using namespace tariff;

namespace {

// Idle colour of a title band; setBandFocus switches it to the palette highlight while the band's
// list has focus.
const QColor kBandBackground(246, 246, 246);

// RowMark::None falls through to a default-constructed, invalid QColor, which fill() uses as the
// sign to keep the list's normal text colour.
QColor markColour(RowMark mark) {
    switch (mark) {
    case RowMark::Removed:
        return QColor(255, 0, 0);
    case RowMark::Added:
        return QColor(0, 128, 0);
    case RowMark::TopLevel:
        return QColor(128, 0, 0);
    case RowMark::FirstLevel:
        return QColor(0, 0, 192);
    case RowMark::None:
        break;
    }
    return {};
}

QTreeWidget* makeList(const QString& name, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Pozisyon No"), QStringLiteral("Eşyanın Tanımı")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse tracking makes the viewport receive MouseMove without a button held, which the balloon
    // tooltip in eventFilter needs.
    list->setMouseTracking(true);
    // The last section does not stretch because resizeEvent sets the description column's width
    // itself.
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, tw(2000));
    keepColumnsReadable(list, {0});
    return list;
}

} // namespace

TarifeKarsilastirma::TarifeKarsilastirma(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell), m_band1(new QFrame(this)),
      m_title1(new QLabel(m_band1)), m_list1(makeList(QStringLiteral("Liste1"), this)),
      m_band2(new QFrame(this)), m_title2(new QLabel(m_band2)),
      m_list2(makeList(QStringLiteral("Liste2"), this)), m_helpIcon(new QLabel(this)),
      m_helpLink(new QLabel(this)),
      m_correlation(makeFlatButton(QStringLiteral("XPButton1"), QStringLiteral("Korelasyon"), this)),
      m_changes(makeFlatButton(QStringLiteral("XPButton2"), QStringLiteral("Tüm Değişiklikler"), this)),
      m_risk(makeFlatButton(QStringLiteral("Command6"), QStringLiteral("İth.- İhr. Risk Kritiği"), this)),
      m_ok(makeFlatButton(QStringLiteral("Button1"), QStringLiteral("Tamam"), this)) {
    setWindowTitle(QStringLiteral("Karşılaştırmalı Tarife"));
    // The window is destroyed when it closes, for example through "Tamam", so each comparison is a
    // new instance made by the registry factory.
    setAttribute(Qt::WA_DeleteOnClose);
    m_band1->setObjectName(QStringLiteral("Shape1"));
    m_band2->setObjectName(QStringLiteral("Shape2"));
    m_title1->setObjectName(QStringLiteral("Label1"));
    m_title2->setObjectName(QStringLiteral("Label2"));
    for (QFrame* band : {m_band1, m_band2}) {
        // Auto-fill is needed for the band's palette Window colour, set by setBandFocus, to be
        // painted at all.
        band->setAutoFillBackground(true);
        band->installEventFilter(this);
    }
    for (QLabel* title : {m_title1, m_title2}) {
        QFont f = title->font();
        f.setBold(true);
        title->setFont(f);
        title->setAlignment(Qt::AlignCenter);
    }
    setBandFocus(m_band1, m_title1, false);
    setBandFocus(m_band2, m_title2, false);

    m_helpIcon->setObjectName(QStringLiteral("Image1"));
    m_helpIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(tw(240), tw(240)));
    m_helpIcon->setAccessibleName(QStringLiteral("Açıklama için tıklayınız."));
    m_helpLink->setObjectName(QStringLiteral("Label3"));
    m_helpLink->setText(QStringLiteral("Açıklama için tıklayınız."));
    m_helpLink->setCursor(Qt::PointingHandCursor);
    m_helpIcon->setCursor(Qt::PointingHandCursor);
    m_helpLink->setFocusPolicy(Qt::TabFocus);
    for (QLabel* help : {m_helpIcon, m_helpLink}) {
        help->installEventFilter(this);
        // The help icon and link stay hidden until a comparison in TurkishPeriods mode shows them.
        help->hide();
    }

    for (QTreeWidget* list : {m_list1, m_list2}) {
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        // Either list's current-row change pairs the other list. The lambda picks the opposite
        // list, so one connection serves both directions.
        connect(list, &QTreeWidget::currentItemChanged, this,
                [this, list] { pairFrom(list, list == m_list1 ? m_list2 : m_list1); });
    }
    // A double click on the right list does the same as the risk button; eventFilter gives Enter
    // and Return the same effect.
    connect(m_list2, &QTreeWidget::itemDoubleClicked, this, [this] { openImportRisk(); });
    connect(m_correlation, &QAbstractButton::clicked, this, &TarifeKarsilastirma::exportCorrelation);
    connect(m_risk, &QAbstractButton::clicked, this, &TarifeKarsilastirma::openImportRisk);
    connect(m_changes, &QAbstractButton::clicked, this, &TarifeKarsilastirma::exportScheduleChanges);
    m_changes->setToolTip(QStringLiteral("Bir önceki döneme göre tüm tarife cetvelindeki değişiklikler"));
    // Stays disabled until compare() stores periods to diff, and is re-checked against a running
    // report each time.
    m_changes->setEnabled(false);
    connect(m_ok, &QAbstractButton::clicked, this, &QWidget::close);

    setTabOrder(m_list1, m_list2);
    setTabOrder(m_list2, m_helpLink);
    setTabOrder(m_helpLink, m_changes);
    setTabOrder(m_changes, m_correlation);
    setTabOrder(m_correlation, m_risk);
    setTabOrder(m_risk, m_ok);
    resize(tw(13000), tw(7500));
}

// Casts the window's Mode straight to ComparisonMode, so the two enums must keep matching values.
// A refusal shows its message and leaves the lists and titles as they were.
void TarifeKarsilastirma::compare(Mode mode, const QString& box0, const QString& box1,
                                  const QString& period) {
    if (const std::optional<ComparisonRefusal> refusal =
            comparisonRefusal(static_cast<ComparisonMode>(mode), box0, box1, periodYear(period))) {
        m_context.dialogs->message(refusal->message, MessageIcon::Information, refusal->title);
        return;
    }
    const ComparisonKey key = normaliseComparisonKey(box0, box1);
    const ComparisonSetup setup = comparisonSetup(static_cast<ComparisonMode>(mode), periodYear(period));
    m_title1->setText(setup.leftTitle);
    m_title2->setText(setup.rightTitle);
    m_list1->setAccessibleName(setup.leftTitle);
    m_list2->setAccessibleName(setup.rightTitle);
    // Both lists are emptied, the window is raised and repainted before the data files are read.
    // The reads run on this thread, so without this step the window would appear only after both
    // reads finish.
    m_left.clear();
    m_right.clear();
    fill(m_list1, m_left);
    fill(m_list2, m_right);
    show();
    raise();
    activateWindow();
    repaint();

    // A read error stops that list only; the other list is read whole. Neither is marked against
    // a list cut short by a fault.
    const QString& dataRoot = m_context.dataRoot;
    Completeness complete;
    // Each tuple pairs a side's period with its row vector and its completeness flag. A failed
    // read still stores whatever rows it returned, clears that side's flag and shows an error,
    // then the loop goes on to the other side.
    for (auto [period, rows, whole] : {std::tuple{setup.left, &m_left, &complete.left},
                                       std::tuple{setup.right, &m_right, &complete.right}}) {
        ComparisonRead read = readComparisonList(dataRoot, key.key, period);
        *rows = std::move(read.rows);
        *whole = !read.failure;
        if (read.failure)
            m_context.dialogs->message(comparisonErrorMessage(key.key, *read.failure), MessageIcon::Error,
                                       errorTitle(read.failure->number));
    }
    m_key = key.key;
    // m_periods is only assigned here, when the setup asks for differences; the all-changes button
    // depends on it.
    if (setup.differences)
        m_periods = setup;
    m_changes->setEnabled(m_periods.has_value() && !m_reportRunning);
    if (mode == TurkishPeriods) {
        m_helpIcon->show();
        m_helpLink->show();
    }
    // Marking changes row colours and boldness inside m_left and m_right, so both lists are filled
    // again afterwards. Its message is shown only after the marked rows are on screen.
    const QString message = markComparison(setup, m_left, m_right, m_key, complete);
    fill(m_list1, m_left);
    fill(m_list2, m_right);
    if (!message.isEmpty())
        m_context.dialogs->message(message, MessageIcon::Information, comparisonMessageTitle());
}

// Builds every item first and adds them in one call. Bold applies to the description column only,
// while a mark colours both columns.
void TarifeKarsilastirma::fill(QTreeWidget* list, const ComparedList& rows) {
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const ComparedRow& row : rows) {
        auto* item = new QTreeWidgetItem({row.position, row.description});
        if (row.bold) {
            QFont f = list->font();
            f.setBold(true);
            item->setFont(1, f);
        }
        const QColor colour = markColour(row.mark);
        if (colour.isValid()) {
            item->setForeground(0, colour);
            item->setForeground(1, colour);
        }
        items.push_back(item);
    }
    list->addTopLevelItems(items);
}

void TarifeKarsilastirma::pairFrom(QTreeWidget* from, QTreeWidget* to) {
    // Setting the other list's current item fires its currentItemChanged, which would call back
    // into this method the other way; the flag stops that echo.
    if (m_pairing)
        return;
    const int index = from->indexOfTopLevelItem(from->currentItem());
    const ComparedList& fromRows = from == m_list1 ? m_left : m_right;
    const ComparedList& toRows = to == m_list1 ? m_left : m_right;
    // A negative result means no partner row, and the other list is then left unchanged.
    const int paired = pairedRow(fromRows, index, toRows);
    if (paired < 0)
        return;
    m_pairing = true;
    QTreeWidgetItem* item = to->topLevelItem(paired);
    to->setCurrentItem(item);
    to->scrollToItem(item);
    m_pairing = false;
}

void TarifeKarsilastirma::openImportRisk() {
    QTreeWidgetItem* left = m_list1->currentItem();
    QTreeWidgetItem* right = m_list2->currentItem();
    // Needs a current row in both lists and a position number on the right, since only the right
    // list's position is sent on.
    if (!left || !right || right->text(0).isEmpty())
        return;
    // The shell's new window is used only if it implements RiskTool; otherwise nothing happens.
    auto* risk = dynamic_cast<RiskTool*>(m_shell.newRiskWindow());
    if (!risk)
        return;
    // The position text is reduced to its plain form and split into five code boxes, filled in
    // order 0 to 4. The first four characters of the right list's title go to the period.
    const gtip::Boxes boxes = gtip::split(gtip::plain(right->text(0)));
    for (int i = 0; i < 5; ++i)
        risk->setCodeBox(i, boxes[static_cast<size_t>(i)]);
    risk->setPeriodText(m_title2->text().left(4));
    risk->runImportSearch();
}

void TarifeKarsilastirma::exportCorrelation() {
    Workbook book;
    correlationWorkbook(m_left, m_right, book);
    // Builds the correlation workbook from both row vectors as they are listed and reports the
    // delivery result, with the given text used when the export fails.
    reportWorkbookDelivery(m_context, deliverWorkbook(m_context, book, book.title()),
                           QStringLiteral("Liste Excel'e Aktarılamadı."));
}

void TarifeKarsilastirma::exportScheduleChanges() {
    // Ignored without stored periods or while a report runs, so a second click cannot start a
    // second worker.
    if (!m_periods || m_reportRunning)
        return;
    m_reportRunning = true;
    m_changes->setEnabled(false);
    m_changes->setText(QStringLiteral("Hazırlanıyor..."));
    // The periods and data root are copied into the worker's lambda, so the worker reads nothing
    // from this window. The result goes into a shared_ptr held by both the worker and the finished
    // handler.
    const Period from = m_periods->left, to = m_periods->right;
    auto changes = std::make_shared<ScheduleChanges>();
    QThread* worker = QThread::create(
        [root = m_context.dataRoot, from, to, changes] { *changes = compareSchedules(root, from, to); });
    // finished is emitted from the worker thread, and the connection uses this window as its
    // context. The handler therefore runs on the window's thread, where it can touch widgets and
    // free the thread object.
    connect(worker, &QThread::finished, this, [this, worker, changes, from, to] {
        worker->deleteLater();
        m_reportRunning = false;
        m_changes->setText(QStringLiteral("Tüm Değişiklikler"));
        m_changes->setEnabled(true);
        // A refusal shows only an error and builds no workbook. scheduleChangesDone is emitted on
        // both this path and the normal one.
        if (!changes->refusal.isEmpty()) {
            m_context.dialogs->message(changes->refusal, MessageIcon::Error, QStringLiteral("Hata"));
            emit scheduleChangesDone();
            return;
        }
        Workbook book;
        changesWorkbook(*changes, from, to, book);
        // Without a spreadsheet program the save dialog places the workbook.
        const WorkbookDelivery delivery = deliverWorkbook(m_context, book, book.title());
        // Per-file failures are reported after the workbook is delivered, so a partial result
        // still reaches the user; the title uses the first failure's number.
        if (!changes->failures.empty())
            m_context.dialogs->message(scheduleChangesFailureMessage(changes->failures), MessageIcon::Error,
                                       errorTitle(changes->failures.front().number));
        reportWorkbookDelivery(m_context, delivery, QStringLiteral("Liste Excel'e Aktarılamadı."));
        emit scheduleChangesDone();
    });
    worker->start();
}

void TarifeKarsilastirma::showHelp() {
    // A new help window is made on each request. It is window-modal to this comparison and omits
    // the mode headings.
    auto* help = new Yardim(this);
    help->setWindowTitle(QStringLiteral("Karşılaştırmalı GTİP"));
    help->setWindowModality(Qt::WindowModal);
    help->showParagraphs(comparisonHelpParagraphs(false));
    help->show();
}

// With withModes the help gains two numbered headings and the paragraph on the English mode. The
// red and green paragraphs use the same colours that markColour gives to removed and added rows.
std::vector<Yardim::Paragraph> comparisonHelpParagraphs(bool withModes) {
    const QString indent(5, QLatin1Char(' '));
    std::vector<Yardim::Paragraph> p;
    if (withModes)
        p.push_back({QStringLiteral("1-Dönemsel Karşılaştırmalı GTİP"), QColor(128, 0, 0), true});
    p.push_back(
        {indent + QStringLiteral("Bir önceki yıl yürürlükte olan ancak cari yıl içinde değiştirilen veya "
                                 "yürürlükten kaldırılan GTİP numaralarının karşılaştırılarak mer'i "
                                 "pozisyon numarasının bulunmasını sağlamak için hazırlanmıştır."),
         Qt::black, false});
    p.push_back(
        {indent + QStringLiteral("Bunun için, karşılaştırma yapacağınız GTİP numarasının sadece ilk dört (4) "
                                 "hanesini kullanmanız yeterli olacaktır."),
         Qt::black, false});
    p.push_back(
        {indent + QStringLiteral("Yürürlükten kaldırılan tarife cetveli penceresinde kırmızı renkte olanlar "
                                 "değişmiş veya komple kaldırılmıştır."),
         QColor(255, 0, 0), false});
    p.push_back(
        {indent + QStringLiteral("Mer'i tarife cetvelinde yeşil renkte olanlar ise değişen veya yürürlükten "
                                 "kaldırılan tarife pozisyon numaraları yerine yürürlükte olan pozisyon "
                                 "numaraları demektir."),
         QColor(0, 128, 0), false});
    if (withModes) {
        p.push_back({QStringLiteral("2-İngilizce Karşılaştırmalı GTİP"), QColor(128, 0, 0), true});
        p.push_back({indent + QStringLiteral(
                                  "Avrupa Birliğinin uygulamakta olduğu 8'li Tarife Cetveli (İngilizce) ile "
                                  "Mer'i Türk Gümrük Tarife Cetveli'nin karşılaştırmalı olarak kullanımını "
                                  "sağlamaktadır."),
                     Qt::black, false});
    }
    return p;
}

// Focused bands take the palette's highlight colour with white title text; unfocused ones go back
// to kBandBackground with black text.
void TarifeKarsilastirma::setBandFocus(QFrame* band, QLabel* title, bool focused) {
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, focused ? palette().color(QPalette::Highlight) : kBandBackground);
    band->setPalette(bandPalette);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::WindowText, focused ? Qt::white : Qt::black);
    title->setPalette(titlePalette);
}

void TarifeKarsilastirma::showRowTooltip(QTreeWidget* list, const QPoint& pos) {
    QTreeWidgetItem* item = list->itemAt(pos);
    const QString description = item ? item->text(1) : QString();
    // A description is treated as cut off when its width in the item's column-1 font exceeds the
    // column less 120 twips. Narrower text, or no row under the cursor, hides any balloon.
    const int room = list->columnWidth(1) - tw(120);
    if (!item || QFontMetrics(item->font(1)).horizontalAdvance(description) <= room) {
        BalloonTip::hideBalloon();
        return;
    }
    const QString title = QLatin1Char(' ') + item->text(0);
    const QString text = wrapDescription(description).join(QLatin1Char('\n'));
    // When the open balloon already shows the same title and text, it is kept instead of being
    // shown again on every mouse move inside the same row.
    if (BalloonTip* current = BalloonTip::current();
        current && current->title() == title && current->text() == text)
        return;
    BalloonTip::showBalloon(list->viewport()->mapToGlobal(pos), title, text, 10000, this);
}

bool TarifeKarsilastirma::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Focus changes of either list repaint its own band. Return or Enter is taken over only on the
    // right list, and only when it has rows.
    if (watched == m_list1 || watched == m_list2) {
        const bool first = watched == m_list1;
        if (type == QEvent::FocusIn || type == QEvent::FocusOut)
            setBandFocus(first ? m_band1 : m_band2, first ? m_title1 : m_title2, type == QEvent::FocusIn);
        if (type == QEvent::KeyPress && !first) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_list2->topLevelItemCount() > 0) {
                openImportRisk(); // the keyboard's double click
                return true;
            }
        }
    } else if (watched == m_list1->viewport() || watched == m_list2->viewport()) {
        QTreeWidget* list = watched == m_list1->viewport() ? m_list1 : m_list2;
        if (type == QEvent::MouseMove)
            showRowTooltip(list, static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (type == QEvent::Leave)
            BalloonTip::hideBalloon();
    } else if (watched == m_band1 || watched == m_band2) {
        // A press on a title band moves focus to its list and is consumed, so the band works as a
        // handle for that list.
        if (type == QEvent::MouseButtonPress) {
            (watched == m_band1 ? m_list1 : m_list2)->setFocus(Qt::MouseFocusReason);
            return true;
        }
    } else if (watched == m_helpIcon || watched == m_helpLink) {
        // The help icon and link open the help on mouse release, or on Return or Space while
        // focused.
        const bool activate =
            type == QEvent::MouseButtonRelease ||
            (type == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space));
        if (activate) {
            showHelp();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Worked case for a 13000-twip-wide window with the risk button at 2200 twips: "Tamam" starts at
// 11680, risk at 9360, correlation at 7740 and all changes at 5420, each 120 twips apart.
void TarifeKarsilastirma::resizeEvent(QResizeEvent*) {
    // Buttons in the bottom right corner; the lists share the width less 360 twips and end 120
    // twips above the buttons; each title band spans its list.
    const int margin = tw(120);
    const QSize button(std::max(m_risk->sizeHint().width(), tw(2200)),
                       std::max(m_ok->sizeHint().height(), tw(400)));
    const int buttonsTop = height() - margin - button.height();
    int x = width() - margin - tw(1200);
    m_ok->setGeometry(x, buttonsTop, tw(1200), button.height());
    x -= margin + button.width();
    m_risk->setGeometry(x, buttonsTop, button.width(), button.height());
    x -= margin + tw(1500);
    m_correlation->setGeometry(x, buttonsTop, tw(1500), button.height());
    x -= margin + tw(2200);
    m_changes->setGeometry(x, buttonsTop, tw(2200), button.height());

    // For a 13000-twip width each list is (13000 − 360) / 2 = 6320 wide. The left list starts at
    // 120 and the right at 6560, so the right list ends 120 twips short of the edge.
    const int listWidth = (width() - tw(360)) / 2;
    const int bandHeight = tw(360);
    const int listTop = margin + bandHeight;
    const int helpHeight = tw(300);
    // The lists end above a strip for the help icon and link, which sits 60 twips under them and
    // 120 above the buttons.
    const int listBottom = buttonsTop - margin - helpHeight - tw(60);
    const int lefts[2] = {margin, margin + listWidth + tw(120)};
    QFrame* bands[2] = {m_band1, m_band2};
    QLabel* titles[2] = {m_title1, m_title2};
    QTreeWidget* lists[2] = {m_list1, m_list2};
    for (int i = 0; i < 2; ++i) {
        bands[i]->setGeometry(lefts[i], margin, listWidth, bandHeight);
        titles[i]->setGeometry(0, 0, listWidth, bandHeight);
        // The height is clamped at zero so a very short window gives empty lists rather than
        // negative geometry.
        lists[i]->setGeometry(lefts[i], listTop, listWidth, std::max(0, listBottom - listTop));
        // The description column takes what the position column leaves, less 360 twips, but never
        // goes below 600 twips.
        lists[i]->setColumnWidth(1, std::max(tw(600), listWidth - lists[i]->columnWidth(0) - tw(360)));
    }
    m_helpIcon->setGeometry(margin, listBottom + tw(60), helpHeight, helpHeight);
    m_helpLink->setGeometry(margin + helpHeight + tw(60), listBottom + tw(60), tw(3000), helpHeight);
}

void registerComparisonWindow(ToolWindowRegistry& registry) {
    // Registers the comparison window by name, so the shell creates a new instance from its
    // factory each time.
    registry.add(QStringLiteral("TarifeKarsilastirma"),
                 [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
                     return new TarifeKarsilastirma(context, shell, parent);
                 });
    // The tariff window's help icon in comparative mode: the same help with both modes explained.
    registry.add(QStringLiteral("TarifeKarsilastirmaYardim"),
                 [](AppContext&, ShellHooks&, QWidget* parent) -> QWidget* {
                     // Unlike showHelp, this help window is not set window-modal and includes both
                     // mode headings.
                     auto* help = new Yardim(parent);
                     help->setWindowTitle(QStringLiteral("Karşılaştırmalı GTİP"));
                     help->showParagraphs(comparisonHelpParagraphs(true));
                     return help;
                 });
}

} // namespace velora
