/*
 * The BTB tool window: search controls over the record file, a sortable list of the matching
 * records, a view of the chosen record with its picture, and printing, preview, PDF and
 * spreadsheet outputs. Each search (by code boxes, by words or by period alone) yields a
 * btb::Listing that fill() wraps in a shared pointer and hands to BtbListModel together with a
 * fresh ListOrder; the model maps view rows to listing entries through that order. Choosing a row
 * runs showRow, which fills the text widgets and decodes the picture, then remembers the entry and
 * the listing so the same row is not loaded again. The outputs rebuild the record from the widgets
 * through shownRecord and printPage, so they carry what the window shows.
 */
#include "btb/ui/btbler.h"

#include "btb/btb_outputs.h"
#include "btb/page/btb_page.h"
#include "collections/ui/gonder_excel.h"
#include "core/paths.h"
#include "core/text_rules.h"
#include "shell/document_opener.h"
#include "shell/ui/list_helpers.h"
#include "widgets/flat_button.h"
#include "widgets/gtip_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace velora {

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

// The default PDF path chooser stored in m_pdfPathChooser. A cancelled dialog returns an empty
// string, which saveRecordPdf treats as nothing to do.
QString chooseSavePath(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF olarak kaydet"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}

// The default printer factory stored in m_printerFactory. It returns null when the system has no
// default printer, and printRecord reports that as having no printer.
std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

// ---- BtbListModel -----------------------------------------------------------------------------

void BtbListModel::reset(std::shared_ptr<const btb::Listing> listing, const btb::ListOrder& order) {
    // The new listing and order are swapped in between begin and end, so views drop their indexes
    // into the old listing before it can be freed.
    beginResetModel();
    m_listing = std::move(listing);
    m_order = order;
    // A sort chosen on an earlier listing is applied to the new one before the view sees it.
    applySort();
    endResetModel();
}

// Called after the ListOrder is changed in place (repealed rows hidden or shown). Rows can appear
// or vanish, so the model is reset rather than only rearranged.
void BtbListModel::orderChanged() {
    beginResetModel();
    applySort();
    endResetModel();
}

namespace {
// Maps a view column to the listing field that column shows and sorts by; any other column falls
// back to the reference.
btb::Field fieldOfColumn(int column) {
    switch (column) {
    case BtbListModel::GtipColumn:
        return btb::Gtip;
    case BtbListModel::DescriptionColumn:
        return btb::Description;
    default:
        return btb::Reference;
    }
}
} // namespace

// Sorts only after a header has been clicked (m_sortColumn >= 0); until then the listing's own
// order stands.
void BtbListModel::applySort() {
    if (m_listing && m_sortColumn >= 0)
        m_order.sortBy(*m_listing, fieldOfColumn(m_sortColumn), m_ascending);
}

// Out-of-range columns are ignored. The column and direction are stored even without a listing, so
// the next reset sorts by them.
void BtbListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ColumnCount)
        return;
    m_sortColumn = column;
    m_ascending = order == Qt::AscendingOrder;
    if (!m_listing)
        return;
    // The chosen row stays chosen: persistent indexes follow their entries.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The listing entry behind each persistent index is captured before the sort, because its row
    // number is about to change.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> entries;
    entries.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex& i : before)
        entries.push_back(m_order.rows()[static_cast<size_t>(i.row())]);
    applySort();
    // Inverse of the new order: entry number to view row, -1 for entries the order does not list.
    std::vector<int> rowOfEntry(static_cast<size_t>(m_listing->size()), -1);
    for (size_t r = 0; r < m_order.rows().size(); ++r)
        rowOfEntry[static_cast<size_t>(m_order.rows()[r])] = static_cast<int>(r);
    QModelIndexList after;
    after.reserve(before.size());
    // Each persistent index moves to its entry's new row in the same column. Example: an index at
    // row 2 showing entry 7, and entry 7 sorted to row 0, becomes index (0, column).
    for (qsizetype k = 0; k < before.size(); ++k)
        after << index(rowOfEntry[static_cast<size_t>(entries[static_cast<size_t>(k)])], before[k].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int BtbListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows, one per entry in the current order.
    return parent.isValid() ? 0 : static_cast<int>(m_order.rows().size());
}

int BtbListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BtbListModel::data(const QModelIndex& index, int role) const {
    // Guards against rows beyond the current order, which can be asked for while a reset is under
    // way.
    if (!m_listing || !index.isValid() || index.row() >= rowCount())
        return {};
    // View row to listing entry; every role below reads the entry, never the row.
    const int entry = m_order.rows()[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // The list shows only the start of a description; the whole text goes into the tooltip.
        if (index.column() == DescriptionColumn)
            return btb::listStart(m_listing->field(entry, btb::Description));
        return m_listing->field(entry, fieldOfColumn(index.column()));
    case Qt::ToolTipRole:
        if (index.column() != DescriptionColumn)
            return {};
        // Rich text, so a long ruling wraps in its tooltip; blanks and line breaks kept.
        return QStringLiteral("<p style=\"white-space:pre-wrap\">") +
               m_listing->field(entry, btb::Description).toHtmlEscaped() + QStringLiteral("</p>");
    // Repealed rows take the disabled text brush of the default palette.
    case Qt::ForegroundRole:
        // The system's grey text for repealed rows, black for the others.
        if (m_order.rowIsRepealed(index.row()))
            return QPalette().brush(QPalette::Disabled, QPalette::Text);
        return QBrush(Qt::black);
    // Custom roles: RepealedRole for the row's repealed state, EntryRole for the listing entry
    // that chosenEntry reads back.
    case RepealedRole:
        return m_order.rowIsRepealed(index.row());
    case EntryRole:
        return entry;
    default:
        return {};
    }
}

QVariant BtbListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    // The first click on any header sorts ascending.
    if (role == Qt::InitialSortOrderRole)
        return static_cast<int>(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ReferenceColumn:
        return QStringLiteral("Referans No");
    case GtipColumn:
        return QString::fromUtf8("GTİP No");
    case DescriptionColumn:
        return QString::fromUtf8("Eşyanın Tanımı");
    default:
        return {};
    }
}

// ---- PictureArea ------------------------------------------------------------------------------

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image4"));
    setAccessibleName(QStringLiteral("Resim"));
    setMinimumSize(120, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureArea::setPicture(const QImage& picture, QSize natural) {
    m_picture = picture;
    // Without a valid natural size the decoded size stands in, so pictureRect never divides by an
    // invalid size.
    m_natural = natural.isValid() ? natural : picture.size();
    setAccessibleDescription(picture.isNull() ? QString() : QStringLiteral("BTB resmi"));
    update();
}

// Fits the natural size into the widget without enlarging and centres it. Example: natural
// 3000x2000 in a 600x400 widget gives fit min(0.2, 0.2, 1) = 0.2, a 600x400 rect at (0,0); natural
// 100x50 gives fit 1, a 100x50 rect at (250,175).
QRect PictureArea::pictureRect() const {
    if (m_picture.isNull())
        return {};
    // Fitted by the picture's natural size: a photo decoded smaller still fills what it would.
    const double fit = std::min({static_cast<double>(width()) / m_natural.width(),
                                 static_cast<double>(height()) / m_natural.height(), 1.0});
    const QSize size(qRound(m_natural.width() * fit), qRound(m_natural.height() * fit));
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

void PictureArea::paintEvent(QPaintEvent*) {
    // With no picture nothing is painted and the area stays blank.
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(pictureRect(), m_picture);
}

void PictureArea::contextMenuEvent(QContextMenuEvent* event) {
    // The menu itself is left to the shell, which gets the global position.
    emit contextMenuAt(event->globalPos());
}

// ---- Btbler -----------------------------------------------------------------------------------

Btbler::Btbler(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell), m_printerFactory(defaultPrinter),
      m_pdfPathChooser(chooseSavePath) {
    setObjectName(QStringLiteral("Btbler"));
    // The cutoff is computed before any search, since every search passes it to btb::search.
    m_cutoff = btb::cutoffFor(shell.installedUpdateDate(), context.clock->now().date());
    buildControls();

    // Opening: all periods, the search history, the first office (a search over every record).
    m_period->setCurrentIndex(0);
    // Called directly: the period box already has index 0, and setting an index it already has
    // emits no change signal.
    periodListing();
    load_search_history(m_word, QString::fromLatin1(btb::kHistoryFile), m_context.dataRoot);
    // The history fills the word box's list, but the edit text is cleared so searchButton below
    // runs a code search rather than a word search.
    m_word->setCurrentIndex(-1);
    m_word->setEditText(QString());
    m_office->setCurrentIndex(0);
    // The office box reacts only to user activation, so setting its index above started no search;
    // this call runs the opening search.
    searchButton();
    setWindowTitle(QStringLiteral("BTB - ") + shell.installedUpdateDate());
}

Btbler::~Btbler() = default;

void Btbler::buildControls() {
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new FlatButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Captions may break over two lines; the accessible name joins them, e.g. "İthalat\nRisk
        // Kritiği" becomes "İthalat Risk Kritiği".
        b->setAccessibleName(QString(caption).replace(u'\n', u' ').simplified());
        return b;
    };

    m_boxes = new GtipBoxes(this);
    m_boxes->setArrowNavigation(true);
    // Return in any code box runs a code search, whatever is typed in the word box.
    connect(m_boxes, &GtipBoxes::returnPressed, this, [this](int) { runCodeSearch(); });

    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("Combo1"));
    m_period->setAccessibleName(QStringLiteral("Dönem"));
    m_period->addItem(QStringLiteral("Tümü"));
    m_period->addItems(btb::periodYears(m_context.clock->now().date().year()));
    // A period change relists by period alone: the code, word, office and reference filters are
    // not applied.
    connect(m_period, &QComboBox::currentIndexChanged, this, [this] { periodListing(); });

    m_refNo = new QLineEdit(this);
    m_refNo->setObjectName(QStringLiteral("RefNo"));
    m_refNo->setAccessibleName(QStringLiteral("Ref. No"));
    // refNoIsValid checks that these up to four characters are digits or spaces.
    m_refNo->setMaxLength(4);
    connect(m_refNo, &QLineEdit::returnPressed, this, [this] { searchButton(); });

    m_word = new QComboBox(this);
    m_word->setObjectName(QStringLiteral("Kelime"));
    m_word->setAccessibleName(u8("Eşya İsmi"));
    m_word->setEditable(true);
    // Typed words are not added by the combo itself; save_search_history records them after each
    // word search.
    m_word->setInsertPolicy(QComboBox::NoInsert);
    m_word->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The filter catches Enter on the combo and on its line edit, where it must start a word
    // search.
    m_word->installEventFilter(this);
    if (m_word->lineEdit())
        m_word->lineEdit()->installEventFilter(this);

    m_find = button("XPButton1", QStringLiteral("Bul"));
    connect(m_find, &QPushButton::clicked, this, [this] { searchButton(); });
    m_loose = new QCheckBox(u8("Türkçe karakterleri yok say"), this);
    m_loose->setObjectName(QStringLiteral("TurkceYokSay"));
    m_loose->setAccessibleName(m_loose->text());
    // Only a word search folds; the box re-runs the word search on the list, and stays on.
    connect(m_loose, &QCheckBox::toggled, this, [this] {
        if (!m_wordListing || m_word->currentText().trimmed().isEmpty())
            return;
        runWordSearch();
        m_loose->setFocus();
    });
    // A hidden button that runSearch clicks, so searches started from outside go through
    // searchButton like a click on Bul.
    m_hiddenSearch = new QPushButton(this);
    m_hiddenSearch->setObjectName(QStringLiteral("Command6"));
    m_hiddenSearch->hide();
    connect(m_hiddenSearch, &QPushButton::clicked, this, [this] { searchButton(); });

    m_office = new QComboBox(this);
    m_office->setObjectName(QStringLiteral("Combo2"));
    m_office->setAccessibleName(u8("Veren Gümrük İdaresi"));
    for (const btb::Office& o : btb::offices())
        m_office->addItem(o.name, o.code);
    // activated fires only on a user choice, so programmatic index changes start no search.
    connect(m_office, &QComboBox::activated, this, [this] { searchButton(); });

    auto* listTitle = new QLabel(QStringLiteral("BTB Listesi"), this);
    listTitle->setObjectName(QStringLiteral("Label8"));
    m_model = new BtbListModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(QStringLiteral("BTB Listesi"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAllColumnsShowFocus(true);
    m_list->installEventFilter(this);
    // No sort until a header is clicked: the listing's own order first.
    m_list->header()->setSortIndicator(-1, Qt::AscendingOrder);
    m_list->setSortingEnabled(true);
    {
        // Reference and code columns as wide as their widest text in the font in use; the
        // description takes the rest.
        const QFontMetrics fm(m_list->font());
        // Room for the focus frame on both sides plus 16 pixels, added to the wider of the sample
        // text and the header caption.
        const int margin =
            2 * m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 16;
        const auto fit = [&](int column, const QString& sample) {
            const int header =
                QFontMetrics(m_list->header()->font())
                    .horizontalAdvance(
                        m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            m_list->header()->resizeSection(column, std::max(fm.horizontalAdvance(sample), header) + margin);
        };
        // Samples of the widest reference and code texts, measured in the list font.
        fit(BtbListModel::ReferenceColumn, QStringLiteral("TR.00.00.00000"));
        fit(BtbListModel::GtipColumn, QStringLiteral("0000.00.00.00.00"));
        m_list->header()->setStretchLastSection(true);
    }
    listTitle->setBuddy(m_list);
    // Keyboard moves and clicks both call showRow; its guard keeps the second call from decoding
    // the picture again.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    showRow(current.row());
            });
    // A click on the already current row changes no current row, so clicks are handled here as
    // well.
    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& index) { showRow(index.row()); });

    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("Label2"));

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("Text1"));
    m_description->setAccessibleName(u8("Eşyanın Tanımı"));
    m_description->setReadOnly(true);
    m_description->setTabChangesFocus(true);

    m_gtip = new QLineEdit(this);
    m_gtip->setObjectName(QStringLiteral("Text3"));
    m_gtip->setAccessibleName(u8("GTİP No"));
    m_gtip->setReadOnly(true);
    // The code field shows its text bold and red; the same bold font is reused for the validity
    // label.
    QPalette red = m_gtip->palette();
    red.setColor(QPalette::Text, kRed);
    m_gtip->setPalette(red);
    QFont bold = m_gtip->font();
    bold.setBold(true);
    m_gtip->setFont(bold);
    m_gtip->installEventFilter(this);

    m_validity = new QLabel(this);
    m_validity->setObjectName(QStringLiteral("Label7"));
    m_validity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_validity->setFont(bold);
    m_issued = new QLabel(this);
    m_issued->setObjectName(QStringLiteral("Label9"));
    m_issued->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Stays hidden until showRow is told by validityText to show it.
    m_issued->hide();

    m_picture = new PictureArea(this);
    connect(m_picture, &PictureArea::contextMenuAt, this,
            [this](const QPoint& at) { m_shell.showPopupMenu(QStringLiteral("presim"), at); });
    m_pictureNote = new QLabel(this);
    m_pictureNote->setObjectName(QStringLiteral("ResimNotu"));
    m_pictureNote->setWordWrap(true);
    m_pictureNote->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette notePalette = m_pictureNote->palette();
    notePalette.setColor(QPalette::WindowText, kRed);
    m_pictureNote->setPalette(notePalette);
    // Hidden until a picture file cannot be shown; then it holds the red problem text.
    m_pictureNote->hide();

    m_legalBasis = new QPlainTextEdit(this);
    m_legalBasis->setObjectName(QStringLiteral("Text2"));
    m_legalBasis->setAccessibleName(QStringLiteral("Mevzuat Dayanak"));
    m_legalBasis->setReadOnly(true);
    m_legalBasis->setTabChangesFocus(true);

    m_toggle = button("Command4", u8("Mülgaları Gizle"));
    connect(m_toggle, &QPushButton::clicked, this, [this] { toggleRepealed(); });
    m_listExcel = button("Command3", u8("Listeyi Excel'e At"));
    connect(m_listExcel, &QPushButton::clicked, this, [this] { listToSpreadsheet(); });
    m_recordExcel = button("XPButton5", u8("BTB'yi  Excel'e At"));
    connect(m_recordExcel, &QPushButton::clicked, this, [this] { recordToSpreadsheet(); });
    m_print = button("XPButton4", u8("BTB'yi Yazdır"));
    connect(m_print, &QPushButton::clicked, this, [this] { printRecord(); });
    m_preview = button("BaskiOnizleme", u8("Baskı Önizleme"));
    connect(m_preview, &QPushButton::clicked, this, [this] { previewRecord(); });
    m_savePdf = button("PdfKaydet", QStringLiteral("PDF olarak kaydet"));
    connect(m_savePdf, &QPushButton::clicked, this, [this] { saveRecordPdf(); });
    m_importRisk = button("Command5", u8("İthalat\nRisk Kritiği"));
    connect(m_importRisk, &QPushButton::clicked, this, [this] { openRisk(true); });
    m_exportRisk = button("XPButton8", u8("İhracat\nRisk Kritiği"));
    connect(m_exportRisk, &QPushButton::clicked, this, [this] { openRisk(false); });
    m_tariff = button("XPButton2", QStringLiteral("Tarife\nCetveline Git"));
    connect(m_tariff, &QPushButton::clicked, this, [this] { openTariff(); });
    m_trNotes = button("XPButton3", u8("T.C. İzahname\nMetnini Aç"));
    connect(m_trNotes, &QPushButton::clicked, this, [this] { openNotes(false); });
    m_euNotes = button("XPButton6", u8("AB Açıklama\nNotunu Aç"));
    connect(m_euNotes, &QPushButton::clicked, this, [this] { openNotes(true); });
    m_euSite = button("XPButton7", QStringLiteral("AB - Resmi \nBTB Web Sitesi"));
    connect(m_euSite, &QPushButton::clicked, this,
            [this] { open_document(m_context, btb::euWebSiteDocument()); });
    // Risk and tariff jumps need a listing or a shown row, so they start disabled.
    setButtons({m_importRisk, m_exportRisk, m_tariff}, false);

    // Layout: search controls on top, the record in the middle, the list column on the right,
    // the bottom buttons in one row.
    auto* search = new QGridLayout;
    search->addWidget(label(u8("GTİP No  :"), m_boxes->box(0)), 0, 0);
    search->addWidget(m_boxes, 0, 1);
    search->addWidget(label(QStringLiteral("Dönem :"), m_period), 0, 2);
    search->addWidget(m_period, 0, 3);
    search->addWidget(label(QStringLiteral("Ref. No :"), m_refNo), 0, 4);
    search->addWidget(m_refNo, 0, 5);
    search->addWidget(label(u8("Eşya İsmi :"), m_word), 1, 0);
    search->addWidget(m_word, 1, 1, 1, 4);
    search->addWidget(m_find, 1, 5);
    search->addWidget(m_office, 2, 1, 1, 3);
    search->addWidget(m_loose, 2, 4, 1, 2);
    m_refNo->setMaximumWidth(70);

    auto* detailHead = new QVBoxLayout;
    detailHead->addWidget(m_validity);
    detailHead->addWidget(m_issued);
    auto* detailTop = new QHBoxLayout;
    detailTop->addWidget(m_gtip, 1);
    detailTop->addLayout(detailHead, 2);
    auto* detail = new QVBoxLayout;
    detail->addLayout(detailTop);
    detail->addWidget(m_picture, 1);
    detail->addWidget(m_pictureNote);

    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(m_description, 1);
    left->addLayout(detail, 3);
    left->addWidget(m_legalBasis, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(listTitle);
    right->addWidget(m_list, 1);
    right->addWidget(m_count);
    right->addWidget(m_toggle);
    right->addWidget(m_listExcel);
    right->addWidget(m_recordExcel);
    right->addWidget(m_print);
    right->addWidget(m_preview);
    right->addWidget(m_savePdf);
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    // Room for the reference, the code and a readable start of the description.
    rightBox->setFixedWidth(std::max(210, m_list->header()->sectionSize(BtbListModel::ReferenceColumn) +
                                              m_list->header()->sectionSize(BtbListModel::GtipColumn) +
                                              QFontMetrics(m_list->font()).averageCharWidth() * 24 + 40));

    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(rightBox);

    auto* bottom = new QHBoxLayout;
    for (QPushButton* b : {m_importRisk, m_exportRisk, m_tariff, m_trNotes, m_euNotes, m_euSite}) {
        b->setMinimumHeight(40);
        bottom->addWidget(b);
    }
    auto* all = new QVBoxLayout(this);
    all->addLayout(top, 1);
    all->addLayout(bottom);
    all->addSpacing(16); // 240 twips above the bottom edge

    // Keyboard order: the search boxes, the list, the record, the buttons.
    QWidget* order[] = {m_boxes->box(0), m_boxes->box(1), m_boxes->box(2), m_boxes->box(3), m_boxes->box(4),
                        m_period,        m_refNo,         m_word,          m_find,          m_office,
                        m_loose,         m_list,          m_description,   m_gtip,          m_legalBasis,
                        m_toggle,        m_listExcel,     m_recordExcel,   m_print,         m_preview,
                        m_savePdf,       m_importRisk,    m_exportRisk,    m_tariff,        m_trNotes,
                        m_euNotes,       m_euSite};
    // Chains the widgets pairwise into the keyboard order listed above.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(std::max(1000, rightBox->width() + 640), 700);
}

void Btbler::setButtons(std::initializer_list<QPushButton*> buttons, bool enabled) {
    for (QPushButton* b : buttons)
        b->setEnabled(enabled);
}

// Enter in the word box runs a word search and is consumed so the combo does not act on it too.
// Enter in the list opens the import risk search when that button is enabled and is consumed in
// both cases.
bool Btbler::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (watched == m_word || watched == m_word->lineEdit())) {
            runWordSearch();
            return true;
        }
        if (enter && watched == m_list) {
            if (m_importRisk->isEnabled())
                openRisk(true);
            return true;
        }
    }
    // Qt may select the whole text when focus arrives; the zero-delay call runs after that and
    // leaves the cursor at the end with nothing selected.
    if (event->type() == QEvent::FocusIn && watched == m_gtip) {
        QTimer::singleShot(0, m_gtip, [g = m_gtip] {
            g->deselect();
            g->end(false);
        });
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Searches ---------------------------------------------------------------------------------

int Btbler::chosenYear() const {
    // Index 0 is "Tümü" and -1 is an empty box: both give year 0, meaning every period; otherwise
    // the item text is the year.
    return m_period->currentIndex() <= 0 ? 0 : m_period->currentText().toInt();
}

btb::Filters Btbler::filters() const {
    btb::Filters f;
    f.periodMarker = btb::periodMarker(chosenYear());
    f.officePattern = btb::officePattern(m_office->currentIndex());
    f.referencePattern = btb::referencePattern(m_refNo->text());
    return f;
}

void Btbler::fill(btb::Listing listing) {
    // The model holds the listing through this shared pointer; m_shownListing only keeps its
    // address for comparison.
    auto shared = std::make_shared<const btb::Listing>(std::move(listing));
    btb::ListOrder order;
    // The new order keeps whether repealed rows are shown from the order being replaced.
    order.fill(*shared, m_model->order().repealedShown());
    // The shown record belonged to the listing being replaced.
    m_shownEntry = -1;
    m_shownListing = nullptr;
    // With the shown ids already cleared, any row chosen in the new listing is loaded afresh, even
    // at the same entry number.
    m_model->reset(std::move(shared), order);
}

// Does nothing on an empty list. Setting the current index triggers showRow through
// currentRowChanged; the direct call covers a row 0 that was already current, and the guard in
// showRow makes a repeat cheap.
void Btbler::selectFirstRow() {
    if (m_model->rowCount() == 0)
        return;
    const QModelIndex first = m_model->index(0, 0);
    m_list->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    showRow(0);
}

void Btbler::showCount() {
    const int n = m_model->rowCount();
    // Shows the count of rows in view, so it drops when repealed rows are hidden.
    m_count->setText(n > 0 ? QStringLiteral("Toplam %1 sonuç").arg(n) : QStringLiteral("Sonuç bulunamadı"));
}

void Btbler::periodListing() {
    btb::Query query;
    query.kind = btb::Query::Kind::Period;
    query.filters.periodMarker = btb::periodMarker(chosenYear());
    // Marks the list as not a word search, so the loose-folding box does not re-run anything over
    // it.
    m_wordListing = false;
    // A missing file gives an empty list without a message here.
    fill(btb::search(resolvePath(m_context.dataRoot, btb::recordFile()), query, m_cutoff));
    const bool rows = m_model->rowCount() > 0;
    if (rows)
        selectFirstRow();
    else
        clearShown();
    // Exporting and the jumps are possible only when the period listing has rows.
    setButtons({m_listExcel, m_importRisk, m_tariff, m_exportRisk}, rows);
    showCount();
}

// Only digits and spaces are accepted; an empty field passes. On a bad character the field is
// focused and selected for retyping, and the search is not run.
bool Btbler::refNoIsValid() {
    const QString text = m_refNo->text();
    for (QChar c : text) {
        if (!c.isDigit() && c != u' ') {
            m_context.dialogs->message(u8("Ref. No alanına yalnızca rakam yazılabilir."),
                                       MessageIcon::Information, QStringLiteral("Hata"));
            m_refNo->setFocus();
            m_refNo->selectAll();
            return false;
        }
    }
    return true;
}

// A typed word chooses a word search; otherwise the code boxes and filters are searched.
void Btbler::searchButton() {
    if (m_word->currentText().trimmed().isEmpty())
        runCodeSearch();
    else
        runWordSearch();
    m_list->setFocus();
}

void Btbler::runCodeSearch() {
    if (!refNoIsValid())
        return;
    btb::Query query;
    query.kind = btb::Query::Kind::Code;
    query.filters = filters();
    query.code = btb::codeKey(m_boxes->boxes());
    m_wordListing = false;
    btb::Listing listing = btb::search(resolvePath(m_context.dataRoot, btb::recordFile()), query, m_cutoff);
    // The failure is read before the listing is moved into the model.
    const bool failed = listing.failure().has_value();
    fill(std::move(listing));
    m_list->setFocus();
    // An error message may be followed by the no-result message below when the failed search gave
    // no rows.
    if (failed)
        m_context.dialogs->message(u8("Aranırken hata oluştu."), MessageIcon::Error);
    if (m_model->rowCount() == 0) {
        showCount();
        clearShown();
        m_context.dialogs->message(
            u8("Sorguladığınız GTİP ile ilgili olarak düzenlenmiş herhangi bir BTB bulunmamaktadır."),
            MessageIcon::Information);
        return;
    }
    // A found listing can always be exported and taken to the tariff, whatever came before it.
    setButtons({m_listExcel, m_tariff}, true);
    selectFirstRow();
    showCount();
}

void Btbler::runWordSearch() {
    const QString typed = m_word->currentText();
    if (typed.trimmed().isEmpty()) {
        m_context.dialogs->message(u8("Lütfen aranacak kelimeleri giriniz."), MessageIcon::Information,
                                   QStringLiteral("Hata"));
        m_word->setFocus();
        return;
    }
    if (!refNoIsValid())
        return;
    // The folded phrase is both the history entry and the search term.
    const QString phrase = turkishFold(typed);
    save_search_history(m_word, QString::fromLatin1(btb::kHistoryFile), phrase, m_context.dataRoot);

    const QString file = resolvePath(m_context.dataRoot, btb::recordFile());
    btb::Query query;
    query.kind = btb::Query::Kind::Words;
    query.filters = filters();
    query.terms = QStringList{phrase};
    // The check box chooses loose folding; otherwise Turkish folding is used.
    query.folding = m_loose->isChecked() ? Folding::Loose : Folding::Turkish;
    m_wordListing = true;
    btb::Listing listing = btb::search(file, query, m_cutoff);
    // Passed by copy: the listing is still needed for its failure state and for the word-by-word
    // retry.
    fill(listing);
    // The retry is offered only when the whole phrase found nothing and the search did not fail;
    // the question defaults to No.
    if (m_model->rowCount() == 0 && !listing.failure()) {
        const QStringList terms = btb::wordByWordTerms(phrase);
        if (!terms.isEmpty() &&
            m_context.dialogs->question(u8("\"") + m_word->currentText() + u8("\"\r\n") +
                                            u8("BTB metinlerinde bu tanıma rastlanılamamıştır.\r\n") +
                                            u8("Kelimeleri tek tek arattırmak ister misiniz?"),
                                        MessageIcon::Question, QStringLiteral("Sonuç bulunamadı"),
                                        Answer::No) == Answer::Yes) {
            query.terms = terms;
            listing = btb::search(file, query, m_cutoff);
            fill(listing);
        }
    }
    // Taken from the last search run, the retry when there was one.
    const bool failed = listing.failure().has_value();

    m_list->setFocus();
    if (m_word->lineEdit())
        m_word->lineEdit()->selectAll();
    if (m_model->rowCount() == 0) {
        showCount();
        setButtons({m_tariff, m_listExcel, m_importRisk}, false);
        clearShown();
        m_context.dialogs->message(QStringLiteral("Arama sonucu bulunamadı"), MessageIcon::Information);
        // Focus goes back to the word box so another phrase can be typed at once.
        m_word->setFocus();
    } else {
        setButtons({m_listExcel, m_tariff}, true);
        selectFirstRow();
        showCount();
    }
    if (failed)
        m_context.dialogs->message(u8("Aranırken hata oluştu."), MessageIcon::Error);
}

// ---- Showing a record -------------------------------------------------------------------------

int Btbler::chosenEntry() const {
    // -1 when no row is current or no listing is loaded; otherwise the entry behind the current
    // row.
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_model->listing())
        return -1;
    return m_model->data(current, BtbListModel::EntryRole).toInt();
}

// Also forgets the shown entry and listing, so the next showRow loads whatever row it is given.
void Btbler::clearShown() {
    m_description->clear();
    m_legalBasis->clear();
    m_gtip->clear();
    m_validity->clear();
    m_issued->clear();
    m_issued->hide();
    m_picture->setPicture({});
    m_pictureNote->clear();
    m_pictureNote->hide();
    m_shownPicture = {};
    m_picturePath.clear();
    m_shownEntry = -1;
    m_shownListing = nullptr;
}

void Btbler::showRow(int row) {
    const btb::Listing* listing = m_model->listing();
    // Ignores a missing listing and rows outside the current order.
    if (!listing || row < 0 || row >= m_model->rowCount())
        return;
    const int entry = m_model->order().rows()[static_cast<size_t>(row)];
    // The risk jumps are enabled for any valid row, before the guard below returns.
    setButtons({m_importRisk, m_exportRisk}, true);
    // Selecting a row and showing it both land here: the picture is decoded once.
    if (entry == m_shownEntry && listing == m_shownListing)
        return;
    const btb::Record record = listing->record(entry);
    const btb::ShownRecord shown = btb::shownRecord(record, listing->validity(entry), m_context.dataRoot);
    m_description->setPlainText(shown.description);
    m_legalBasis->setPlainText(shown.legalBasis);
    m_gtip->setText(shown.gtip);

    // validityText decides the label texts, whether the second label is shown and whether both are
    // red or green.
    const btb::ValidityText validity = btb::validityText(listing->validity(entry), record.issueDate);
    m_validity->setText(validity.label7);
    QPalette palette = m_validity->palette();
    palette.setColor(QPalette::WindowText, validity.red ? kRed : kGreen);
    m_validity->setPalette(palette);
    m_issued->setText(validity.label9);
    m_issued->setPalette(palette);
    m_issued->setVisible(validity.showLabel9);

    // Decoded at most at kPictureMaxSide on its longer side; a file that cannot be decoded leaves
    // a null image and a problem text that is shown under the picture.
    m_shownPicture = btb::loadPicture(shown.picturePath);
    m_picture->setPicture(m_shownPicture.image, m_shownPicture.natural);
    m_pictureNote->setText(m_shownPicture.problem);
    m_pictureNote->setVisible(!m_shownPicture.problem.isEmpty());
    // The path is kept only for a picture that was decoded, so outputs never name a picture the
    // window could not show.
    m_picturePath = m_shownPicture.isNull() ? QString() : shown.picturePath;
    m_shownEntry = entry;
    m_shownListing = listing;
}

// Rebuilt from the widgets so outputs carry exactly what is shown; the reference comes from the
// listing because no widget displays it. Null when nothing is shown.
std::optional<btb::ShownRecord> Btbler::shownRecord() const {
    if (m_shownEntry < 0 || !m_model->listing())
        return std::nullopt;
    btb::ShownRecord shown;
    shown.reference = m_model->listing()->field(m_shownEntry, btb::Reference);
    shown.validity = m_validity->text();
    shown.gtip = m_gtip->text();
    shown.description = m_description->toPlainText();
    shown.legalBasis = m_legalBasis->toPlainText();
    shown.picturePath = m_picturePath;
    return shown;
}

// ---- Toggle and jumps -------------------------------------------------------------------------

void Btbler::toggleRepealed() {
    // Taken before the order changes, since the entry's row number will move.
    const int entry = chosenEntry();
    btb::ListOrder& order = m_model->order();
    if (order.repealedShown()) {
        order.hideRepealed();
        m_toggle->setText(u8("Mülgaları Göster"));
    } else {
        order.showRepealed();
        m_toggle->setText(u8("Mülgaları Gizle"));
    }
    m_toggle->setAccessibleName(m_toggle->text());
    m_model->orderChanged();
    const bool rows = m_model->rowCount() > 0;
    setButtons({m_listExcel, m_importRisk, m_tariff}, rows);
    if (!rows) {
        clearShown();
        showCount();
        return;
    }
    // The chosen record stays chosen when it is still listed.
    int row = 0;
    // Example: entry 42 at row 5 with two repealed rows above it; after hiding them it is found at
    // row 3. A chosen entry that is now hidden falls back to row 0.
    const std::vector<int>& list = order.rows();
    if (const auto it = std::find(list.begin(), list.end(), entry); it != list.end())
        row = static_cast<int>(it - list.begin());
    m_list->selectionModel()->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    showRow(row);
    showCount();
}

void Btbler::openTariff() {
    if (m_model->rowCount() == 0)
        return;
    const QString code = m_gtip->text();
    // A period is passed only when a specific year is chosen; "Tümü" passes an empty string.
    const QString period = chosenYear() > 0 ? m_period->currentText() : QString();
    m_shell.setLastBtbCode(code);
    m_shell.tarifeAc(code, period, 2);
    // The jump is made only when the window opened under "Tarife" is a TariffTool.
    if (auto* tariff = dynamic_cast<TariffTool*>(m_shell.openToolWindow(QStringLiteral("Tarife"))))
        tariff->showBtbReturn(period);
}

void Btbler::openNotes(bool eu) {
    // Needs a shown record with a code; the code field's text picks the document.
    if (m_shownEntry < 0 || m_gtip->text().isEmpty())
        return;
    open_document(m_context,
                  eu ? btb::euNotesDocument(m_gtip->text()) : btb::turkishNotesDocument(m_gtip->text()));
}

void Btbler::openRisk(bool import) {
    if (m_shownEntry < 0)
        return;
    QObject* window = m_shell.newRiskWindow();
    auto* risk = dynamic_cast<RiskTool*>(window);
    // Nothing more is done when the shell's new window is not a RiskTool.
    if (!risk)
        return;
    // The first four characters of the plain code fill box 0 and the next two box 1; for a plain
    // code "8471300000", "8471" and "30".
    const QString plain = gtip::plain(m_gtip->text());
    risk->setCodeBox(0, plain.mid(0, 4));
    risk->setCodeBox(1, plain.mid(4, 2));
    if (import)
        risk->runImportSearch();
    else
        risk->runExportSearch();
    // The risk window is brought forward only when it is a widget.
    if (auto* w = qobject_cast<QWidget*>(window)) {
        w->raise();
        w->activateWindow();
        w->setFocus();
    }
}

// ---- Outputs ----------------------------------------------------------------------------------

std::optional<btb::PrintPage> Btbler::printPage() const {
    const std::optional<btb::ShownRecord> shown = shownRecord();
    if (!shown)
        return std::nullopt;
    btb::PrintPage page;
    page.record = *shown;
    page.picture = m_shownPicture;
    page.maker = {m_context.settings->makerWeb(), m_context.settings->makerPhone(),
                  m_context.settings->makerFax()};
    return page;
}

void Btbler::printRecord() {
    const std::optional<btb::PrintPage> page = printPage();
    if (!page)
        return;
    // A missing factory, no printer and a painting failure all lead to the same no-printer
    // message.
    std::unique_ptr<QPrinter> printer = m_printerFactory ? m_printerFactory() : nullptr;
    if (!printer || !btb::paintPages(*printer, *page))
        m_context.dialogs->message(
            u8("Bilgisayarınızda yüklü bir yazıcı olmadığından bu işlemi yapamazsınız..."),
            MessageIcon::Information);
}

void Btbler::previewRecord() {
    const std::optional<btb::PrintPage> page = printPage();
    if (!page)
        return;
    QPrintPreviewDialog dialog(this);
    dialog.setWindowTitle(u8("BTB Baskı Önizleme"));
    // The lambda holds page by reference; this is sound because exec() blocks until the dialog
    // closes, while page still lives in this scope.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&page](QPrinter* printer) { btb::paintPages(*printer, *page); });
    dialog.exec();
}

void Btbler::saveRecordPdf() {
    const std::optional<btb::PrintPage> page = printPage();
    if (!page || !m_pdfPathChooser)
        return;
    // Slashes and backslashes in the reference would become folders, so they are replaced; a
    // reference "2019/12" gives "BTB 2019-12.pdf".
    QString name = QStringLiteral("BTB ") + page->record.reference + QStringLiteral(".pdf");
    name.replace(u'/', u'-').replace(u'\\', u'-');
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = m_pdfPathChooser(this, QDir(documents).filePath(name));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (!btb::writePdf(path, *page))
        m_context.dialogs->message(u8("PDF dosyası yazılamadı:\r\n") + QDir::toNativeSeparators(path),
                                   MessageIcon::Error, QStringLiteral("Hata"));
}

void Btbler::recordToSpreadsheet() {
    const std::optional<btb::ShownRecord> shown = shownRecord();
    if (!shown)
        return;
    const Workbook workbook =
        btb::buildRecordWorkbook(*shown, {m_context.settings->makerWeb(), m_context.settings->makerPhone(),
                                          m_context.settings->makerFax()});
    // Written whether or not a spreadsheet program is there to show it.
    reportWorkbookDelivery(m_context,
                           deliverWorkbook(m_context, workbook, QStringLiteral("BTB ") + shown->reference),
                           u8("BTB Excel'e Aktarılamadı."));
}

// Exports the rows in the view's order, so hidden repealed rows are left out. With no listing an
// empty workbook is sent.
void Btbler::listToSpreadsheet() {
    const btb::Listing* listing = m_model->listing();
    std::vector<btb::ListRow> rows;
    if (listing) {
        rows.reserve(m_model->order().rows().size());
        for (int entry : m_model->order().rows()) {
            const QString issued = listing->field(entry, btb::IssueDate);
            // A parseable issue date is rewritten as dd.MM.yyyy; anything else is exported as
            // stored.
            const std::optional<QDate> date = btb::parseDate(QStringView(issued));
            rows.push_back({listing->field(entry, btb::Reference),
                            date ? date->toString(QStringLiteral("dd.MM.yyyy")) : issued,
                            listing->field(entry, btb::Gtip), listing->field(entry, btb::Description)});
        }
    }
    const btb::MakerDetails maker{m_context.settings->makerWeb(), m_context.settings->makerPhone(),
                                  m_context.settings->makerFax()};
    // The row count lets the caller report progress while buildListWorkbook runs.
    sendWorkbookToSpreadsheet(
        m_context, static_cast<int>(rows.size()), u8("Bağlayıcı Tarife Bilgileri"), {},
        [&](const std::function<void(int)>& progress) {
            return btb::buildListWorkbook(rows, maker, progress);
        },
        this);
}

// ---- BtbTool ----------------------------------------------------------------------------------

void Btbler::setCodeBox(int index, const QString& text) {
    // Out-of-range box numbers are ignored; the other boxes are read back and rewritten unchanged.
    if (index < 0 || index >= GtipBoxes::kCount)
        return;
    gtip::Boxes boxes = m_boxes->boxes();
    boxes[static_cast<size_t>(index)] = text;
    m_boxes->setBoxes(boxes);
}

void Btbler::runSearch() {
    // Goes through the hidden button, so an outside caller starts the same search as the Bul
    // button.
    m_hiddenSearch->click();
}

void Btbler::setWord(const QString& word) {
    m_word->setEditText(word);
}

void Btbler::focusWord() {
    m_word->setFocus();
}

void Btbler::focusFirstCodeBox() {
    m_boxes->box(0)->setFocus();
}

// The image the window shows, as a pixmap; null when no picture is shown.
QPixmap Btbler::picture() const {
    return QPixmap::fromImage(m_picture->picture());
}

// Registers the factory that builds this window under the name "Btbler".
void registerBtbTools(ToolWindowRegistry& tools) {
    tools.add(QStringLiteral("Btbler"),
              [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
                  return new Btbler(context, shell, parent);
              });
}

} // namespace velora
