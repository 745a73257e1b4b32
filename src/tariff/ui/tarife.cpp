/*
 * Runs the tariff window. It lists a period's index of sections and chapters, loads one chapter's
 * rows to find a GTİP code, and scans every chapter for a phrase on a worker thread. Position rows
 * are backed by `m_items`, and each row's tag role is its index there. `m_loadedChapter` tells
 * `codeSearch` whether the listed chapter can be searched again without rereading. `m_generation`
 * and a shared cancel flag let `cancelWordSearch` discard callbacks still queued from an abandoned
 * pass. The English, Turkish and comparative modes change headers, colours and the visible
 * controls. The tool buttons open notes, guides, BTB, risk windows and the spreadsheet export for
 * the selected row.
 */
#include "tariff/ui/tarife.h"

#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "core/gtip.h"
#include "core/text_rules.h"
#include "shell/copied_rows.h"
#include "shell/document_opener.h"
#include "shell/ui/link_label.h"
#include "shell/ui/list_helpers.h"
#include "tariff/comparison.h"
#include "tariff/tariff_list_export.h"
#include "tariff/ui/tarife_desc.h"
#include "widgets/balloon_tip.h"
#include "widgets/gtip_boxes.h"
#include "widgets/loose_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

namespace {

// Stored under `kKindRole` on column 0 of every top-level row. `rowKind` gives -1 for a null item,
// so the switches below fall to their default case when nothing is selected.
enum RowKind { SectionRow = 0, ChapterRow = 1, SeparatorRow = 2, PositionRow = 3 };
constexpr int kKindRole = Qt::UserRole;
// Section rows get 0 here. Position and separator rows get their index into `m_items`, which
// `positionOf` checks against the vector's size.
constexpr int kTagRole = Qt::UserRole + 1; // chapter number, or the index into the shown rows
// Neither the bold role nor the drawn role is read for painting in this file; `exportList` copies
// both so the spreadsheet repeats each row's look.
constexpr int kBoldRole = Qt::UserRole + 2;
// For example, the section colour (0, 0, 192) is stored as 0x0000C0, which is what `addSection`
// writes.
constexpr int kDrawnRole = Qt::UserRole + 3; // 0xRRGGBB of number and description, -1 default

const QColor kSectionColour(0, 0, 192);

// Decodes literals as UTF-8 so the Turkish captions keep their letters.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Sizes in this window are given in twips and turned into pixels at the widget's horizontal
// logical DPI, so they scale with the screen.
int twips(const QWidget* w, int value) {
    return twipsToPixels(value, w->logicalDpiX());
}

// Zero-pads to two digits: 7 gives "07" and 12 gives "12". This is how a chapter number is put
// into the first code box.
QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// The controls must exist before the layout places them. `applyMode` is called with `headers`
// false, so the Turkish headers set in `buildControls` stay for the first listing.
Tarife::Tarife(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell) {
    setObjectName(QStringLiteral("Tarife"));
    setWindowTitle(s("Tarife Cetveli"));
    buildControls();
    buildLayout();
    applyMode(Mode::Turkish, false);

    // Opening: the periods, newest first (which lists the newest index), then the history.
    {
        // Filling an empty combo makes its first entry current and would emit
        // `currentIndexChanged`, listing the index before the history is loaded. Blocking it
        // leaves the listing to the explicit call further down.
        const QSignalBlocker block(m_period);
        m_period->addItems(tariff::periodYears(m_context.clock->now().date()));
    }
    load_search_history(m_word, QStringLiteral("tarife.log"), m_context.dataRoot);
    // The loaded history only fills the drop-down; the edit box starts empty.
    m_word->setEditText(QString());
    const QDate today = m_context.clock->now().date();
    // The export button is hidden from the first to the seventh of January. On January 5 it is
    // hidden; on January 8 it shows.
    m_export->setVisible(!(today.month() == 1 && today.day() <= 7));
    if (m_period->count() > 0) {
        m_period->setCurrentIndex(0);
        listIndex();
    }
    // Wide enough for the tool buttons in one row where the screen allows it.
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    // The window asks for 18000 by 10000 twips but takes at most 90% of the available screen. On a
    // 1280-pixel-wide screen, the width is capped at 1152 pixels.
    resize(qMin(twips(this, 18000), screen.width() * 9 / 10),
           qMin(twips(this, 10000), screen.height() * 9 / 10));
}

Tarife::~Tarife() {
    // Waits for any running word-search worker, so no worker is left running with a pointer to
    // this window.
    cancelWordSearch();
}

void Tarife::buildControls() {
    m_boxes = new GtipBoxes(this);
    m_boxes->setObjectName(QStringLiteral("GtipKutulari"));
    m_codeCaption = new QLabel(s("GTİP No ile Arama :"), this);
    m_codeCaption->setObjectName(QStringLiteral("Label2"));
    // The caption's mnemonic moves the focus to the first code box.
    m_codeCaption->setBuddy(m_boxes->box(0));
    m_find = makeFlatButton(QStringLiteral("Command1"), s("Bul"), this);
    m_find->setAccessibleName(s("GTİP Bul"));

    m_word = new QComboBox(this);
    m_word->setObjectName(QStringLiteral("Kelime"));
    m_word->setEditable(true);
    // The combo adds nothing to its list by itself; the history is saved explicitly in
    // `wordSearch`.
    m_word->setInsertPolicy(QComboBox::NoInsert);
    m_word->setMinimumWidth(twips(this, 2400));
    m_word->setAccessibleName(s("Kelime ile arama"));
    m_wordCaption = new QLabel(s("Kelime ile arama :"), this);
    m_wordCaption->setObjectName(QStringLiteral("Label1"));
    m_wordCaption->setBuddy(m_word);
    m_wordFind = makeFlatButton(QStringLiteral("Command2"), s("Bul"), this);
    m_wordFind->setAccessibleName(s("Kelime Bul"));
    m_loose = makeLooseBox(this);
    // Toggling the folding re-runs a listed or running word search (`looseToggled`).
    connect(m_loose, &QCheckBox::toggled, this, &Tarife::looseToggled);

    const char* optionCaptions[3] = {"İngilizce (AB) GTİP", "Türkçe GTİP", "Karşılaştırmalı GTİP"};
    for (int i = 0; i < 3; ++i) {
        m_option[i] = new QRadioButton(s(optionCaptions[i]), this);
        m_option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // Option i maps to the mode whose value is i + 1. `setWording` uses the same numbering.
        const Mode mode = static_cast<Mode>(i + 1);
        connect(m_option[i], &QRadioButton::clicked, this, [this, mode] { optionClicked(mode); });
    }
    // Checks the option whose caption names the Turkish version, matching the Turkish mode the
    // constructor applies.
    m_option[1]->setChecked(true);

    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("Combo1"));
    m_period->setAccessibleName(s("Dönem"));
    m_periodCaption = new QLabel(s("Dönem :"), this);
    m_periodCaption->setObjectName(QStringLiteral("Label4"));
    m_periodCaption->setBuddy(m_period);
    // Any change of period lists the index again. Through `listIndex`, this also cancels a word
    // search and forgets the loaded chapter.
    connect(m_period, &QComboBox::currentIndexChanged, this, [this] { listIndex(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label5"));
    // Hidden while the index is shown; `showStatus` makes it visible with chapter and word-search
    // results.
    m_backToIndex = new LinkLabel(QStringLiteral("Label14"), s("Fihriste Geri Dön"), QColor(0, 0, 192),
                                  QColor(192, 0, 0), this);
    m_backToIndex->setFocusPolicy(Qt::TabFocus);
    m_backToIndex->hide();
    connect(m_backToIndex, &LinkLabel::clicked, this, &Tarife::listIndex);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("Label13"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(s("Tarife listesi"));
    m_list->setColumnCount(6);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    // Extended selection lets several rows be copied or exported at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMouseTracking(true);
    // Tracking on the viewport delivers MouseMove without a pressed button. The event filter turns
    // these moves into description balloons.
    m_list->viewport()->setMouseTracking(true);
    // The viewport's resize, mouse-move and leave events reach `eventFilter`, which handles them
    // before the key branch.
    m_list->viewport()->installEventFilter(this);
    m_list->setHeaderLabels({s("Pozisyon No"), s("Eşyanın Tanımı"), s("Ölçü Birimi"), s("Kanuni V.O."),
                             s("Tavizli V.O."), s("474 s.K.V.O")});
    // Keeps the text of header column 6; `applyMode` replaces it together with the header.
    m_column6Header = s("474 s.K.V.O");
    m_list->header()->setStretchLastSection(false);
    // Widths in twips, in column order: code, description, unit and the three rate columns.
    const int widths[6] = {1700, 6970, 1000, 1000, 1000, 1000};
    for (int c = 0; c < 6; ++c)
        m_list->setColumnWidth(c, twips(this, widths[c]));
    // The widths above are minimums: the code column holds the widest code, every header its text.
    keepColumnsReadable(m_list, {0});
    // Another column set wider or narrower (by the user, or by the risk window that opened this one)
    // gives the description what is left.
    connect(m_list->header(), &QHeaderView::sectionResized, this, [this](int column) {
        // Column 1 is skipped because `fitDescriptionColumn` resizes column 1 itself. Reacting to
        // that resize would call it again.
        if (column != 1)
            fitDescriptionColumn();
    });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QTreeWidget::itemClicked, this, &Tarife::rowClicked);
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Keyboard navigation updates the title as a click does. `m_selecting` suppresses this
        // while `codeSearch` moves the current item itself.
        if (!m_selecting)
            rowClicked(item);
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &Tarife::rowActivated);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The shell shows its menu named "pcopym" at the pointer's global position.
        m_shell.showPopupMenu(QStringLiteral("pcopym"), m_list->viewport()->mapToGlobal(pos));
    });

    // A hidden label holding "0" or "1". `setOpenedFromMenu` sets "1" and `kapatma()` hands the
    // text to callers.
    m_kapatma = new QLabel(QStringLiteral("0"), this);
    m_kapatma->setObjectName(QStringLiteral("Kapatma"));
    m_kapatma->hide();

    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("Picture2"));
    help->setText(QStringLiteral("?"));
    help->setAccessibleName(s("Karşılaştırma yardımı"));
    help->setToolTip(s("Karşılaştırma yardımı"));
    m_help = help;
    m_compareIt = makeFlatButton(QStringLiteral("Command12"), s("Ing-Tr Karşılaştır"), this);
    m_compareII = makeFlatButton(QStringLiteral("Command13"), s("Ing - Ing Karşılaştır"), this);

    // The order of this table is the order of `m_tools`, and so the grid order. `chapterNotes`
    // takes its caption from `m_tools[1]`, which is "Command3".
    struct ToolButton {
        const char* name;
        const char* caption;
    };
    const ToolButton buttons[] = {
        {"Command5", "Tarife yazım diline çevir"},
        {"Command3", "Fasıl / Bölüm\nNotunu Aç"},
        {"Command4", "T.C. İzahname\nMetnini Aç"},
        {"XPButton2", "AB Açıklama\nNotunu Aç"},
        {"Command7", "Açıklama, Kısaltma ve Ölçü Birimleri"},
        {"Command8", "Genel Yorum Kuralları"},
        {"XPButton3", "Sınıflandıra\nAVİ'leri"},
        {"GtipOner", "GTİP\nÖner"},
        {"Command11", "BTB Sorgula"},
        {"Command6", "İthalat \nRisk Kritiği"},
        {"XPButton1", "İhracat\nRisk Kritiği"},
        {"Command9", "Excel'e Gönder"},
    };
    for (const ToolButton& button : buttons) {
        QAbstractButton* b = makeFlatButton(QString::fromLatin1(button.name), s(button.caption), this);
        // Line breaks in a caption become spaces, so "GTİP\nÖner" is announced as "GTİP Öner". The
        // same text serves as the tooltip.
        b->setAccessibleName(s(button.caption).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
        b->setToolTip(b->accessibleName());
        // The window keeps room for the captions in two rows (layoutToolButtons).
        b->setMinimumWidth(twips(this, 600));
        m_tools.push_back(b);
    }
    // Finds a tool button by object name. Every name looked up below appears in the table above.
    auto tool = [this](const char* name) {
        for (QAbstractButton* b : m_tools)
            if (b->objectName() == QLatin1String(name))
                return b;
        return static_cast<QAbstractButton*>(nullptr);
    };
    // Kept apart so the constructor can hide it in early January.
    m_export = tool("Command9");
    connect(tool("Command5"), &QAbstractButton::clicked, this, &Tarife::positionWording);
    connect(tool("Command3"), &QAbstractButton::clicked, this, &Tarife::chapterNotes);
    connect(tool("Command4"), &QAbstractButton::clicked, this, [this] { openNotesDocument(false); });
    connect(tool("XPButton2"), &QAbstractButton::clicked, this, [this] { openNotesDocument(true); });
    connect(tool("Command7"), &QAbstractButton::clicked, this,
            [this] { openGuide(tariff::abbreviationsPath()); });
    connect(tool("Command8"), &QAbstractButton::clicked, this,
            [this] { openGuide(tariff::interpretationPath()); });
    connect(tool("XPButton3"), &QAbstractButton::clicked, this,
            [this] { openGuide(tariff::classificationPath()); });
    connect(tool("Command11"), &QAbstractButton::clicked, this, &Tarife::btbSearch);
    // Suggestions from a description of the goods, beside the word search that reads the wording.
    connect(tool("GtipOner"), &QAbstractButton::clicked, this,
            [this] { m_shell.openToolWindow(QStringLiteral("GtipOner")); });
    connect(tool("Command6"), &QAbstractButton::clicked, this, [this] { riskWindow(true); });
    connect(tool("XPButton1"), &QAbstractButton::clicked, this, [this] { riskWindow(false); });
    connect(m_export, &QAbstractButton::clicked, this, &Tarife::exportList);

    // Parented to the list, not to a layout. `resizeEvent` places it in the list's corner, and
    // `showBtbReturn` shows it.
    m_backToBtb = makeFlatButton(QStringLiteral("Command10"), s("BTB'ye Geri Dön"), m_list);
    m_backToBtb->hide();
    connect(m_backToBtb, &QAbstractButton::clicked, this, &Tarife::backToBtb);

    connect(m_find, &QAbstractButton::clicked, this, &Tarife::runCodeSearch);
    connect(m_compareIt, &QAbstractButton::clicked, this,
            [this] { compare(TariffComparisonTool::EnglishBesideTurkish); });
    connect(m_compareII, &QAbstractButton::clicked, this,
            [this] { compare(TariffComparisonTool::EnglishPeriods); });
    connect(m_help, &QAbstractButton::clicked, this, &Tarife::showComparisonHelp);
    connect(m_wordFind, &QAbstractButton::clicked, this, &Tarife::wordSearch);
    m_boxes->setKeyHandler([this](int index, QKeyEvent* event) {
        // Backspace in an empty box after the first moves the focus back one box and consumes the
        // key. In any other case the box handles the key itself.
        if (event->key() == Qt::Key_Backspace && index > 0 && m_boxes->box(index)->text().isEmpty()) {
            m_boxes->box(index - 1)->setFocus();
            return true;
        }
        return false;
    });

    // The window sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        watchKeys(w);
}

void Tarife::watchKeys(QWidget* widget) {
    widget->installEventFilter(this);
}

void Tarife::buildLayout() {
    auto* top = new QVBoxLayout(this);
    // A 120-twip margin on every side.
    top->setContentsMargins(twips(this, 120), twips(this, 120), twips(this, 120), twips(this, 120));

    // Search row: the GTİP boxes with their button (or the comparison panel), the word search,
    // the version options and the period.
    m_codeRow = new QHBoxLayout;
    m_codeRow->addWidget(m_codeCaption);
    m_codeRow->addWidget(m_boxes);
    m_codeRow->addWidget(m_find);
    // Holds the comparison buttons and help. `applyMode` moves `m_find` into it in comparative
    // mode and shows or hides its other widgets.
    m_comparePanel = new QVBoxLayout;
    m_comparePanel->addWidget(m_compareIt);
    m_comparePanel->addWidget(m_compareII);
    m_comparePanel->addWidget(m_help, 0, Qt::AlignLeft);
    m_codeRow->addLayout(m_comparePanel);
    m_codeRow->addStretch(1);
    top->addLayout(m_codeRow);

    auto* wordRow = new QHBoxLayout;
    wordRow->addWidget(m_wordCaption);
    wordRow->addWidget(m_word, 1);
    wordRow->addWidget(m_wordFind);
    wordRow->addWidget(m_loose);
    top->addLayout(wordRow);

    auto* optionRow = new QHBoxLayout;
    for (QRadioButton* o : m_option)
        optionRow->addWidget(o);
    optionRow->addSpacing(twips(this, 240));
    optionRow->addWidget(m_periodCaption);
    optionRow->addWidget(m_period);
    optionRow->addStretch(1);
    top->addLayout(optionRow);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(twips(this, 240));
    statusRow->addWidget(m_status);
    statusRow->addWidget(m_backToIndex);
    statusRow->addStretch(1);
    top->addLayout(statusRow);
    top->addWidget(m_title);
    top->addWidget(m_list, 1);

    m_toolGrid = new QGridLayout;
    m_toolGrid->setSpacing(twips(this, 60));
    top->addLayout(m_toolGrid);
    layoutToolButtons();

    // Tab order: boxes, their button, the word, its button, options, period, list, tools.
    QWidget* previous = m_boxes->box(GtipBoxes::kCount - 1);
    for (QWidget* next : std::initializer_list<QWidget*>{m_find, m_compareIt, m_compareII, m_help, m_word,
                                                         m_wordFind, m_loose, m_option[0], m_option[1],
                                                         m_option[2], m_period, m_backToIndex, m_list}) {
        setTabOrder(previous, next);
        previous = next;
    }
    for (QAbstractButton* b : m_tools) {
        setTabOrder(previous, b);
        previous = b;
    }
    setTabOrder(previous, m_backToBtb);
}

void Tarife::layoutToolButtons() {
    // One row on a wide window; two rows when it is at most 10000 twips wide, and also when the
    // captions of one row would not fit (they are longer here than the classic fonts made them).
    int oneRow = 0;
    // Width of all visible tools in one row, with the grid spacing after each.
    for (const QAbstractButton* b : m_tools)
        if (!b->isHidden())
            oneRow += b->sizeHint().width() + m_toolGrid->spacing();
    // The window is never narrower than the two rows with every caption whole, in the font in use.
    {
        std::vector<QAbstractButton*> shown;
        for (QAbstractButton* b : m_tools)
            if (!b->isHidden())
                shown.push_back(b);
        // Two rows pair button i with button i + half, and each column is as wide as the wider of
        // its pair. With 11 visible buttons, half is 6 and the sixth column holds one button.
        const size_t half = (shown.size() + 1) / 2;
        int twoRows = 0;
        for (size_t i = 0; i < half; ++i) {
            int column = shown[i]->sizeHint().width();
            if (i + half < shown.size())
                column = std::max(column, shown[i + half]->sizeHint().width());
            twoRows += column + m_toolGrid->spacing();
        }
        // 240 twips for the window margins, plus 2 pixels.
        setMinimumWidth(twoRows + twips(this, 240) + 2);
    }
    // Two rows when the window is at most 10000 twips wide, or when one row would not fit inside
    // the margins; otherwise one row.
    const int rows = width() <= twips(this, 10000) || oneRow > width() - twips(this, 240) ? 2 : 1;
    // An unchanged row count leaves the grid alone, so resizing does not reshuffle it each time.
    if (rows == m_toolRows)
        return;
    m_toolRows = rows;
    for (QAbstractButton* b : m_tools)
        m_toolGrid->removeWidget(b);
    const int count = static_cast<int>(m_tools.size());
    // Rounds up: 12 tools in 2 rows give 6 per row; in 1 row, 12.
    const int perRow = (count + rows - 1) / rows;
    // The stretching empty column 0 pushes the buttons, which start at column 1, to the right.
    m_toolGrid->setColumnStretch(0, 1);
    for (int i = 0; i < count; ++i)
        m_toolGrid->addWidget(m_tools[static_cast<size_t>(i)], i / perRow, 1 + i % perRow);
}

void Tarife::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutToolButtons();
    fitDescriptionColumn();
    // Command10 sits in the list's bottom right corner.
    const QSize hint = m_backToBtb->sizeHint();
    // The BTB return button keeps its size hint and sits 300 twips in from the list's right and
    // bottom edges.
    m_backToBtb->setGeometry(m_list->width() - hint.width() - twips(this, 300),
                             m_list->height() - hint.height() - twips(this, 300), hint.width(),
                             hint.height());
    // Raised so the list's viewport does not cover it.
    m_backToBtb->raise();
}

void Tarife::fitDescriptionColumn() {
    // Column 2 takes the whole width the other five leave: no empty band at the right.
    int others = 0;
    for (int c = 0; c < 6; ++c)
        if (c != 1)
            others += m_list->columnWidth(c);
    // With the default Turkish widths, the other five columns take 1700 + 4 × 1000 = 5700 twips;
    // the description takes the viewport width minus that.
    const int rest = m_list->viewport()->width() - others;
    // When 1500 twips or less would be left, the description keeps its current width and the list
    // scrolls sideways instead.
    if (rest > twips(this, 1500))
        m_list->setColumnWidth(1, rest);
}

void Tarife::closeEvent(QCloseEvent* event) {
    // Stops a running search before the window closes. The balloon lives outside this window, so
    // it is hidden too.
    cancelWordSearch();
    BalloonTip::hideBalloon();
    QWidget::closeEvent(event);
}

// ------------------------------------------------------------------------ TariffTool

void Tarife::selectFirstPeriod() {
    if (m_period->count() == 0)
        return;
    // `setCurrentIndex(0)` on the current index emits no change, so the index is listed directly.
    if (m_period->currentIndex() == 0)
        listIndex();
    else
        m_period->setCurrentIndex(0);
}

void Tarife::setOpenedFromMenu() {
    m_kapatma->setText(QStringLiteral("1"));
}

QString Tarife::kapatma() const {
    return m_kapatma->text();
}

void Tarife::setPeriodText(const QString& period) {
    // An unknown period is ignored, and so is the period already current, since no change signal
    // comes.
    const int index = m_period->findText(period.trimmed());
    if (index >= 0)
        m_period->setCurrentIndex(index);
}

void Tarife::setCodeBox(int index, const QString& text) {
    // Indexes outside the boxes are ignored. All boxes are read, one replaced, and all written
    // back.
    if (index < 0 || index >= GtipBoxes::kCount)
        return;
    gtip::Boxes boxes = m_boxes->boxes();
    boxes[static_cast<size_t>(index)] = text;
    m_boxes->setBoxes(boxes);
}

void Tarife::setWording(int option) {
    // Options are numbered 1 to 3, as in `buildControls`. Asking for the current mode changes
    // nothing and does not relist.
    if (option < 1 || option > 3)
        return;
    const Mode mode = static_cast<Mode>(option);
    if (m_mode == mode)
        return;
    m_option[option - 1]->setChecked(true);
    optionClicked(mode);
}

void Tarife::runCodeSearch() {
    // In comparative mode, the code button compares two Turkish periods instead of looking up a
    // code.
    if (m_mode == Mode::Comparative)
        compare(TariffComparisonTool::TurkishPeriods);
    else
        codeSearch();
}

void Tarife::setWord(const QString& word) {
    m_word->setEditText(word);
}

void Tarife::runWordSearch() {
    wordSearch();
}

void Tarife::focusWord() {
    m_word->setFocus();
}

void Tarife::tikla(int n) {
    // Only 5 and 6 do anything. They run the actions of the "Command5" and import "Command6"
    // buttons.
    if (n == 5)
        positionWording();
    else if (n == 6)
        riskWindow(true);
}

QList<QStringList> Tarife::selectedRows() const {
    // Rows come in list order, not in the order they were selected. Each row gives its code and
    // description.
    QList<QStringList> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        if (item->isSelected())
            rows << QStringList{item->text(0), item->text(1)};
    }
    return rows;
}

void Tarife::showBtbReturn(const QString& period) {
    // The period is kept as a dynamic property and read back by `backToBtb`.
    m_backToBtb->setProperty("tag", period);
    m_backToBtb->show();
    m_backToBtb->raise();
}

// ------------------------------------------------------------------------ modes

void Tarife::optionClicked(Mode mode) {
    applyMode(mode, true);
    // The comparative mode lists nothing; it only rearranges the controls. The other modes list
    // the index of the chosen version.
    if (mode == Mode::Comparative) {
        m_boxes->box(0)->setFocus();
        return;
    }
    listIndex();
}

void Tarife::applyMode(Mode mode, bool headers) {
    m_mode = mode;
    const bool comparative = mode == Mode::Comparative;
    // Headers 3 and 4 keep their text in every mode; only columns 1, 2, 3 and 6 change with the
    // language.
    if (!comparative && headers) {
        const bool en = mode == Mode::English;
        auto* header = m_list->headerItem();
        header->setText(0, en ? s("CN Code") : s("Pozisyon No"));
        header->setText(1, en ? s("Description") : s("Eşyanın Tanımı"));
        header->setText(2, en ? s("Conventional rate of duty (%)") : s("Ölçü Birimi"));
        m_column6Header = en ? s("Supplementary unit") : s("AB/EFTA");
        header->setText(5, m_column6Header);
        m_list->setColumnWidth(1, twips(this, en ? 5980 : 6970));
        m_list->setColumnWidth(2, twips(this, en ? 2000 : 1000));
        m_list->setColumnWidth(5, twips(this, 1000));
        fitDescriptionColumn();
    }
    QPalette p = m_list->palette();
    // The list background marks the mode: light green for English, white for Turkish, light orange
    // for comparative.
    p.setColor(QPalette::Base, mode == Mode::English   ? QColor(192, 255, 192)
                               : mode == Mode::Turkish ? QColor(Qt::white)
                                                       : QColor(255, 224, 192));
    m_list->setPalette(p);

    // Command1 moves beside Gtip(1) into the comparison panel in comparative mode.
    m_codeRow->removeWidget(m_find);
    m_comparePanel->removeWidget(m_find);
    if (comparative) {
        m_comparePanel->insertWidget(0, m_find);
        m_find->setText(s("Tr-Tr Karşılaştır"));
        m_find->setAccessibleName(s("Tr-Tr Karşılaştır"));
        // The first comparison button is at least 1800 twips wide. `m_find` and the second button
        // share the second button's width, so the stacked buttons line up.
        m_compareIt->setFixedWidth(std::max(twips(this, 1800), m_compareIt->sizeHint().width()));
        m_find->setFixedWidth(m_compareII->sizeHint().width());
        m_compareII->setFixedWidth(m_compareII->sizeHint().width());
    } else {
        m_codeRow->insertWidget(2, m_find);
        m_find->setText(s("Bul"));
        m_find->setAccessibleName(s("GTİP Bul"));
        // Undoes the fixed width from comparative mode.
        m_find->setMinimumWidth(0);
        m_find->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_compareIt->setVisible(comparative);
    m_compareII->setVisible(comparative);
    m_help->setVisible(comparative);
    // Comparisons read only the first two boxes, so the rest are hidden.
    for (int i = 2; i < GtipBoxes::kCount; ++i)
        m_boxes->box(i)->setVisible(!comparative);
    // The dots before the hidden boxes go with them.
    const QList<QLabel*> dots = m_boxes->findChildren<QLabel*>();
    // Keeps only the first label found in the boxes widget visible in comparative mode.
    for (int i = 0; i < dots.size(); ++i)
        dots[i]->setVisible(!comparative || i == 0);
    m_word->setVisible(!comparative);
    m_wordCaption->setVisible(!comparative);
    m_wordFind->setVisible(!comparative);
    for (QAbstractButton* b : m_tools)
        if (b->objectName() == QLatin1String("Command11"))
            b->setVisible(mode == Mode::Turkish);
    // The comparative mode keeps the file tag of the last listed version.
    if (mode != Mode::Comparative && m_period->count() > 0)
        m_fileTag = tariff::fileTag(currentPeriod());
}

int Tarife::period() const {
    return tariff::periodYear(m_period->currentText());
}

tariff::Period Tarife::currentPeriod() const {
    // The version follows the English option; the comparative mode counts as Turkish here.
    return {period(), english() ? tariff::Version::English : tariff::Version::Turkish};
}

void Tarife::showComparisonHelp() {
    // The comparison registers its help with both modes explained under this name.
    m_shell.openToolWindow(QStringLiteral("TarifeKarsilastirmaYardim"));
}

void Tarife::compare(int mode) {
    // A refused key or period is told here, so no comparison window opens for it.
    if (const std::optional<tariff::ComparisonRefusal> refusal =
            tariff::comparisonRefusal(static_cast<tariff::ComparisonMode>(mode), m_boxes->box(0)->text(),
                                      m_boxes->box(1)->text(), tariff::periodYear(m_period->currentText()))) {
        m_context.dialogs->message(refusal->message, MessageIcon::Information, refusal->title);
        return;
    }
    QObject* window = m_shell.openToolWindow(QStringLiteral("TarifeKarsilastirma"));
    // If the opened window is not a comparison tool, nothing is compared.
    if (auto* tool = dynamic_cast<TariffComparisonTool*>(window))
        tool->compare(static_cast<TariffComparisonTool::Mode>(mode), m_boxes->box(0)->text(),
                      m_boxes->box(1)->text(), m_period->currentText());
}

// ------------------------------------------------------------------------ list rows

void Tarife::clearList() {
    // The balloon describes a row about to go. `m_items` is emptied with the list because the tags
    // index into it.
    BalloonTip::hideBalloon();
    m_list->clear();
    m_items.clear();
}

void Tarife::addSection(const QString& key, const QString& title) {
    auto* item = new QTreeWidgetItem(QStringList{key, title});
    item->setData(0, kKindRole, SectionRow);
    // A section row has no chapter of its own; `chapterOfSelection` takes the chapter from the row
    // below it.
    item->setData(0, kTagRole, 0);
    item->setData(0, kDrawnRole, 0x0000C0);
    item->setData(0, kBoldRole, true);
    QFont bold = m_list->font();
    bold.setBold(true);
    for (int c = 0; c < 2; ++c) {
        item->setForeground(c, kSectionColour);
        item->setFont(c, bold);
    }
    m_list->addTopLevelItem(item);
}

void Tarife::addChapter(int number, const QString& key, const QString& title) {
    auto* item = new QTreeWidgetItem(QStringList{key, title});
    item->setData(0, kKindRole, ChapterRow);
    // The chapter number in the tag is what `rowActivated` puts into the code box.
    item->setData(0, kTagRole, number);
    item->setData(0, kDrawnRole, -1);
    m_list->addTopLevelItem(item);
}

void Tarife::addSeparator() {
    auto* item = new QTreeWidgetItem;
    item->setData(0, kKindRole, SeparatorRow);
    item->setData(0, kDrawnRole, -1);
    m_list->addTopLevelItem(item);
}

QTreeWidgetItem* Tarife::makePositionItem(const tariff::TariffRow& row) const {
    auto* item = new QTreeWidgetItem;
    for (int c = 0; c < 6; ++c)
        item->setText(c, row.columns[static_cast<size_t>(c)]);
    item->setData(0, kKindRole, PositionRow);
    // The look depends on the row's level and on whether its description is empty.
    const tariff::RowLook look = tariff::rowLook(row.level, row.description().isEmpty());
    QColor colour;
    int drawn = -1;
    if (look.colour == tariff::RowLook::Colour::Rgb) {
        colour = QColor(look.red, look.green, look.blue);
        // Only an explicit RGB colour is recorded for the export. The window-text colour leaves
        // -1, the default.
        drawn = static_cast<int>(colour.rgb() & 0xFFFFFF);
    } else if (look.colour == tariff::RowLook::Colour::WindowText) {
        colour = m_list->palette().color(QPalette::WindowText);
    }
    item->setData(0, kDrawnRole, drawn);
    item->setData(0, kBoldRole, look.bold);
    if (colour.isValid()) {
        item->setForeground(0, colour);
        item->setForeground(1, colour);
    }
    if (look.bold) {
        QFont bold = m_list->font();
        bold.setBold(true);
        // Bold applies to the description column alone.
        item->setFont(1, bold);
    }
    return item;
}

void Tarife::addItems(std::vector<tariff::ListItem> items) {
    // Hands its own copy to the range overload, which moves the entries into `m_items`.
    addItems(items, 0, items.size());
}

void Tarife::addItems(std::vector<tariff::ListItem>& items, size_t from, size_t to) {
    QList<QTreeWidgetItem*> shown;
    shown.reserve(static_cast<qsizetype>(to - from));
    for (size_t i = from; i < to; ++i) {
        tariff::ListItem& entry = items[i];
        QTreeWidgetItem* item = nullptr;
        if (entry.separator) {
            item = new QTreeWidgetItem;
            item->setData(0, kKindRole, SeparatorRow);
            item->setData(0, kDrawnRole, -1);
        } else {
            item = makePositionItem(entry.row);
        }
        // Each row's tag is its slot in `m_items`, separators included. When the list was empty
        // before the first slice, tag and row index agree; `codeSearch` relies on this when it
        // turns a match into a row.
        item->setData(0, kTagRole, static_cast<int>(m_items.size()));
        m_items.push_back(std::move(entry));
        shown << item;
    }
    // Added as one batch rather than row by row.
    m_list->addTopLevelItems(shown);
}

int Tarife::rowKind(const QTreeWidgetItem* item) const {
    return item ? item->data(0, kKindRole).toInt() : -1;
}

const tariff::TariffRow* Tarife::positionOf(const QTreeWidgetItem* item) const {
    // Non-position rows and tags outside `m_items` give null.
    if (rowKind(item) != PositionRow)
        return nullptr;
    const int index = item->data(0, kTagRole).toInt();
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return nullptr;
    return &m_items[static_cast<size_t>(index)].row;
}

QTreeWidgetItem* Tarife::selectedItem() const {
    // The current item counts only while it is selected; otherwise the first selected row is used.
    QTreeWidgetItem* current = m_list->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int Tarife::chapterOfSelection() const {
    const QTreeWidgetItem* item = selectedItem();
    switch (rowKind(item)) {
    case PositionRow:
        return positionOf(item) ? positionOf(item)->chapter : 0;
    case ChapterRow:
        return item->data(0, kTagRole).toInt();
    // A section row gives the chapter of the row right below it, when that row is a chapter. A
    // section followed by chapter 1 gives 1.
    case SectionRow: {
        const int index = m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
        const QTreeWidgetItem* next = m_list->topLevelItem(index + 1);
        if (rowKind(next) == ChapterRow)
            return next->data(0, kTagRole).toInt();
        return 0;
    }
    default:
        return 0;
    }
}

// ------------------------------------------------------------------------ index listing

void Tarife::showStatus(const QString& text, bool backLink) {
    m_status->setText(text);
    m_backToIndex->setVisible(backLink);
}

void Tarife::listIndex() {
    // The search is cancelled first so its late results do not land in the index.
    cancelWordSearch();
    m_wordMode = false;
    m_found = false;
    m_fileTag = tariff::fileTag(currentPeriod());
    clearList();
    // Forgetting the loaded chapter makes the next code search read its chapter again.
    m_loadedChapter.clear();

    const QString year = m_period->currentText();
    Result<std::vector<tariff::IndexRecord>> index = tariff::readIndex(m_context.dataRoot, currentPeriod());
    // The value holds what was read even when a failure came later.
    m_index = std::move(index.value);
    // With no index file, the message also becomes the status. The list stays empty, and both find
    // buttons are disabled below.
    if (index.failure && index.failure->number == ErrFileNotFound) {
        const QString text = tariff::indexMissingMessage(period());
        m_context.dialogs->message(text, MessageIcon::Information);
        m_status->setText(text);
    } else {
        for (const tariff::IndexItem& entry : tariff::indexListing(m_index)) {
            switch (entry.kind) {
            case tariff::IndexItem::Kind::Section:
                addSection(entry.key, entry.title);
                break;
            case tariff::IndexItem::Kind::Chapter:
                addChapter(entry.chapter, entry.key, entry.title);
                break;
            case tariff::IndexItem::Kind::Separator:
                addSeparator();
                break;
            }
        }
        m_status->setText(english() ? year + s(" - İngilizce fihrist listelendi.")
                                    : year + s(" fihrist listelendi"));
        if (index.failure) {
            // A broken record ends the index; what was read before it stays listed.
            m_context.dialogs->message(year + s(" Dönemine ait fihrist dosyasında hata tespit edildi."),
                                       MessageIcon::Error, tariff::errorTitle(index.failure->number));
        }
    }
    // Searching needs a listed index.
    const bool rows = m_list->topLevelItemCount() > 0;
    m_find->setEnabled(rows);
    m_wordFind->setEnabled(rows);
    m_title->clear();
    // The hidden back link is also how `exportList` tells the index from a listing of rows.
    m_backToIndex->hide();
}

// ------------------------------------------------------------------------ GTİP lookup

bool Tarife::listChapter(int chapter, const QString& title) {
    // The record layout depends on the period's year.
    Result<tariff::Chapter> read = tariff::readChapter(m_context.dataRoot, currentPeriod(), chapter, title,
                                                       tariff::lookupLayout(period()));
    // Repainting is stopped while a whole chapter is added.
    m_list->setUpdatesEnabled(false);
    addItems(tariff::chapterListing(std::move(read.value.rows)));
    m_list->setUpdatesEnabled(true);
    // The key is recorded even after a failed read, so the same chapter in the same file is not
    // read again until the index is relisted.
    m_loadedChapter = tariff::loadedChapterKey(chapter, m_fileTag);
    // A missing file lists nothing and is told by the not-found message alone.
    if (read.failure && read.failure->number != ErrFileNotFound) {
        m_context.dialogs->message(tariff::chapterErrorMessage(chapter), MessageIcon::Error,
                                   tariff::errorTitle(read.failure->number));
    }
    // True when rows were listed; `codeSearch` searches only then.
    return m_list->topLevelItemCount() > 0;
}

void Tarife::codeSearch() {
    // A code lookup is refused while a word search runs.
    if (m_searchRunning)
        return;
    const gtip::Boxes boxes = m_boxes->boxes();
    if (!tariff::lookupCodeValid(boxes)) {
        m_context.dialogs->message(tariff::kCodeInvalidMessage, MessageIcon::None);
        return;
    }
    const int chapter = tariff::lookupChapter(boxes);
    int selected = -1;
    bool searchable = true;
    // A different chapter, or the same chapter of another file, is read synchronously. The
    // controls are disabled meanwhile, and `repaint` shows the status before the read blocks.
    if (tariff::loadedChapterKey(chapter, m_fileTag) != m_loadedChapter) {
        m_boxes->setEnabled(false);
        m_word->setEnabled(false);
        m_find->setEnabled(false);
        m_wordFind->setEnabled(false);
        clearList();
        m_wordMode = false;

        const QString title = tariff::chapterTitle(m_index, chapter);
        showStatus(s("Fasıl ") + QString::number(chapter) + s(" aranıyor."), false);
        m_title->setText(title);
        repaint();
        searchable = listChapter(chapter, title);
        m_boxes->setEnabled(true);
        m_word->setEnabled(true);
        m_find->setEnabled(true);
        m_wordFind->setEnabled(true);
    } else {
        const QTreeWidgetItem* item = selectedItem();
        // The same chapter is already listed. The search then starts from the selected row, so
        // pressing Enter again finds the next match.
        selected = item ? m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
    }

    // Returns a row index, or -1 when nothing matched or nothing was listed.
    const int match = searchable ? tariff::findPosition(m_items, tariff::lookupKeys(boxes), selected) : -1;
    if (match >= 0) {
        m_found = true;
        QTreeWidgetItem* item = m_list->topLevelItem(match);
        // Keeps `currentItemChanged` from calling `rowClicked` while the selection is set here.
        m_selecting = true;
        m_list->clearSelection();
        m_list->setCurrentItem(item);
        item->setSelected(true);
        m_selecting = false;
        // The row and as many rows after it as half the list holds stay in view.
        const int rowHeight = qMax(1, m_list->visualItemRect(item).height());
        // With a 400-pixel viewport and 20-pixel rows, half is 10. Scrolling first to the row 10
        // below the match and then to the match leaves those rows in view under it.
        const int half = qMax(1, m_list->viewport()->height() / 2 / rowHeight);
        QTreeWidgetItem* below = m_list->topLevelItem(qMin(match + half, m_list->topLevelItemCount() - 1));
        m_list->scrollToItem(below);
        m_list->scrollToItem(item);
        m_list->setFocus();
    }
    // The status reads "listed" even when nothing was found, since the chapter stays listed.
    showStatus(s("Fasıl ") + QString::number(chapter) + s(" listelendi."), true);
    if (match < 0)
        m_context.dialogs->message(tariff::kCodeNotFoundMessage, MessageIcon::None);
    // If the list did not take the focus, the first code box gets it for a new code.
    if (!m_list->hasFocus())
        m_boxes->box(0)->setFocus();
}

// ------------------------------------------------------------------------ word search

void Tarife::setSearchControlsEnabled(bool on) {
    m_boxes->setEnabled(on);
    m_word->setEnabled(on);
    m_find->setEnabled(on);
    m_wordFind->setEnabled(on);
}

void Tarife::wordSearch() {
    if (m_searchRunning)
        return;
    m_found = false;
    const QString typed = m_word->currentText();
    if (typed.isEmpty()) {
        m_context.dialogs->message(tariff::kEmptyPhraseMessage, MessageIcon::Information, s("Hata"));
        m_word->setFocus();
        return;
    }
    // The folded phrase is what both the history and the scan receive.
    const QString folded = turkishFold(typed);
    save_search_history(m_word, QStringLiteral("tarife.log"), folded, m_context.dataRoot);
    startPass(QStringList{folded}, true);
}

void Tarife::startPass(const QStringList& terms, bool wholePhrase) {
    clearList();
    m_loadedChapter.clear();
    setSearchControlsEnabled(false);
    m_wordMode = true;
    m_separatorCount = 0;
    m_searchRunning = true;
    // The new generation makes every callback from an earlier pass stale.
    const quint64 generation = ++m_generation;

    // The flag is shared between the window and the worker, so `cancelWordSearch` can stop the
    // scan while it runs.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    const QString root = m_context.dataRoot;
    const tariff::Period searched = currentPeriod();
    tariff::WordSearchOptions options;
    options.folding = m_loose->isChecked() ? Folding::Loose : Folding::Turkish;
    Tarife* self = this; // alive while the worker runs: closing the window waits for it
    // The scan runs off the interface thread; the window shows which chapter it reads and lists
    // the rows, in the engine's order, when the pass ends.
    m_worker = QThread::create([self, root, searched, terms, cancel, generation, wholePhrase, options] {
        // Everything the scan needs is captured by value, so the scan reads no window state off
        // the interface thread.
        auto outcome = std::make_shared<tariff::WordSearchOutcome>(tariff::wordSearchPass(
            root, searched, terms,
            [self, generation](const tariff::ChapterProgress& progress) {
                // Progress and the final outcome are queued to the window's thread. They carry the
                // generation so that stale ones are dropped there.
                QMetaObject::invokeMethod(
                    self, [self, progress, generation] { self->chapterSearched(progress, generation); },
                    Qt::QueuedConnection);
            },
            cancel.get(), options));
        QMetaObject::invokeMethod(
            self,
            [self, outcome, generation, wholePhrase] {
                self->passFinished(outcome, generation, wholePhrase);
            },
            Qt::QueuedConnection);
    });
    QThread* worker = m_worker;
    // A finished worker deletes itself. Its destruction clears `m_worker` only if no newer worker
    // has replaced it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QObject::destroyed, this, [this, worker] {
        if (m_worker == worker)
            m_worker = nullptr;
    });
    worker->start();
}

void Tarife::chapterSearched(const tariff::ChapterProgress& progress, quint64 generation) {
    // Progress from an abandoned pass, or after cancelling, is ignored.
    if (generation != m_generation || !m_searchRunning)
        return;
    showStatus(s("Fasıl ") + QString::number(progress.chapter) + s(" aranıyor."), false);
    m_title->setText(progress.title);
}

void Tarife::passFinished(const std::shared_ptr<tariff::WordSearchOutcome>& outcome, quint64 generation,
                          bool wholePhrase) {
    if (generation != m_generation || !m_searchRunning)
        return;
    // The engine already dropped a trailing separator and counted the rest.
    m_separatorCount = outcome->separators;
    listResults(outcome, 0, generation, wholePhrase);
}

void Tarife::listResults(const std::shared_ptr<tariff::WordSearchOutcome>& outcome, size_t from,
                         quint64 generation, bool wholePhrase) {
    if (generation != m_generation || !m_searchRunning)
        return;
    // Long result lists go in slices, so the window keeps painting while they are listed.
    constexpr size_t kSlice = 2000;
    // 4500 results are listed as 0–2000, 2000–4000 and 4000–4500, one slice per turn of the event
    // loop. Each turn checks the generation again, so cancelling also stops the listing.
    const size_t to = std::min(outcome->items.size(), from + kSlice);
    m_list->setUpdatesEnabled(false);
    addItems(outcome->items, from, to);
    m_list->setUpdatesEnabled(true);
    if (to < outcome->items.size()) {
        QTimer::singleShot(0, this, [this, outcome, to, generation, wholePhrase] {
            listResults(outcome, to, generation, wholePhrase);
        });
        return;
    }
    // Read errors are reported once all rows are listed. Missing chapter files stay silent.
    for (const tariff::ChapterFailure& failed : outcome->chapterFailures) {
        if (failed.failure.number == ErrFileNotFound)
            continue;
        m_context.dialogs->message(tariff::chapterErrorMessage(failed.chapter), MessageIcon::Error,
                                   tariff::errorTitle(failed.failure.number));
    }
    // A whole phrase with no result offers a search word by word. That pass runs with
    // `wholePhrase` false, so it never asks again.
    if (m_list->topLevelItemCount() == 0 && wholePhrase) {
        const QStringList terms = tariff::wordByWordTerms(m_word->currentText());
        if (!terms.isEmpty()) {
            const Answer answer =
                m_context.dialogs->question(tariff::wordByWordQuestion(m_word->currentText()),
                                            MessageIcon::Question, tariff::kNoResultTitle, Answer::No);
            if (answer == Answer::Yes) {
                // `startPass` sets the flag again for the new pass.
                m_searchRunning = false;
                startPass(terms, false);
                return;
            }
        }
    }
    finishWordSearch();
}

void Tarife::finishWordSearch() {
    m_searchRunning = false;
    showStatus(s("Arama tamamlandı."), true);
    // Separators are not results. 12 rows, 2 of them separators, count as 10.
    m_title->setText(tariff::resultCountText(m_list->topLevelItemCount() - m_separatorCount));
    setSearchControlsEnabled(true);
    // Toggled from the keyboard, the check box keeps the focus for the next toggle.
    if (!m_loose->hasFocus())
        m_word->setFocus();
    emit wordSearchFinished();
}

void Tarife::looseToggled() {
    // The listed word search (or the one running) is searched again with the other folding.
    if (!m_wordMode && !m_searchRunning)
        return;
    cancelWordSearch();
    if (!m_word->currentText().isEmpty())
        wordSearch();
}

void Tarife::cancelWordSearch() {
    if (!m_searchRunning && !m_worker)
        return;
    // Bumping the generation drops progress and results already queued. The flag asks the scan to
    // stop, and the wait lets the scan end before the window goes on.
    ++m_generation;
    if (m_cancel)
        m_cancel->store(true);
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }
    // Controls are restored and the finish signal sent only when a search was actually running.
    if (m_searchRunning) {
        m_searchRunning = false;
        setSearchControlsEnabled(true);
        emit wordSearchFinished();
    }
}

// ------------------------------------------------------------------------ rows

void Tarife::rowClicked(QTreeWidgetItem* item) {
    if (const tariff::TariffRow* row = positionOf(item)) {
        const std::vector<tariff::Columns> chain = row->chainEntries();
        // The title uses the description of the first entry in the row's chain, or nothing when
        // the chain is empty.
        const QString title = chain.empty() ? QString() : chain.front()[tariff::DescriptionColumn];
        m_title->setText(s("Fasıl ") + QString::number(row->chapter) + s(" : ") + title);
    }
}

void Tarife::rowActivated(QTreeWidgetItem* item) {
    switch (rowKind(item)) {
    case PositionRow:
        positionWording();
        break;
    case SectionRow:
        chapterNotes();
        break;
    case ChapterRow:
        // A chapter row puts its number into the first box, for example chapter 3 as "03". It
        // empties the other boxes and the word, then looks the chapter up.
        m_boxes->setBoxes({twoDigits(item->data(0, kTagRole).toInt()), {}, {}, {}, {}});
        m_word->setEditText(QString());
        codeSearch();
        break;
    default:
        break;
    }
}

void Tarife::showTooltipAt(const QPoint& viewportPos) {
    QTreeWidgetItem* item = m_list->itemAt(viewportPos);
    if (!item) {
        BalloonTip::hideBalloon();
        return;
    }
    const QString description = item->text(1);
    const QFontMetrics metrics(item->font(1));
    // A balloon appears only when the description is wider than its column, less 12 pixels of
    // padding.
    if (metrics.horizontalAdvance(description) + 12 <= m_list->columnWidth(1)) {
        BalloonTip::hideBalloon();
        return;
    }
    const QString text = tariff::wrapDescription(description).join(QLatin1Char('\n'));
    // The same balloon is not shown again on every mouse move over the same row.
    if (BalloonTip* current = BalloonTip::current())
        if (current->title() == item->text(0) && current->text() == text)
            return;
    // The balloon is titled with the row's code and placed 16 pixels below the pointer.
    BalloonTip::showBalloon(m_list->viewport()->mapToGlobal(viewportPos + QPoint(0, 16)), item->text(0), text,
                            10000, this);
}

void Tarife::copySelectedRows() {
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard is cleared before the rows' text is set.
    clipboard->clear();
    clipboard->setText(copiedRowsText(selectedRows()));
}

// ------------------------------------------------------------------------ keys

bool Tarife::eventFilter(QObject* watched, QEvent* event) {
    // Viewport events are observed, not consumed.
    if (watched == m_list->viewport()) {
        // The description column is measured once the list has its final size: the window's
        // first layout and the scroll bar that appears with the rows both change it.
        if (event->type() == QEvent::Resize)
            fitDescriptionColumn();
        else if (event->type() == QEvent::MouseMove)
            showTooltipAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            BalloonTip::hideBalloon();
        return false;
    }
    // Key presses from every watched child reach `handleKey`.
    if (event->type() == QEvent::KeyPress)
        return handleKey(watched, static_cast<QKeyEvent*>(event));
    return false;
}

bool Tarife::handleKey(QObject* watched, QKeyEvent* event) {
    const int key = event->key();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    // Ctrl+C and Ctrl+Insert copy the selected rows.
    if (ctrl && (key == Qt::Key_C || key == Qt::Key_Insert)) {
        // Text selected in a text box is copied as usual; otherwise the selected rows.
        if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && edit->hasSelectedText())
            return false;
        copySelectedRows();
        return true;
    }
    if (watched == m_backToIndex && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        listIndex();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Enter is swallowed while a word search runs.
    if (m_searchRunning)
        return true;
    const bool inWord = watched == m_word || (m_word->lineEdit() && watched == m_word->lineEdit());
    if (inWord) {
        // Enter in the word box searches words only, even while a found position waits for a
        // find-next: one key, one search.
        wordSearch();
        return true;
    }
    // Once a code was found, Enter anywhere but the word box finds the next match.
    if (m_found && m_mode != Mode::Comparative) {
        codeSearch();
        return true;
    }
    // In a code box, Enter looks the code up or, in comparative mode, compares.
    if (m_boxes->indexOf(watched) >= 0) {
        runCodeSearch();
        return true;
    }
    if (watched == m_list) {
        // In the list, Enter acts like a double click on the current row.
        rowActivated(m_list->currentItem());
        return true;
    }
    return false;
}

// ------------------------------------------------------------------------ tools

TarifeDesc* Tarife::descWindow() {
    // Created on first use, parented to this window and reused afterwards.
    if (!m_desc) {
        m_desc = new TarifeDesc(this);
    }
    return m_desc;
}

void Tarife::positionWording() {
    QTreeWidgetItem* item = selectedItem();
    if (!item)
        return;
    // The number of digits a position needs depends on the version. A row without a numeric
    // position or with fewer digits gets a message instead.
    const int required = tariff::wordingDigits(currentPeriod().version);
    const tariff::TariffRow* row = positionOf(item);
    if (!row || !tariff::hasNumericPosition(row->position()) || row->digits < required) {
        m_context.dialogs->message(tariff::wordingDigitsMessage(required), MessageIcon::None);
        return;
    }
    descWindow()->showText(s("Tarife yazım diline çevir"), tariff::wordingText(*row), false);
}

void Tarife::chapterNotes() {
    const int chapter = chapterOfSelection();
    if (chapter <= 0)
        return;
    const Result<QString> notes = tariff::readChapterNotes(m_context.dataRoot, currentPeriod(), chapter);
    // A missing notes file has its own message; any other failure gets the chapter error.
    if (notes.failure && notes.failure->number == ErrFileNotFound) {
        m_context.dialogs->message(tariff::notesMissingMessage(chapter), MessageIcon::None);
        return;
    }
    if (notes.failure) {
        m_context.dialogs->message(tariff::chapterErrorMessage(chapter), MessageIcon::Error,
                                   tariff::errorTitle(notes.failure->number));
        return;
    }
    // The caption of "Command3", the second tool, with its line break turned into a space.
    QString caption = m_tools[1]->text();
    descWindow()->showText(caption.replace(QLatin1Char('\n'), QLatin1Char(' ')), notes.value, true);
}

void Tarife::openNotesDocument(bool european) {
    const int chapter = chapterOfSelection();
    if (chapter <= 0)
        return;
    // The flag chooses the EU notes over the Turkish ones for the selected chapter.
    open_document(m_context, european ? tariff::euNotesPath(chapter) : tariff::turkishNotesPath(chapter));
}

void Tarife::openGuide(const QString& storedPath) {
    open_document(m_context, storedPath);
}

void Tarife::btbSearch() {
    QTreeWidgetItem* item = selectedItem();
    if (!item)
        return;
    // The index rows have no code; BTB needs a position row from a chapter.
    if (rowKind(item) != PositionRow) {
        m_context.dialogs->message(
            s("Tarife Fihristindeyken BTB Sorgula yapamazsınız.\r\nLütfen ilgili fasıla "
              "girdikten sonra BTB Sorgulayınız."),
            MessageIcon::Information);
        return;
    }
    QString number = item->text(0);
    if (number.isEmpty()) {
        m_context.dialogs->message(s("Seçili fasılın GTİP numarası yok."), MessageIcon::Information);
        return;
    }
    // Parentheses are dropped, so "(0101.21)" is sent as "0101.21".
    number.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    m_shell.btbAc(number, m_period->currentText());
}

void Tarife::backToBtb() {
    m_shell.btbAc(m_shell.lastBtbCode(), m_backToBtb->property("tag").toString());
}

void Tarife::riskWindow(bool import) {
    QTreeWidgetItem* item = selectedItem();
    if (rowKind(item) != PositionRow)
        return;
    const QString code = gtip::plain(item->text(0));
    // The risk search takes the first four characters of the plain code for box 0 and the next two
    // for box 1. A plain "01012100" gives "0101" and "21".
    if (code.size() < 4) {
        m_context.dialogs->message(s("GTİP Numarası en az dört haneli olmalıdır.."), MessageIcon::None);
        return;
    }
    QObject* created = m_shell.newRiskWindow();
    auto* risk = dynamic_cast<RiskTool*>(created);
    if (!risk)
        return;
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    if (auto* w = qobject_cast<QWidget*>(created)) {
        w->showNormal();
        // The risk window fills the screen from its top-left corner, minus 6500 twips of width and
        // 600 of height, and is never smaller than 200 pixels.
        w->setGeometry(screen.left(), screen.top(), qMax(200, screen.width() - twips(this, 6500)),
                       qMax(200, screen.height() - twips(this, 600)));
        w->show();
        w->activateWindow();
    }
    risk->setCodeBox(0, code.mid(0, 4));
    risk->setCodeBox(1, code.mid(4, 2));
    risk->setPeriodText(m_period->currentText());
    if (import)
        risk->runImportSearch();
    else
        risk->runExportSearch();
    // For an import search, this window moves to the top right corner beside the risk window.
    if (import) {
        showNormal();
        move(screen.left() + screen.width() - frameGeometry().width(), screen.top());
    }
}

void Tarife::exportList() {
    TariffExportRequest request;
    // Chapter and word-search listings show the back link and export as rows; the index exports in
    // its own layout.
    request.layout = m_backToIndex->isVisible() ? TariffExportLayout::Rows : TariffExportLayout::Index;
    request.column6Header = m_list->headerItem()->text(5);
    request.rows.reserve(static_cast<size_t>(m_list->topLevelItemCount()));
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        TariffExportRow row;
        row.number = item->text(0);
        row.description = item->text(1);
        row.column3 = item->text(2);
        row.column6 = item->text(5);
        // Each row carries its recorded colour and weight, so the workbook repeats the list's
        // look.
        row.drawnRgb = item->data(0, kDrawnRole).toInt();
        row.bold = item->data(0, kBoldRole).toBool();
        request.rows.push_back(std::move(row));
    }
    const QString makerWeb = m_context.settings->makerWeb();
    // The row count and a builder that reports progress are handed to the spreadsheet export,
    // which runs the builder.
    sendWorkbookToSpreadsheet(
        m_context, static_cast<int>(request.rows.size()), tariffExportTitle(), {},
        [&](const std::function<void(int)>& progress) {
            return buildTariffWorkbook(request, makerWeb, progress);
        },
        this);
}

} // namespace velora
