/*
 * Runs the "Mevzuat Arama" tool window. It turns the typed words into a SearchQuery and runs
 * LegislationSearch on a separate QThread. The thread reports through a SearchJob, which queues
 * progress, hit and message events under a mutex and asks the window, through a queued call, to
 * drain them. drain moves hits into SearchResultsModel in batches and shows messages in the order
 * they happened. Only the job held in m_job is drained, and stopSearch cancels and joins it before
 * a new search, a close or destruction. Finished results can be sorted by a header click,
 * narrowed, exported, opened or added to favourites.
 */
#include "search/ui/find_mevzuat.h"

#include "collections/favourites.h"
#include "collections/ui/favorities.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "search/search_results.h"
#include "search/ui/find_mevzuat_sonuc.h"
#include "shell/document_opener.h"
#include "shell/ui/list_helpers.h"
#include "widgets/loose_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>
#include <deque>
#include <variant>

namespace velora {

namespace {

QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

// These twips values pass through twipsToPixels with the window's logical DPI to give the subject
// column width and the minimum window size.
constexpr int kSubjectWidthTwips = 7065;
constexpr int kMinWidthTwips = 11400;
constexpr int kMinHeightTwips = 7500;
constexpr int kFolderColumn = SearchHit::Folder;
const char kHistoryFile[] = "mevzuat.log";

} // namespace

// ---- SearchResultsModel -------------------------------------------------------------------

int SearchResultsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows, so a view never finds children under a row.
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

int SearchResultsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : SearchHit::ColumnCount;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const {
    const SearchHit* h = hit(index.row());
    if (!h || index.column() < 0 || index.column() >= SearchHit::ColumnCount)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return h->columns[index.column()];
    // Normal hits return no colour, which leaves the view's default text colour.
    case Qt::ForegroundRole:
        switch (h->colour) {
        case HitColour::Grey:
            return QColor(0x80, 0x80, 0x80);
        case HitColour::DarkRed:
            return QColor(0xC0, 0x00, 0x00);
        case HitColour::Normal:
            break;
        }
        return {};
    default:
        return {};
    }
}

QVariant SearchResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // A section past the end of the header list gets an empty QVariant from value().
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return searchColumnHeaders().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

const SearchHit* SearchResultsModel::hit(int row) const {
    // Returns null for any row outside the list; showHit and selectedHit rely on this for an empty
    // or cleared list.
    if (row < 0 || row >= static_cast<int>(m_hits.size()))
        return nullptr;
    return &m_hits[static_cast<size_t>(row)];
}

void SearchResultsModel::clear() {
    beginResetModel();
    m_hits.clear();
    endResetModel();
}

void SearchResultsModel::append(std::vector<SearchHit>&& hits) {
    // An empty batch returns early, since beginInsertRows would otherwise get a last row one
    // before its first.
    if (hits.empty())
        return;
    const int first = static_cast<int>(m_hits.size());
    beginInsertRows({}, first, first + static_cast<int>(hits.size()) - 1);
    m_hits.insert(m_hits.end(), std::make_move_iterator(hits.begin()), std::make_move_iterator(hits.end()));
    endInsertRows();
}

// order must list each current row exactly once. newRow maps each old row to its new place, so
// persistent indexes (current and selected rows) follow their hits. Example: order {2,0,1} gives
// rows h2,h0,h1 and newRow[2]=0, newRow[0]=1, newRow[1]=2.
void SearchResultsModel::reorder(const std::vector<int>& order) {
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<SearchHit> sorted;
    sorted.reserve(m_hits.size());
    std::vector<int> newRow(m_hits.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_hits[static_cast<size_t>(order[i])]));
        newRow[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    m_hits = std::move(sorted);
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after << createIndex(newRow[static_cast<size_t>(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void SearchResultsModel::keepOnly(const std::function<bool(const SearchHit&)>& keep) {
    // Removals can fall anywhere, so the whole model is reset; persistent indexes and the
    // selection are dropped.
    beginResetModel();
    std::erase_if(m_hits, [&keep](const SearchHit& h) { return !keep(h); });
    endResetModel();
}

// ---- The search off the interface thread ---------------------------------------------------

// What the search thread hands to the window, in the order it happened.
struct SearchEvent {
    // One struct carries every kind; only the field matching kind is filled, and the others stay
    // default.
    enum class Kind { Progress, Hit, Message } kind;
    QString text;
    SearchHit hit;
    SearchMessage message;
};

// The sink the engine reports to on the search thread. Its events deque and done flag are shared
// with the interface thread and touched only under mutex.
struct SearchJob : SearchSink {
    std::atomic<bool> cancel{false};
    QMutex mutex;
    std::deque<SearchEvent> events;
    bool done = false;
    QThread* thread = nullptr;
    std::function<void()> notify; // asks the window to take the events (queued to its thread)

    void push(SearchEvent&& event) {
        bool wake = false;
        {
            QMutexLocker lock(&mutex);
            // Only a push that finds the queue empty notifies. drain takes the whole queue at
            // once, so one queued call serves every event added before it runs. An event pushed
            // after that swap finds the queue empty again and queues a new call.
            wake = events.empty();
            events.push_back(std::move(event));
        }
        if (wake)
            notify();
    }
    void progress(const QString& text) override { push({SearchEvent::Kind::Progress, text, {}, {}}); }
    void hit(SearchHit&& hit) override { push({SearchEvent::Kind::Hit, {}, std::move(hit), {}}); }
    void message(const SearchMessage& message) override {
        push({SearchEvent::Kind::Message, {}, {}, message});
    }
    void finish() {
        {
            QMutexLocker lock(&mutex);
            done = true;
        }
        notify();
    }
};

// ---- FindMevzuat ---------------------------------------------------------------------------

FindMevzuat::FindMevzuat(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_shell(shell) {
    setObjectName(QStringLiteral("FindMevzuat"));
    setWindowTitle(QStringLiteral("Mevzuat Arama"));
    buildControls();

    keep_column_widths(this, m_list, false, m_context.dataRoot);
    m_area->setCurrentIndex(0);
    // The history fills the combo's list; the index and text are then cleared so the window opens
    // with an empty box.
    load_search_history(m_word, QString::fromLatin1(kHistoryFile), m_context.dataRoot);
    m_word->setCurrentIndex(-1);
    m_word->setEditText(QString());
    m_list->setColumnWidth(SearchHit::Subject, twipsToPixels(kSubjectWidthTwips, logicalDpiX()));
    keepColumnsReadable(m_list);

    setMinimumSize(twipsToPixels(kMinWidthTwips, logicalDpiX()),
                   twipsToPixels(kMinHeightTwips, logicalDpiY()));
    // Without a primary screen, the window keeps its default size and place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(minimumSize());
        move(screen->availableGeometry().center() - rect().center());
    }
    setResultButtons(false);
    m_narrow->setEnabled(false);
}

FindMevzuat::~FindMevzuat() {
    // Joins the search thread before the members it reports into go away.
    stopSearch();
    // closeEvent has already stored the widths; this covers a window destroyed without being
    // closed.
    if (!m_widthsSaved)
        keep_column_widths(this, m_list, true, m_context.dataRoot);
}

void FindMevzuat::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;

    auto* wordLabel = new QLabel(QStringLiteral("Kelime/Kavram : "), this);
    wordLabel->setObjectName(QStringLiteral("Label3"));
    m_word = new QComboBox(this);
    m_word->setObjectName(QStringLiteral("Kelime"));
    m_word->setEditable(true);
    m_word->setInsertPolicy(QComboBox::NoInsert);
    m_word->setMinimumContentsLength(30);
    m_word->setAccessibleName(QStringLiteral("Kelime/Kavram"));
    wordLabel->setBuddy(m_word);

    auto* areaLabel = new QLabel(u(u"Alan Seçimi         :"), this);
    areaLabel->setObjectName(QStringLiteral("Label1"));
    m_area = new QComboBox(this);
    m_area->setObjectName(QStringLiteral("Combo2"));
    m_area->addItems(searchAreaItems());
    m_area->setAccessibleName(u(u"Alan Seçimi"));
    areaLabel->setBuddy(m_area);

    m_loose = makeLooseBox(this);

    m_find = makeFlatButton(QStringLiteral("Command1"), QStringLiteral("Bul"), this);
    // A hidden button that clicks "Bul". runSearch clicks it, so a search started from outside
    // takes the same path as the user's click.
    auto* trigger = new QPushButton(this);
    trigger->setObjectName(QStringLiteral("Command5"));
    trigger->setAutoDefault(false);
    trigger->hide();
    m_trigger = trigger;

    grid->addWidget(wordLabel, 0, 0);
    grid->addWidget(m_word, 0, 1);
    grid->addWidget(m_find, 0, 2);
    grid->addWidget(areaLabel, 1, 0);
    grid->addWidget(m_area, 1, 1);
    grid->addWidget(m_loose, 1, 2);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid);

    // The progress and summary text gets a line of its own: a long category name stays readable.
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label5"));
    m_status->setAccessibleName(QStringLiteral("Durum"));
    m_status->setTextFormat(Qt::PlainText);
    outer->addWidget(m_status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_narrow = makeFlatButton(QStringLiteral("XPButton1"), u(u"Sonuçlar İçinde Arama Yap"), this);
    m_favourite = makeFlatButton(QStringLiteral("Command4"), u(u"Sık Kullanılanlara Ekle"), this);
    m_export = makeFlatButton(QStringLiteral("Command2"), u(u"Excel'e Gönder"), this);
    m_open = makeFlatButton(QStringLiteral("Command3"), QStringLiteral("Oku"), this);
    for (QAbstractButton* b : {m_narrow, m_favourite, m_export, m_open})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    m_model = new SearchResultsModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(u(u"Arama Sonuçları"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setItemsExpandable(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(false); // header clicks sort through the engine's order
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setStretchLastSection(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    outer->addWidget(m_list, 1);

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("Onyazi"));
    m_description->setAccessibleName(QStringLiteral("Konu"));
    m_description->setReadOnly(true);
    m_description->setFrameShape(QFrame::NoFrame);
    m_description->setBackgroundRole(QPalette::Button);
    QPalette face = m_description->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_description->setPalette(face);
    // Room for four lines of text plus a small margin.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 4 + 8);
    outer->addWidget(m_description);

    setTabOrder(m_word, m_area);
    setTabOrder(m_area, m_loose);
    setTabOrder(m_loose, m_find);
    setTabOrder(m_find, m_narrow);
    setTabOrder(m_narrow, m_favourite);
    setTabOrder(m_favourite, m_export);
    setTabOrder(m_export, m_open);
    setTabOrder(m_open, m_list);
    setTabOrder(m_list, m_description);

    connect(m_find, &QAbstractButton::clicked, this, &FindMevzuat::search);
    // The same words searched again with the other folding (nothing before the first search).
    connect(m_loose, &QAbstractButton::toggled, this, [this] {
        if (m_searched && !m_word->currentText().trimmed().isEmpty())
            m_find->click();
    });
    connect(m_trigger, &QAbstractButton::clicked, m_find, &QAbstractButton::click);
    connect(m_open, &QAbstractButton::clicked, this, &FindMevzuat::openSelected);
    connect(m_favourite, &QAbstractButton::clicked, this, [this] {
        if (selectedHit())
            AddFavorities();
    });
    connect(m_export, &QAbstractButton::clicked, this, &FindMevzuat::exportResults);
    connect(m_narrow, &QAbstractButton::clicked, this, &FindMevzuat::filterResults);
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &FindMevzuat::sortByColumn);
    // currentRowChanged covers keyboard moves. clicked also fires for the row that is already
    // current, where currentRowChanged stays silent.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showHit(current.row()); });
    connect(m_list, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { showHit(index.row()); });
    // A double-click opens only when "Oku" is enabled, which happens after a search that found
    // rows.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_open->isEnabled())
            m_open->click();
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_list->indexAt(pos);
        if (!index.isValid())
            return;
        // The row under the pointer becomes current first, so the menu's commands act on it.
        m_list->setCurrentIndex(index);
        m_shell.showPopupMenu(QStringLiteral("pfavorite2"), m_list->viewport()->mapToGlobal(pos));
    });

    // The editable combo's key presses can arrive at its line edit, so both are filtered.
    m_word->installEventFilter(this);
    if (m_word->lineEdit())
        m_word->lineEdit()->installEventFilter(this);
    m_area->installEventFilter(this);
    m_list->installEventFilter(this);
}

bool FindMevzuat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_list) {
                if (m_open->isEnabled())
                    m_open->click();
                // Return in the list is consumed even when "Oku" is disabled.
                return true;
            }
            if (watched == m_word || watched == m_area || watched == m_word->lineEdit()) {
                m_find->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindMevzuat::closeEvent(QCloseEvent* event) {
    stopSearch();
    // Stores the widths once and marks them, so the destructor does not store them again.
    keep_column_widths(this, m_list, true, m_context.dataRoot);
    m_widthsSaved = true;
    QWidget::closeEvent(event);
}

void FindMevzuat::setWord(const QString& word) {
    m_word->setEditText(word);
}

void FindMevzuat::runSearch() {
    m_trigger->click();
}

bool FindMevzuat::isSearching() const {
    // A search counts as running from its start until drain finishes it or stopSearch cancels it.
    return m_job != nullptr;
}

void FindMevzuat::setResultButtons(bool enabled) {
    m_open->setEnabled(enabled);
    m_export->setEnabled(enabled);
    m_favourite->setEnabled(enabled);
}

void FindMevzuat::search() {
    const QString typed = m_word->currentText();
    SearchQuery query = normaliseQuery(typed);
    // The folding is set before the problem check; a query with a problem never reaches the
    // engine.
    query.folding = m_loose->isChecked() ? Folding::Loose : Folding::Turkish;
    if (query.problem != SearchQuery::Problem::None) {
        const SearchMessage message = queryProblemMessage(query.problem);
        m_context.dialogs->message(message.text, message.icon, message.title);
        // Only a blank query sends focus back to the box; a missing number leaves focus where it
        // is.
        if (query.problem == SearchQuery::Problem::Blank)
            m_word->setFocus();
        return;
    }
    // The history keeps the text folded as typed, so a number chosen from it again ("2004/1")
    // is searched in both its forms; the box goes on showing exactly what the user typed.
    save_search_history(m_word, QString::fromLatin1(kHistoryFile), query.typed, m_context.dataRoot);
    {
        const QSignalBlocker block(m_word);
        m_word->setEditText(typed);
    }

    // The old job is cancelled and joined before the model is cleared, so none of its events reach
    // the new list. stopSearch also takes it out of m_job, so drain ignores anything it had
    // queued.
    stopSearch();
    m_description->clear();
    m_model->clear();
    m_sortColumn = -1; // the new rows come in the search's order
    m_list->header()->setSortIndicatorShown(false);
    setResultButtons(false);
    m_narrow->setEnabled(false);

    auto job = std::make_shared<SearchJob>();
    QPointer<FindMevzuat> self(this);
    std::weak_ptr<SearchJob> weak = job;
    // notify runs on the search thread. It queues a call on the window's thread that holds only a
    // QPointer and a weak_ptr, so a call arriving after the window is gone or the job was dropped
    // does nothing.
    job->notify = [self, weak] {
        QMetaObject::invokeMethod(
            self.data(),
            [self, weak] {
                if (auto j = weak.lock(); j && self)
                    self->drain(j);
            },
            Qt::QueuedConnection);
    };
    const QString root = m_context.dataRoot;
    // Index 0 is "(Tümü)"; items 1 to 6 are areas 1 to 6.
    const int choice = m_area->currentIndex() > 0 ? m_area->currentIndex() : kAllAreas;
    // The thread gets a raw pointer. The job stays owned by m_job, or by stopSearch's local copy
    // while it waits for the thread, so it outlives the thread's function.
    SearchJob* raw = job.get();
    m_searched = true;
    job->thread = QThread::create([raw, root, query, choice] {
        LegislationSearch engine(root, query, &raw->cancel);
        engine.run(choice, *raw);
        raw->finish();
    });
    // m_job is set before start, so the first queued drain finds job == m_job.
    m_job = job;
    job->thread->start();
}

void FindMevzuat::stopSearch() {
    if (!m_job)
        return;
    // m_job is emptied before waiting, so any drain queued meanwhile no longer matches and leaves
    // the events alone.
    std::shared_ptr<SearchJob> job = std::move(m_job);
    m_job.reset();
    // The engine checks cancel at its next record. wait then blocks until the thread's function,
    // including finish(), has returned.
    job->cancel.store(true);
    job->thread->wait();
    delete job->thread;
    job->thread = nullptr;
}

void FindMevzuat::drain(const std::shared_ptr<SearchJob>& job) {
    static thread_local int depth = 0;
    // A message box shown below runs its own event loop, which may call here again; the outer
    // call keeps going after the box closes, so the inner one leaves the events to it.
    if (depth > 0)
        return;
    ++depth;
    std::vector<SearchHit> batch;
    bool finished = false;
    // The owner is compared on every pass: a message box below may start a new search, which
    // replaces m_job and ends this loop.
    while (job == m_job) {
        std::deque<SearchEvent> events;
        {
            QMutexLocker lock(&job->mutex);
            events.swap(job->events);
            finished = job->done && events.empty();
        }
        // Events pushed after this swap queue a fresh drain, because push saw an empty queue.
        if (events.empty())
            break;
        for (SearchEvent& event : events) {
            switch (event.kind) {
            case SearchEvent::Kind::Progress:
                m_status->setText(event.text);
                break;
            case SearchEvent::Kind::Hit:
                batch.push_back(std::move(event.hit));
                break;
            case SearchEvent::Kind::Message:
                // Hits gathered so far are shown before the box, so rows read before a faulty file
                // stay visible while its message is up. clear() follows because a moved-from
                // vector has no promised contents.
                m_model->append(std::move(batch));
                batch.clear();
                m_context.dialogs->message(event.message.text, event.message.icon, event.message.title);
                break;
            }
            // A search started while the box was open has replaced m_job; the rest of this batch
            // belongs to the dropped job.
            if (job != m_job)
                break;
        }
    }
    if (job == m_job) {
        m_model->append(std::move(batch));
        {
            QMutexLocker lock(&job->mutex);
            // The search is finished only when the thread has called finish() and nothing is left
            // queued; otherwise a later notify calls here again.
            finished = job->done && job->events.empty();
        }
        if (finished) {
            // stopSearch joins the finishing thread and clears m_job, so isSearching() is false
            // when finishSearch emits searchFinished.
            stopSearch();
            finishSearch();
        }
    }
    --depth;
}

void FindMevzuat::finishSearch() {
    m_word->setFocus();
    if (m_word->lineEdit())
        m_word->lineEdit()->selectAll();
    const int rows = m_model->rowCount();
    m_status->setText(searchSummary(rows));
    if (rows > 0) {
        // The first row becomes current, and its description is also shown directly.
        m_list->setCurrentIndex(m_model->index(0, 0));
        showHit(0);
    }
    setResultButtons(rows > 0);
    m_narrow->setEnabled(rows > 0);
    emit searchFinished();
}

void FindMevzuat::showHit(int row) {
    if (const SearchHit* hit = m_model->hit(row)) {
        QString text = hitDescription(*hit, m_shell.officialUseName());
        // The notice line built with "\r\n" becomes a plain line break in the text edit.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_description->setPlainText(text);
    }
}

const SearchHit* FindMevzuat::selectedHit() const {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    // Selection is single, so the first selected row is the only one.
    return m_model->hit(rows.first().row());
}

void FindMevzuat::openSelected() {
    const SearchHit* hit = selectedHit();
    if (!hit)
        return;
    if (opensAsSpreadsheet(*hit))
        open_spreadsheet(m_context, hit->path);
    else
        open_document(m_context, hit->path);
}

void FindMevzuat::AddFavorities() {
    const SearchHit* hit = selectedHit();
    if (!hit)
        return;
    // When addFavourite reports false, the favourites view is not reloaded.
    if (!addFavourite(m_context, favouriteForHit(*hit)))
        return;
    // The favourites view, when it is the one shown, lists the new favourite at once.
    if (auto* favourites = dynamic_cast<Favorities*>(m_shell.activeChildView()))
        favourites->reload();
}

void FindMevzuat::sortByColumn(int column) {
    // The first click on a column sorts ascending, a second click descending, and a third
    // ascending again; a different column always starts ascending. Trace with m_sortColumn -1 and
    // column 2: ascendingNow is false, so ascending; again, true gives descending; again,
    // m_sortAscending is false, so ascending.
    const bool ascendingNow = m_sortColumn == column && m_sortAscending;
    m_sortColumn = column;
    m_sortAscending = !ascendingNow;
    // The model's rows move in place, and hits() then follows the sorted order, which export
    // relies on.
    m_model->reorder(sortedOrder(m_model->hits(), column, m_sortAscending));
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void FindMevzuat::exportResults() {
    const auto confirmed = [this] {
        // Resetting m_sortColumn makes the next call sort ascending whatever was shown, so equal
        // folders sit together as the workbook's grouping needs.
        m_sortColumn = -1;
        sortByColumn(kFolderColumn); // ascending by "Klasör"; it stays so
    };
    // Pointers into the model's rows in their current order; they stay valid only while the model
    // is unchanged.
    const auto build = [this](const std::function<void(int)>& progress) {
        std::vector<const SearchHit*> hits;
        hits.reserve(m_model->hits().size());
        for (const SearchHit& hit : m_model->hits())
            hits.push_back(&hit);
        return buildSearchWorkbook(hits, m_context.settings->makerWeb(), progress);
    };
    // confirmed and build are handed over with the row count; when and whether they are called is
    // up to sendWorkbookToSpreadsheet.
    sendWorkbookToSpreadsheet(m_context, m_model->rowCount(), u(kSearchExportTitle), confirmed, build, this);
}

void FindMevzuat::filterResults() {
    FindMevzuatSonuc dialog(this);
    // A cancelled dialog leaves the rows as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const HitFilter filter(dialog.text());
    // keepOnly resets the model, so the selection is lost; the description is cleared only when no
    // row is left.
    m_model->keepOnly([&filter](const SearchHit& hit) { return filter.keeps(hit); });
    if (m_model->rowCount() == 0)
        m_description->clear();
}

// ---- Registration ----------------------------------------------------------------------------

void registerSearchTools(ToolWindowRegistry& registry) {
    // The window is registered under its object name. The registry calls this factory with the
    // context, shell hooks and parent.
    registry.add(QStringLiteral("FindMevzuat"), [](AppContext& context, ShellHooks& shell, QWidget* parent) {
        return static_cast<QWidget*>(new FindMevzuat(context, shell, parent));
    });
}

} // namespace velora
