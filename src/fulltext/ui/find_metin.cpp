/*
 * Builds the Metinde Ara window: a query box, an area choice and a loose-spelling checkbox above a
 * list of full-text hits, with buttons to open a hit, add it to favourites or export the list. A
 * search opens the FullTextIndex on first use, runs the query without passages and fills
 * FullTextResultsModel. It then starts a low-priority thread that makes each hit's passage and
 * posts it back through the event loop. A round counter and a stop flag shared with the thread
 * keep passages of an older search out of a newer list, and stopPassages() runs before the model
 * is replaced. The BackgroundIndexer supplies the index path, the status line and the extractor
 * settings.
 */
#include "fulltext/ui/find_metin.h"

#include "collections/favourites.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "fulltext/background_indexer.h"
#include "fulltext/document_catalogue.h"
#include "platform/workbook.h"
#include "shell/document_opener.h"
#include "shell/ui/list_helpers.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace velora {

using namespace fulltext;

namespace {

// Name of the search history file, loaded into the query box at start and written after each
// successful search.
const char kHistoryFile[] = "metin.log";

// Hit paths use "/" between folders; the opener and favourites are given the same path with
// backslashes.
QString storedPath(const QString& path) {
    return QString(path).replace(u'/', u'\\');
}

// The passage is HTML-escaped before the marks become bold tags, so the document's own characters
// cannot become markup; the marks are private-use characters and pass through the escaping
// untouched.
QString passageHtml(const QString& passage) {
    return passageWith(passage.toHtmlEscaped(), u"<b>"_s, u"</b>"_s);
}

// Draws the passage with its matched words in bold.
class PassageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Draws the background and selection through the style with the item text cleared, then lays
    // the HTML from Qt::UserRole over the cell in a QTextDocument; the clip keeps a long passage
    // inside its cell, and a selected row takes the highlighted text colour.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString html = index.data(Qt::UserRole).toString();
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        doc.setDocumentMargin(1);
        doc.setHtml(html);
        painter->save();
        painter->translate(opt.rect.topLeft());
        painter->setClipRect(opt.rect.translated(-opt.rect.topLeft()));
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette = opt.palette;
        if (opt.state & QStyle::State_Selected)
            ctx.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
        doc.documentLayout()->draw(painter, ctx);
        painter->restore();
    }
};

} // namespace

// ---- FullTextResultsModel --------------------------------------------------------------------

int FullTextResultsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, one per hit.
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

int FullTextResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Display, accessible and tooltip roles give the passage with its marks removed (empty open and
// close strings), while Qt::UserRole carries the HTML the delegate draws; only Title, Area and
// Passage have text.
QVariant FullTextResultsModel::data(const QModelIndex& index, int role) const {
    const FullTextHit* h = hit(index.row());
    if (!h)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case Title:
            return h->title;
        case Area:
            return areaName(h->area);
        case Passage:
            return passageWith(h->passage, QString(), QString());
        default:
            return {};
        }
    }
    if (role == Qt::UserRole && index.column() == Passage)
        return passageHtml(h->passage);
    return {};
}

QVariant FullTextResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const QStringList headers{u"Başlık"_s, u"Alan"_s, u"Geçtiği Yer"_s};
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Rows out of range are ignored, and only the passage cell is reported as changed, so the rest of
// the row is not redrawn.
void FullTextResultsModel::setPassage(int row, const QString& passage) {
    if (row < 0 || row >= static_cast<int>(m_hits.size()))
        return;
    m_hits[static_cast<size_t>(row)].passage = passage;
    emit dataChanged(index(row, Passage), index(row, Passage));
}

// The whole list is replaced inside a model reset, so views drop their old rows and selection
// before the new hits appear.
void FullTextResultsModel::setHits(std::vector<FullTextHit> hits) {
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

const FullTextHit* FullTextResultsModel::hit(int row) const {
    return row >= 0 && row < static_cast<int>(m_hits.size()) ? &m_hits[static_cast<size_t>(row)] : nullptr;
}

// ---- FindMetin -------------------------------------------------------------------------------

FindMetin::FindMetin(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_shell(shell) {
    setObjectName(u"FindMetin"_s);
    setWindowTitle(u"Metinde Ara"_s);
    buildControls();
    keep_column_widths(this, m_list, false, m_context.dataRoot);
    load_search_history(m_word, QString::fromLatin1(kHistoryFile), m_context.dataRoot);
    // After the history fills the combo, its selection and text are cleared so the box opens empty
    // rather than on a past entry.
    m_word->setCurrentIndex(-1);
    m_word->setEditText(QString());
    resize(900, 560);
    // The indexer is started here only when it is neither running nor showing any status yet.
    setIndexer(BackgroundIndexer::ensureInstance(m_context.dataRoot));
    if (!m_indexer->isRunning() && m_indexer->statusText().isEmpty())
        m_indexer->start();
}

FindMetin::~FindMetin() {
    // Waits for every passage thread, because each thread's lambda uses this window and its model;
    // widths are saved here only when closeEvent has not already saved them.
    stopPassages(true);
    if (!m_widthsSaved)
        keep_column_widths(this, m_list, true, m_context.dataRoot);
}

void FindMetin::setIndexer(BackgroundIndexer* indexer) {
    // Signals from the old indexer are dropped together with the open index, as the next index()
    // call takes its path from the new indexer; if the indexer is destroyed, m_indexer becomes
    // null and the window falls back to defaultIndexPath and an empty status.
    if (m_indexer)
        disconnect(m_indexer, nullptr, this, nullptr);
    m_indexer = indexer;
    m_index.reset();
    if (m_indexer) {
        connect(m_indexer, &BackgroundIndexer::statusChanged, this, &FindMetin::showStatus);
        connect(m_indexer, &BackgroundIndexer::destroyed, this, [this] { m_indexer = nullptr; });
    }
    showStatus();
}

void FindMetin::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* wordLabel = new QLabel(u"&Aranacak sözler :"_s, this);
    m_word = new QComboBox(this);
    m_word->setObjectName(u"Kelime"_s);
    m_word->setEditable(true);
    m_word->setInsertPolicy(QComboBox::NoInsert);
    m_word->setMinimumContentsLength(30);
    m_word->setAccessibleName(u"Aranacak sözler"_s);
    m_word->setAccessibleDescription(
        u"Bütün sözler geçmeli; \"tırnak içinde\" sözler yan yana, söz* ile başlayanlar"_s);
    wordLabel->setBuddy(m_word);
    m_find = makeFlatButton(u"Bul"_s, u"Bul"_s, this);
    m_find->setAccessibleName(u"Bul"_s);

    auto* areaLabel = new QLabel(u"A&lan :"_s, this);
    m_area = new QComboBox(this);
    m_area->setObjectName(u"Alan"_s);
    m_area->addItems(areaItems());
    m_area->setAccessibleName(u"Alan"_s);
    areaLabel->setBuddy(m_area);
    m_loose = new QCheckBox(u"Türkçe karakterleri &yok say"_s, this);
    m_loose->setObjectName(u"TurkceYok"_s);
    m_loose->setAccessibleName(u"Türkçe karakterleri yok say"_s);

    grid->addWidget(wordLabel, 0, 0);
    grid->addWidget(m_word, 0, 1);
    grid->addWidget(m_find, 0, 2);
    grid->addWidget(areaLabel, 1, 0);
    grid->addWidget(m_area, 1, 1);
    grid->addWidget(m_loose, 1, 2);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);

    m_status = new QLabel(this);
    m_status->setObjectName(u"Durum"_s);
    m_status->setAccessibleName(u"Arama durumu"_s);
    m_status->setTextFormat(Qt::PlainText);
    m_indexStatus = new QLabel(this);
    m_indexStatus->setObjectName(u"DizinDurumu"_s);
    m_indexStatus->setAccessibleName(u"Metin dizini"_s);
    m_indexStatus->setTextFormat(Qt::PlainText);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(m_indexStatus);
    outer->addLayout(statusRow);

    m_model = new FullTextResultsModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(u"Liste"_s);
    m_list->setAccessibleName(u"Bulunan belgeler"_s);
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the passage column gets the HTML delegate; the other columns draw plain text.
    m_list->setItemDelegateForColumn(FullTextResultsModel::Passage, new PassageDelegate(m_list));
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(FullTextResultsModel::Title, 300);
    m_list->setColumnWidth(FullTextResultsModel::Area, 130);
    outer->addWidget(m_list, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_favourite = makeFlatButton(u"FavorilereEkle"_s, u"Favorilere Ekle"_s, this);
    m_export = makeFlatButton(u"ExceleGonder"_s, u"Excel'e Gönder"_s, this);
    m_open = makeFlatButton(u"Oku"_s, u"Oku"_s, this);
    // The buttons start disabled; search() enables them only when it finds hits.
    for (QAbstractButton* b : {m_favourite, m_export, m_open}) {
        b->setAccessibleName(b->text());
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);

    setTabOrder(m_word, m_find);
    setTabOrder(m_find, m_area);
    setTabOrder(m_area, m_loose);
    setTabOrder(m_loose, m_list);
    setTabOrder(m_list, m_favourite);
    setTabOrder(m_favourite, m_export);
    setTabOrder(m_export, m_open);

    connect(m_find, &QAbstractButton::clicked, this, &FindMetin::search);
    connect(m_open, &QAbstractButton::clicked, this, &FindMetin::openSelected);
    connect(m_favourite, &QAbstractButton::clicked, this, &FindMetin::AddFavorities);
    connect(m_export, &QAbstractButton::clicked, this, &FindMetin::exportResults);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &FindMetin::openSelected);
    // Return and Enter are caught on the query controls and the list; the editable combo's line
    // edit is filtered too, since it receives the keys while typing.
    m_word->installEventFilter(this);
    if (m_word->lineEdit())
        m_word->lineEdit()->installEventFilter(this);
    m_area->installEventFilter(this);
    m_loose->installEventFilter(this);
    m_list->installEventFilter(this);
}

bool FindMetin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return in the list opens the current hit, and in any query control it starts a search;
        // returning true consumes the key so no default handling runs as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_list) {
                openSelected();
                return true;
            }
            if (watched == m_word || watched == m_word->lineEdit() || watched == m_area ||
                watched == m_loose) {
                search();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindMetin::closeEvent(QCloseEvent* event) {
    // The widths are saved on close and the flag set, so the destructor does not save them a
    // second time.
    keep_column_widths(this, m_list, true, m_context.dataRoot);
    m_widthsSaved = true;
    QWidget::closeEvent(event);
}

void FindMetin::showStatus() {
    m_indexStatus->setText(m_indexer ? m_indexer->statusText() : QString());
}

// The index is opened on first use and kept; on failure the reason goes to m_indexProblem for the
// caller's message, and the next call tries to open it again.
FullTextIndex* FindMetin::index() {
    if (!m_index) {
        auto opened =
            FullTextIndex::open(m_indexer ? m_indexer->indexPath() : defaultIndexPath(m_context.dataRoot));
        if (!opened.ok()) {
            m_indexProblem = opened.failure->description;
            return nullptr;
        }
        m_index = std::move(opened.value);
    }
    return m_index.get();
}

void FindMetin::search() {
    const QString typed = m_word->currentText();
    FullTextIndex* idx = index();
    if (!idx) {
        m_context.dialogs->message(u"Metin dizini açılamadı.\r\n"_s + m_indexProblem, MessageIcon::Error,
                                   u"Hata"_s);
        return;
    }
    // The running passage thread is stopped before the model is replaced; makePassages then raises
    // the round, so queued passages of the old search are ignored.
    stopPassages(false);
    // At most 200 hits; the area combo's row is passed as the area value, and passages are left to
    // the background.
    FullTextQuery query{typed, m_loose->isChecked(), m_area->currentIndex(), 200};
    query.passages = false; // made after the list shows, in the background
    Result<std::vector<FullTextHit>> r = idx->search(query);
    if (!r.ok()) {
        // A failure that names no file is a query that cannot be searched, and its message is
        // shown as information; one that names a file means the index itself could not be read.
        if (r.failure->file.isEmpty()) {
            m_context.dialogs->message(r.failure->description, MessageIcon::Information, u"Metinde Ara"_s);
        } else {
            m_index.reset(); // opened again (and made anew when damaged) on the next search
            m_context.dialogs->message(u"Metin dizini okunamadı.\r\n"_s + r.failure->description,
                                       MessageIcon::Error, u"Hata"_s);
        }
        m_word->setFocus();
        return;
    }
    // The history is saved only after a search succeeds, so queries that cannot be searched are
    // not remembered.
    save_search_history(m_word, QString::fromLatin1(kHistoryFile), typed.trimmed(), m_context.dataRoot);
    const int rows = static_cast<int>(r.value.size());
    m_model->setHits(std::move(r.value));
    makePassages();
    m_status->setText(rows > 0 ? u"%1 belge bulundu."_s.arg(rows)
                               : u"Aranan sözler hiçbir belgede bulunamadı."_s);
    // With no hits the buttons are disabled and the typed text is selected, ready to be replaced.
    for (QAbstractButton* b : {m_open, m_favourite, m_export})
        b->setEnabled(rows > 0);
    if (rows > 0) {
        m_list->setCurrentIndex(m_model->index(0, 0));
        m_list->setFocus();
    } else {
        m_word->setFocus();
        if (m_word->lineEdit())
            m_word->lineEdit()->selectAll();
    }
}

// Null when no row is current, as currentIndex() then gives row -1.
const FullTextHit* FindMetin::selectedHit() const {
    return m_model->hit(m_list->currentIndex().row());
}

void FindMetin::openSelected() {
    const FullTextHit* hit = selectedHit();
    if (!hit)
        return;
    open_by_type(m_context, storedPath(hit->path));
}

// The date and number go into the details only when present, joined by "|".
void FindMetin::AddFavorities() {
    const FullTextHit* hit = selectedHit();
    if (!hit)
        return;
    QStringList details;
    if (!hit->date.isEmpty())
        details << u"Tarih:"_s + hit->date;
    if (!hit->number.isEmpty())
        details << u"Sayı:"_s + hit->number;
    addFavourite(m_context,
                 FavouriteCandidate{hit->title, details.join(u'|'), u"Metinde Ara - "_s + areaName(hit->area),
                                    storedPath(hit->path)});
}

ExtractorSettings FindMetin::extractorSettings() const {
    return m_indexer ? m_indexer->extractorSettings() : ExtractorSettings{};
}

// The running thread is told to stop and is set to delete itself when it finishes, or at once if
// it already has, then parked in m_stopped. QPointer entries turn null once their thread is
// deleted and are pruned below.
void FindMetin::stopPassages(bool wait) {
    if (m_passages) {
        m_stopPassages->store(true); // an extractor program being waited for is ended at once
        connect(m_passages, &QThread::finished, m_passages, &QObject::deleteLater);
        if (m_passages->isFinished())
            m_passages->deleteLater();
        m_stopped.emplace_back(m_passages);
        m_passages = nullptr;
    }
    std::erase_if(m_stopped, [](const QPointer<QThread>& t) { return t.isNull(); });
    if (wait)
        for (const QPointer<QThread>& t : m_stopped)
            if (t)
                t->wait(); // each holds this window until it ends
}

void FindMetin::makePassages() {
    FullTextIndex* idx = index();
    if (!idx || m_model->hits().empty())
        return;
    // Each run gets a fresh flag; the previous thread keeps its own flag, which is already set.
    m_stopPassages = std::make_shared<std::atomic<bool>>(false);
    // The round ties every passage posted by this thread to this search.
    const int round = ++m_passageRound;
    // The thread works on its own copy; each passage reaches the list through the event loop,
    // and none after the list was replaced (stopPassages() waits for the thread first).
    m_passages = QThread::create([this, round, hits = m_model->hits(), root = idx->dataRoot(),
                                  settings = extractorSettings(), stop = m_stopPassages] {
        for (size_t row = 0; row < hits.size() && !stop->load(); ++row) {
            // Rows that already have a passage are skipped, so a document is not read again.
            if (!hits[row].passage.isEmpty())
                continue; // made already (by an export)
            const QString passage = makePassage(root, hits[row], settings, stop.get());
            // Checked again after the read, which can be long, so a passage made after a stop is
            // never posted.
            if (stop->load())
                return;
            // Queued to the window's thread, where the model lives; the round check drops passages
            // from a search that has since been replaced.
            QMetaObject::invokeMethod(
                this,
                [this, round, row, passage] {
                    if (round == m_passageRound)
                        m_model->setPassage(static_cast<int>(row), passage);
                },
                Qt::QueuedConnection);
        }
    });
    m_passages->start(QThread::LowPriority);
}

void FindMetin::exportResults() {
    // The export makes the passages not made yet itself: the background stops meanwhile, so no
    // document is read twice, and goes on after with what is still missing.
    stopPassages(false);
    // Without an open index the data root is empty.
    FullTextIndex* idx = index();
    const QString root = idx ? idx->dataRoot() : QString();
    const ExtractorSettings settings = extractorSettings();
    const auto build = [this, root, settings](const std::function<void(int)>& progress) {
        Workbook book;
        book.setTitle(u"Velora - Metinde Ara"_s);
        Worksheet& sheet = book.activeSheet();
        const QStringList headers{u"Başlık"_s, u"Alan"_s,        u"Sayı"_s,
                                  u"Tarih"_s,  u"Geçtiği Yer"_s, u"Belge"_s};
        for (int c = 0; c < headers.size(); ++c)
            sheet.setText(1, c + 1, headers[c]);
        sheet.setBold(CellRange{1, 1, 1, static_cast<int>(headers.size())});
        const double widths[] = {50, 18, 10, 12, 80, 40};
        for (int c = 0; c < 6; ++c)
            sheet.setColumnWidth(c + 1, widths[c]);
        int row = 2;
        // Row 1 holds the headers, so the n-th hit goes to sheet row n + 1 and model row n - 1;
        // progress is given n, the count of hits reached so far.
        for (const FullTextHit& hit : m_model->hits()) {
            progress(row - 1);
            // A missing passage is made here only when the hit has a plan; it is stored in the
            // model, so the background run started afterwards skips that row.
            if (hit.passage.isEmpty() && !hit.plan.isEmpty())
                m_model->setPassage(row - 2, makePassage(root, hit, settings));
            sheet.setText(row, 1, hit.title);
            sheet.setText(row, 2, areaName(hit.area));
            sheet.setText(row, 3, hit.number);
            sheet.setText(row, 4, hit.date);
            // The match marks become square brackets in the sheet.
            sheet.setText(row, 5, passageWith(hit.passage, u"["_s, u"]"_s));
            sheet.setText(row, 6, storedPath(hit.path));
            ++row;
        }
        // Wraps the passage column; std::max keeps the range valid when there are no hits, since
        // row then stays 2.
        sheet.setWrap(CellRange{2, 5, std::max(row - 1, 2), 5});
        return book;
    };
    sendWorkbookToSpreadsheet(
        m_context, m_model->rowCount(), u"Metinde Ara"_s, [] {}, build, this);
    // Restarts the background run for the passages that are still missing.
    makePassages();
}

// Registers a factory under "FindMetin" that makes the window on demand.
void registerFullTextTools(ToolWindowRegistry& registry) {
    registry.add(u"FindMetin"_s, [](AppContext& context, ShellHooks& shell, QWidget* parent) {
        return static_cast<QWidget*>(new FindMetin(context, shell, parent));
    });
}

} // namespace velora
