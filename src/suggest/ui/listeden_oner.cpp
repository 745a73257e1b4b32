/*
 * Suggests tariff codes for a whole list of goods, one description per line, typed, pasted or
 * opened from a file. openFile parses a file into a BatchList and shows its items in the text box.
 * suggestAll runs the list on a QThread, building the index there when none was passed in. Its
 * finished handler moves the answers back, and showAnswers puts each item's first suggestion in a
 * row with the others as children. The worker and the interface share only per-run heap holders
 * and the atomics m_cancel and m_done. Code rows open the tariff window on double click or Enter,
 * and exportResults writes the last run's answers to a workbook.
 */
#include "suggest/ui/listeden_oner.h"

#include "btb/btb_records.h"
#include "core/failure_place.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "shell/document_opener.h"
#include "suggest/ui/suggest_look.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

using namespace Qt::Literals::StringLiterals;

namespace {

// Suggestions kept per item: the first in the row, the others under it.
constexpr int kPerItem = 5;

} // namespace

ListedenOner::ListedenOner(AppContext& context, ShellHooks& shell,
                           std::shared_ptr<const suggest::SuggestIndex> index, int period, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_shell(shell), m_index(std::move(index)) {
    setObjectName(u"ListedenOnerPenceresi"_s);
    setWindowTitle(u"Listeden Öner"_s);
    m_sources.dataRoot = context.dataRoot;
    m_sources.period = period;
    m_sources.today = context.clock->now().date();
    // The installed update date is kept only when parseDate accepts it; otherwise dataDate keeps
    // its default.
    const QString dataDate = shell.installedUpdateDate().trimmed();
    if (btb::parseDate(QStringView(dataDate)))
        m_sources.dataDate = dataDate;

    auto* label = new QLabel(u"Eşya &listesi (her satırda bir tanım):"_s, this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(u"ListeMetni"_s);
    m_text->setAccessibleName(u"Eşya listesi"_s);
    // Tab moves focus instead of being typed. Tab characters can still arrive by pasting, which
    // suggestAll reads as spreadsheet cells.
    m_text->setTabChangesFocus(true);
    label->setBuddy(m_text);
    auto* open = new QPushButton(u"&Aç..."_s, this);
    open->setObjectName(u"ListeAc"_s);
    open->setAccessibleName(u"Liste dosyası aç"_s);
    auto* run = new QPushButton(u"Ö&ner"_s, this);
    run->setObjectName(u"ListeOner"_s);
    run->setAccessibleName(u"Listedeki her eşya için öner"_s);
    m_export = new QPushButton(u"&Dışa Aktar"_s, this);
    m_export->setObjectName(u"ListeDisaAktar"_s);
    m_export->setAccessibleName(u"Sonuçları Excel'e aktar"_s);
    m_export->setEnabled(false);
    m_results = new QTreeWidget(this);
    m_results->setObjectName(u"ListeSonuclari"_s);
    m_results->setAccessibleName(u"Listenin önerileri"_s);
    m_results->setAccessibleDescription(
        u"Her eşyanın ilk önerisi; sağ ok diğer önerileri açar, Enter tarifeyi açar."_s);
    m_results->setHeaderLabels({u"Satır"_s, u"Tanım"_s, u"GTİP"_s, u"Güven"_s, u"Tarife tanımı"_s});
    m_results->setAllColumnsShowFocus(true);
    m_results->setColumnWidth(LineColumn, 70);
    m_results->setColumnWidth(TextColumn, 260);
    m_results->setColumnWidth(CodeColumn,
                              m_results->fontMetrics().horizontalAdvance(u"8888.88.88.88.88"_s) + 24);
    m_results->setColumnWidth(ConfidenceColumn,
                              m_results->fontMetrics().horizontalAdvance(u"  güçlü  "_s) + 12);
    // Lets eventFilter take plain Enter on a row to open its code.
    m_results->installEventFilter(this);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openCode(item); });
    m_status = new QLabel(this);
    m_status->setObjectName(u"ListeDurum"_s);
    m_status->setAccessibleName(u"Durum"_s);
    m_status->setWordWrap(true);

    connect(open, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, u"Liste dosyası"_s, QString(), u"Listeler (*.txt *.csv *.xlsx);;Tüm dosyalar (*)"_s);
        // An empty path means the file dialog was cancelled.
        if (!path.isEmpty())
            openFile(path);
    });
    connect(run, &QPushButton::clicked, this, &ListedenOner::suggestAll);
    connect(m_export, &QPushButton::clicked, this, &ListedenOner::exportResults);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(run);
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_results, 3);
    layout->addWidget(m_status);
    resize(900, 600);
}

ListedenOner::~ListedenOner() {
    // A running QThread must not be destroyed, so the worker is told to stop and then waited for.
    // Cancel is checked only between items, so the wait can last through one suggestion or a whole
    // index build.
    if (m_worker) {
        m_cancel->store(true);
        m_worker->wait();
    }
}

QString ListedenOner::statusText() const {
    return m_status->text();
}

bool ListedenOner::openFile(const QString& path) {
    // The file is read as the command line reads it; the text box then shows its items.
    if (!m_index) {
        // readBatchList needs an index, so one is opened here, on the interface thread, when none
        // exists yet.
        m_index = std::make_shared<const suggest::SuggestIndex>(
            suggest::SuggestIndex::open(m_sources, suggest::suggestCacheFolder()));
    }
    const Result<suggest::BatchList> list = suggest::readBatchList(path, *m_index);
    // A failure is fatal only when no item was read. A partial read is shown, and the status names
    // where the fault is.
    if (list.failure && list.value.items.empty()) {
        m_context.dialogs->message(u"Liste okunamadı.\r\n"_s + failurePlace(*list.failure),
                                   MessageIcon::Error, u"Listeden Öner"_s);
        return false;
    }
    QStringList lines;
    for (const suggest::BatchItem& item : list.value.items)
        lines << QString(item.text).replace(u'\n', u' ');
    // Remembered so suggestAll can tell whether the box still holds exactly the opened file.
    m_openedText = lines.join(u'\n');
    m_opened = list.value;
    m_text->setPlainText(m_openedText);
    m_status->setText(u"%1: %2 eşya okundu."_s.arg(QFileInfo(path).fileName()).arg(list.value.items.size()) +
                      (list.failure ? u' ' + failurePlace(*list.failure) : QString()));
    return true;
}

void ListedenOner::suggestAll() {
    // Only one run at a time; a click while the worker runs is ignored.
    if (m_worker)
        return;
    const QString text = m_text->toPlainText();
    // Each run gets fresh holders. The worker writes into them, and the interface reads them only
    // in the finished handler, except m_done, which is atomic.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_done = std::make_shared<std::atomic<int>>(0);
    // A pointer to the pointer, so an index built on the worker can be handed back.
    auto index = std::make_shared<std::shared_ptr<const suggest::SuggestIndex>>(m_index);
    auto list = std::make_shared<suggest::BatchList>();
    auto answers = std::make_shared<std::vector<Answered>>();
    const suggest::Sources sources = m_sources;
    const QString dataRoot = m_context.dataRoot;
    // Cells copied from a spreadsheet come tab-separated: the first column is the item.
    const bool csv = text.contains(u'\t');
    // An unchanged box reuses the parsed file, keeping its line numbers, header line and skipped
    // lines. Any edit makes the worker reparse the text.
    const std::optional<suggest::BatchList> opened = text == m_openedText ? m_opened : std::nullopt;
    auto cancel = m_cancel;
    auto done = m_done;
    m_status->setText(u"Öneriliyor..."_s);
    m_worker = QThread::create([=] {
        if (!*index) {
            auto built = std::make_shared<suggest::SuggestIndex>(
                suggest::SuggestIndex::open(sources, suggest::suggestCacheFolder()));
            // The decisions are read as part of the build, and whatever was read is used even when
            // the read failed.
            built->setDecisions(suggest::readDecisions(dataRoot).value);
            *index = std::move(built);
        }
        *list = opened ? *opened : suggest::batchListOfText(text, csv, **index);
        for (const suggest::BatchItem& item : list->items) {
            // A cancelled run stops before the next item, keeping the answers made so far.
            if (cancel->load())
                return;
            answers->push_back(
                {item, (*index)->suggest(item.text, {suggest::Level::Position, kPerItem, {}})});
            done->fetch_add(1);
        }
    });
    auto* progress = new QTimer(this);
    progress->setInterval(100);
    // Every 100 ms the status shows how many items are done, read from the atomic counter.
    connect(progress, &QTimer::timeout, this,
            [this] { m_status->setText(u"Öneriliyor... %1 eşya"_s.arg(m_done ? m_done->load() : 0)); });
    progress->start();
    connect(m_worker, &QThread::finished, m_worker, &QObject::deleteLater);
    // This runs on the interface thread. It clears m_worker, so a new run can start, and keeps the
    // index, so later runs and openFile reuse it.
    connect(m_worker, &QThread::finished, this, [this, progress, index, list, answers] {
        progress->deleteLater();
        m_worker = nullptr;
        m_index = *index;
        m_answers = std::move(*answers);
        showAnswers(*list, m_answers);
    });
    m_worker->start();
}

void ListedenOner::showAnswers(const suggest::BatchList& list, const std::vector<Answered>& answers) {
    // Repaints are held off while rows are built, and the rows are added in one call.
    m_results->setUpdatesEnabled(false);
    m_results->clear();
    QList<QTreeWidgetItem*> rows;
    int strong = 0, none = 0;
    auto fill = [](QTreeWidgetItem* row, const suggest::Suggestion& s) {
        row->setText(CodeColumn, s.code);
        row->setText(WordingColumn, s.wording);
        row->setToolTip(WordingColumn, s.evidence);
        row->setData(CodeColumn, TargetRole, s.code);
        showConfidence(row, ConfidenceColumn, s.confidence);
    };
    for (const Answered& a : answers) {
        auto* row = new QTreeWidgetItem;
        row->setText(LineColumn, QString::number(a.item.line));
        row->setText(TextColumn, a.item.text);
        row->setToolTip(TextColumn, a.item.text);
        if (a.found.empty()) {
            row->setText(WordingColumn, u"Uygun GTİP bulunamadı."_s);
            ++none;
        } else {
            fill(row, a.found.front());
            // Only first suggestions are counted. For instance, firsts of strong, medium and none
            // across three items give "3 eşya: 1 güçlü, 1 bulunamadı.".
            strong += a.found.front().confidence == suggest::Confidence::Strong;
            for (size_t i = 1; i < a.found.size(); ++i) {
                auto* other = new QTreeWidgetItem(row);
                // Child i is the (i+1)th suggestion, so the first child reads "2. öneri".
                other->setText(TextColumn, u"%1. öneri"_s.arg(i + 1));
                fill(other, a.found[i]);
            }
        }
        rows << row;
    }
    m_results->addTopLevelItems(rows);
    m_results->setUpdatesEnabled(true);
    if (m_results->topLevelItemCount() > 0)
        m_results->setCurrentItem(m_results->topLevelItem(0));
    QString status = u"%1 eşya: %2 güçlü, %3 bulunamadı."_s.arg(answers.size()).arg(strong).arg(none);
    // headerLine is 0 when no header line was found.
    if (list.headerLine > 0)
        status += u" Satır %1 başlık sayıldı."_s.arg(list.headerLine);
    for (const suggest::SkippedLine& s : list.skipped)
        status += u" Satır %1: %2."_s.arg(s.line).arg(s.why);
    m_status->setText(status);
    m_export->setEnabled(!answers.empty());
    emit resultsShown();
}

void ListedenOner::openCode(QTreeWidgetItem* item) {
    if (!item)
        return;
    // Rows without a suggestion have no TargetRole value, so nothing opens for them.
    const QString code = item->data(CodeColumn, TargetRole).toString();
    if (!code.isEmpty())
        m_shell.tarifeAc(QString(code).remove(u'.'), QString::number(m_sources.period), 2);
}

void ListedenOner::exportResults() {
    // Exports the answers of the last finished run, even if the text box has changed since.
    suggest::BatchWorkbook book(kPerItem);
    for (const Answered& a : m_answers)
        book.add(a.item, a.found);
    const OpenResult opened = saveAndOpenWorkbook(m_context, book.workbook(), u"GTİP önerileri"_s);
    if (opened.status == OpenResult::Status::Failed)
        m_context.dialogs->message(u"Hata #%1: %2"_s.arg(opened.errorNumber).arg(opened.description),
                                   MessageIcon::Error, u"Listeden Öner"_s);
}

bool ListedenOner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_results && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Enter with no modifier is taken; modified Enter goes on to the tree.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            openCode(m_results->currentItem());
            // Returning true consumes the key, so the tree does not handle it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velora
