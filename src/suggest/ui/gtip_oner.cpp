/*
 * Window that suggests GTİP codes while the user types a description of the goods. Edits restart a
 * single-shot timer, and changing the period calls startWork at once. startWork runs at most one
 * worker thread. The worker builds or copies the index and computes the suggestion tree. Its
 * finished handler runs on the window's thread: it stores the index, shows the tree and starts
 * again if a request came in meanwhile. Each row stores its kind and target in item roles, which
 * openRow and keepDecision read back to open the tariff or the BTB and to record the user's
 * decision against the phrase that was shown.
 */
#include "suggest/ui/gtip_oner.h"

#include "suggest/suggest_decisions.h"
#include "suggest/ui/kararlarim.h"
#include "suggest/ui/listeden_oner.h"
#include "suggest/ui/suggest_look.h"

#include "btb/btb_records.h"
#include "core/failure_place.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "shell/ui/list_helpers.h"
#include "shell/ui/tool_windows.h"
#include "tariff/tariff_files.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

namespace {

using namespace Qt::Literals::StringLiterals;
using suggest::SuggestNode;

constexpr const char* kHistoryFile = "gtiponer.log";
// Milliseconds of typing silence before a search starts.
constexpr int kDefaultDebounce = 150;

// Paints the rich text of HtmlRole (the matched words marked) in place of the plain text.
class HtmlDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // When the item has no HTML, normal painting is used. Otherwise the style draws the background
    // and selection with the text cleared, and then the HTML is laid out in a QTextDocument,
    // vertically centred in the text rectangle and clipped to it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString html = index.data(GtipOner::HtmlRole).toString();
        if (html.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // Without clearing, the style would also draw the plain text under the marked-up text.
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        const QRect textRect =
            style ? style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget) : opt.rect;
        QTextDocument doc;
        doc.setDefaultFont(opt.font);
        doc.setDocumentMargin(0);
        doc.setHtml(html);
        // A width of -1 stops wrapping, so the row stays one line at its natural width; the clip
        // cuts off what does not fit.
        doc.setTextWidth(-1);
        painter->save();
        painter->setClipRect(textRect);
        // Example: a 20-pixel text rectangle and a 16-pixel document put the text 2 pixels below
        // the rectangle's top.
        const qreal top = textRect.top() + (textRect.height() - doc.size().height()) / 2;
        painter->translate(textRect.left(), top);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = opt.palette;
        const bool selected = opt.state & QStyle::State_Selected;
        // Selected rows take the highlighted-text colour of the active or inactive group, so the
        // text stays readable on the selection colour.
        context.palette.setColor(
            QPalette::Text,
            opt.palette.color(opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive,
                              selected ? QPalette::HighlightedText : QPalette::Text));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }
};

// Names that a screen reader speaks before a row's code.
QString kindName(SuggestNode::Kind kind) {
    switch (kind) {
    case SuggestNode::Kind::Heading:
        return u"Pozisyon"_s;
    case SuggestNode::Kind::Subheading:
        return u"Alt pozisyon"_s;
    case SuggestNode::Kind::Position:
        return u"GTİP"_s;
    case SuggestNode::Kind::Precedents:
        return u"Emsaller"_s;
    case SuggestNode::Kind::Ruling:
        return u"BTB"_s;
    }
    return {};
}

// Builds the item and, recursively, its whole subtree, with each child owned by its parent item.
// Only code rows get a score and a confidence. The kind and target stored on the code column are
// what openRow and keepDecision read back.
QTreeWidgetItem* itemOf(const SuggestNode& node) {
    auto* item = new QTreeWidgetItem;
    item->setText(GtipOner::CodeColumn, node.code);
    item->setText(GtipOner::WordingColumn, node.wording);
    item->setData(GtipOner::WordingColumn, GtipOner::HtmlRole, node.wordingHtml);
    const bool code = node.kind == SuggestNode::Kind::Heading || node.kind == SuggestNode::Kind::Subheading ||
                      node.kind == SuggestNode::Kind::Position;
    if (code) {
        item->setText(GtipOner::ScoreColumn, QString::number(node.score, 'f', 3));
        showConfidence(item, GtipOner::ConfidenceColumn, node.confidence);
    }
    item->setText(GtipOner::WhyColumn, node.why);
    item->setData(GtipOner::WhyColumn, GtipOner::HtmlRole, node.whyHtml);
    item->setData(GtipOner::CodeColumn, GtipOner::KindRole, static_cast<int>(node.kind));
    item->setData(GtipOner::CodeColumn, GtipOner::TargetRole, node.target);
    // Screen readers hear what the row is, not only its code.
    item->setData(GtipOner::CodeColumn, Qt::AccessibleTextRole, kindName(node.kind) + u' ' + node.code);
    item->setToolTip(GtipOner::WordingColumn, node.wording);
    item->setToolTip(GtipOner::WhyColumn, node.why);
    if (node.kind == SuggestNode::Kind::Ruling && !node.inForce)
        for (int c = 0; c <= GtipOner::WhyColumn; ++c)
            item->setForeground(c, QColor(Qt::gray));
    for (const SuggestNode& child : node.children)
        item->addChild(itemOf(child));
    return item;
}

} // namespace

GtipOner::GtipOner(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell) {
    setObjectName(u"GtipOner"_s);
    setWindowTitle(u"GTİP Öner"_s);
    buildControls();
    load_search_history(m_phrase, QString::fromLatin1(kHistoryFile), m_context.dataRoot);
    // The history is loaded into the list, but the box starts with an empty edit text.
    m_phrase->setCurrentIndex(-1);
    m_phrase->setEditText(QString());
    resize(900, 560);
    // The first run builds the index with an empty phrase, so the status line shows the record
    // counts.
    startWork();
}

GtipOner::~GtipOner() {
    // The worker holds no pointer to the window; it is only waited for so that it does not
    // outlive the program.
    if (m_worker)
        m_worker->wait();
}

void GtipOner::buildControls() {
    auto* phraseLabel = new QLabel(u"Eşyanın &tanımı:"_s, this);
    m_phrase = new QComboBox(this);
    m_phrase->setObjectName(u"Ifade"_s);
    m_phrase->setEditable(true);
    // Enter does not add phrases to the list; history is written only through recordPhrase.
    m_phrase->setInsertPolicy(QComboBox::NoInsert);
    m_phrase->setMinimumContentsLength(40);
    m_phrase->setAccessibleName(u"Eşyanın tanımı"_s);
    m_phrase->setAccessibleDescription(
        u"Yazdıkça uygun GTİP'ler aşağıda listelenir; aşağı ok ile listeye geçilir."_s);
    m_phrase->lineEdit()->setPlaceholderText(u"Örn. dizüstü bilgisayar"_s);
    // The filter is installed on the line edit as well, because key presses go to it while the
    // user types.
    m_phrase->installEventFilter(this);
    m_phrase->lineEdit()->installEventFilter(this);
    phraseLabel->setBuddy(m_phrase);

    auto* periodLabel = new QLabel(u"&Dönem:"_s, this);
    m_period = new QComboBox(this);
    m_period->setObjectName(u"Donem"_s);
    m_period->addItems(tariff::periodYears(m_context.clock->now().date()));
    m_period->setAccessibleName(u"Dönem"_s);
    periodLabel->setBuddy(m_period);

    m_results = new QTreeWidget(this);
    m_results->setObjectName(u"Sonuclar"_s);
    m_results->setAccessibleName(u"Önerilen GTİP'ler"_s);
    m_results->setAccessibleDescription(
        u"Pozisyon, alt pozisyon ve GTİP satırları; Enter tarifeyi, BTB satırında BTB'yi açar."_s);
    m_results->setColumnCount(5);
    m_results->setHeaderLabels({u"GTİP"_s, u"Tanım"_s, u"Güven"_s, u"Puan"_s, u"Neden"_s});
    m_results->setItemDelegate(new HtmlDelegate(m_results));
    m_results->setUniformRowHeights(true);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setAllColumnsShowFocus(true);
    m_results->header()->setStretchLastSection(true);
    // The starting width fits a full position code; showTree widens the column again after each
    // fill.
    m_results->setColumnWidth(CodeColumn, codeColumnWidth());
    m_results->setColumnWidth(WordingColumn, 330);
    // Wide enough for the longest confidence word plus padding.
    m_results->setColumnWidth(ConfidenceColumn,
                              m_results->fontMetrics().horizontalAdvance(u"  güçlü  "_s) + 12);
    m_results->setColumnWidth(ScoreColumn, 60);
    keepColumnsReadable(m_results, {CodeColumn});
    m_results->installEventFilter(this);
    connect(m_results, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openRow(item); });

    m_status = new QLabel(this);
    m_status->setObjectName(u"Durum"_s);
    m_status->setAccessibleName(u"Durum"_s);

    m_warning = new QLabel(this);
    m_warning->setObjectName(u"Uyari"_s);
    m_warning->setAccessibleName(u"Uyarı"_s);
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(u"QLabel { color: #8a1c1c; }"_s);
    m_warning->hide();

    m_choose = new QPushButton(u"Bu kodu &seçtim"_s, this);
    m_choose->setObjectName(u"KoduSectim"_s);
    m_choose->setAccessibleName(u"Bu kodu seçtim"_s);
    m_choose->setAccessibleDescription(
        u"Seçili GTİP bu tanım için kararlarınıza eklenir ve emsal olarak sayılır."_s);
    connect(m_choose, &QPushButton::clicked, this, [this] { chooseCurrentCode(); });
    auto* decisions = new QPushButton(u"&Kararlarım"_s, this);
    decisions->setObjectName(u"Kararlarim"_s);
    decisions->setAccessibleName(u"Kararlarım"_s);
    connect(decisions, &QPushButton::clicked, this, [this] { openDecisions(); });
    auto* list = new QPushButton(u"&Listeden Öner"_s, this);
    list->setObjectName(u"ListedenOner"_s);
    list->setAccessibleName(u"Listeden Öner"_s);
    connect(list, &QPushButton::clicked, this, [this] { openList(); });

    auto* top = new QHBoxLayout;
    top->addWidget(phraseLabel);
    top->addWidget(m_phrase, 1);
    top->addWidget(periodLabel);
    top->addWidget(m_period);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_choose);
    buttons->addWidget(decisions);
    buttons->addWidget(list);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_warning);
    layout->addWidget(m_results, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    setTabOrder(m_phrase, m_period);
    setTabOrder(m_period, m_results);
    setTabOrder(m_results, m_choose);
    setTabOrder(m_choose, decisions);
    setTabOrder(decisions, list);

    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(kDefaultDebounce);
    connect(m_debounce, &QTimer::timeout, this, &GtipOner::startWork);
    // Each keystroke restarts the timer, so a search starts only once typing has paused for the
    // whole interval.
    connect(m_phrase, &QComboBox::editTextChanged, this, [this] { m_debounce->start(); });
    // A new period rebuilds the index, so it is not debounced.
    connect(m_period, &QComboBox::currentIndexChanged, this, [this] { startWork(); });
}

void GtipOner::setDebounceInterval(int milliseconds) {
    m_debounce->setInterval(milliseconds);
}

// Stopping the timer keeps a pending timeout from asking the same phrase a second time.
void GtipOner::suggestNow() {
    m_debounce->stop();
    startWork();
}

QString GtipOner::statusText() const {
    return m_status->text();
}

QString GtipOner::warningText() const {
    // A hidden warning reads as empty even if the label still holds old text.
    return m_warning->isHidden() ? QString() : m_warning->text();
}

int GtipOner::codeColumnWidth() const {
    // A position sits two levels deep; its code has sixteen characters.
    return m_results->fontMetrics().horizontalAdvance(u"8888.88.88.88.88"_s) + 3 * m_results->indentation() +
           24;
}

int GtipOner::period() const {
    return tariff::periodYear(m_period->currentText());
}

// One worker at a time: it rebuilds the index when there is none, when the period changed or
// when a file it was built from changed (an update), then asks the phrase. What changes while
// it runs is asked again when it ends.
void GtipOner::startWork() {
    // A request that arrives while a worker runs only sets the flag. However many requests arrive,
    // they collapse into one new run, which the finished handler starts with the state current at
    // that moment.
    if (m_worker) {
        m_again = true;
        return;
    }
    m_again = false;
    suggest::Sources sources;
    sources.dataRoot = m_context.dataRoot;
    sources.period = period();
    sources.today = m_context.clock->now().date();
    const QString dataDate = m_shell.installedUpdateDate().trimmed();
    // The update date is passed only when it parses as a date; otherwise sources keeps its
    // default.
    if (btb::parseDate(QStringView(dataDate)))
        sources.dataDate = dataDate;
    std::shared_ptr<const suggest::SuggestIndex> index = m_index;
    // Stamping the files is a few stat calls; loading or building runs on the worker.
    const bool rebuild = !index || index->sources().period != sources.period || !index->isCurrent();
    if (rebuild)
        m_status->setText(u"Dizin hazırlanıyor..."_s);
    // A change of decisions alone does not rebuild. The worker makes a new index from the current
    // one, so an index that was already handed out is left as it was.
    const bool retake = rebuild || m_decisionsChanged;
    m_decisionsChanged = false;
    const QString phrase = m_phrase->currentText();
    const QString cacheFolder = suggest::suggestCacheFolder();

    // A pointer to a pointer lets the worker hand a new index back, and the finished handler reads
    // it only after the thread has ended.
    auto built = std::make_shared<std::shared_ptr<const suggest::SuggestIndex>>(index);
    auto tree = std::make_shared<suggest::SuggestTree>();
    // The lambda captures only values, never the window.
    QThread* worker = QThread::create([built, tree, sources, rebuild, retake, phrase, cacheFolder] {
        if (retake) {
            // The user's decisions go with the index; a new set of them takes a copy of it.
            auto next = std::make_shared<suggest::SuggestIndex>(
                rebuild ? suggest::SuggestIndex::open(sources, cacheFolder) : **built);
            next->setDecisions(suggest::readDecisions(sources.dataRoot).value);
            *built = std::move(next);
        }
        // An empty phrase leaves the tree empty, so showTree shows the ready status.
        if (!phrase.trimmed().isEmpty())
            *tree = suggest::suggestTree(**built, phrase);
    });
    m_worker = worker;
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Connected with the window as context, so this handler runs on the window's thread after the
    // worker thread has finished.
    connect(worker, &QThread::finished, this, [this, built, tree, rebuild, phrase] {
        m_worker = nullptr;
        m_index = *built;
        // The failure text and indexReady change only when the index was rebuilt, and only the
        // first failure is shown.
        if (rebuild) {
            m_failure.clear();
            if (!m_index->failures().empty()) {
                const Failure& f = m_index->failures().front();
                m_failure = u"Hata #%1: %2 (%3)"_s.arg(f.number).arg(f.file, f.description);
            }
            emit indexReady();
        }
        showTree(*tree, phrase);
        // m_worker is cleared first, so this call starts a new worker instead of setting the flag
        // again.
        if (m_again)
            startWork();
    });
    worker->start();
}

void GtipOner::showTree(const suggest::SuggestTree& tree, const QString& phrase) {
    // keepDecision saves against this phrase, so a decision belongs to the phrase that produced
    // the shown codes even if the box has changed since.
    m_shownPhrase = phrase;
    m_results->setUpdatesEnabled(false);
    m_results->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(tree.nodes.size()));
    for (const SuggestNode& node : tree.nodes)
        items << itemOf(node);
    m_results->addTopLevelItems(items);
    // Depth 1 opens headings and subheadings, so positions are visible while their BTB rows stay
    // closed.
    m_results->expandToDepth(1);
    // The whole code stays readable at the depth of a position.
    m_results->resizeColumnToContents(CodeColumn);
    // Fitting the contents may shrink the column, so it is held at least wide enough for a
    // position code.
    m_results->setColumnWidth(CodeColumn, std::max(m_results->columnWidth(CodeColumn), codeColumnWidth()));
    m_results->setUpdatesEnabled(true);

    // The words nothing knows: named above the list; a head noun among them makes every code weak.
    QString warning;
    if (!phrase.trimmed().isEmpty() && !tree.check.unmatched.isEmpty()) {
        // An unknown head noun puts the sentence about unreliable codes before the list of
        // unmatched words.
        if (tree.check.headUnmatched)
            warning =
                u"Eşyanın adı \"%1\" hiçbir tarife tanımında, BTB kararında ya da eşya fihristinde "
                u"geçmiyor; aşağıdaki kodlar yalnızca diğer kelimelere dayanır ve güvenilir değildir. "_s.arg(
                    tree.check.head);
        warning += u"eşleşmeyen: "_s + tree.check.unmatched.join(u", "_s);
    }
    m_warning->setText(warning);
    m_warning->setVisible(!warning.isEmpty());

    QString status;
    // The checks run in order: no positions for the period, then an empty phrase, then no results,
    // then the count.
    if (m_index && m_index->positionCount() == 0)
        status = u"%1 dönemine ait tarife pozisyonu bulunamadı."_s.arg(period());
    else if (phrase.trimmed().isEmpty())
        status = u"%1 pozisyon, %2 BTB, %3 eşya fihristi kaydı hazır. Eşyanın tanımını yazınız."_s
                     .arg(m_index ? m_index->positionCount() : 0)
                     .arg(m_index ? m_index->rulingCount() : 0)
                     .arg(m_index ? m_index->goodsCount() : 0);
    else if (tree.nodes.empty())
        status = u"Uygun GTİP bulunamadı."_s;
    else
        status = u"%1 pozisyon önerildi."_s.arg(tree.nodes.size());
    if (!m_failure.isEmpty())
        status += u' ' + m_failure;
    m_status->setText(status);
    emit resultsShown();
}

void GtipOner::recordPhrase() {
    const QString phrase = m_phrase->currentText();
    if (phrase.trimmed().isEmpty())
        return;
    // Blocking signals stops the history change from restarting the debounce. The edit text is
    // then set back to the phrase so it stays shown.
    const QSignalBlocker block(m_phrase);
    save_search_history(m_phrase, QString::fromLatin1(kHistoryFile), phrase, m_context.dataRoot);
    m_phrase->setEditText(phrase);
}

// Precedents and Ruling rows open the BTB at their target. A code row first records a decision
// without a dialog and then opens the tariff. Rows without a target do nothing.
void GtipOner::openRow(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString target = item->data(CodeColumn, TargetRole).toString();
    if (target.isEmpty())
        return;
    recordPhrase();
    const auto kind = static_cast<SuggestNode::Kind>(item->data(CodeColumn, KindRole).toInt());
    if (kind == SuggestNode::Kind::Ruling || kind == SuggestNode::Kind::Precedents) {
        m_shell.btbAc(target, QString());
        return;
    }
    // A code opened from the suggestions is the user's choice for the phrase; a decisions file
    // that refuses it is told in the status line, the tariff opens all the same.
    keepDecision(item, false);
    m_shell.tarifeAc(target, QString::number(period()), 2);
}

bool GtipOner::chooseCurrentCode() {
    return keepDecision(m_results->currentItem(), true);
}

// Only heading, subheading and position rows are recorded, under their displayed code. A failure
// always goes to the status line, and to a dialog only when tellFailure is set. A success only
// sets m_decisionsChanged, so the new decision reaches the index on the next search.
bool GtipOner::keepDecision(QTreeWidgetItem* item, bool tellFailure) {
    const QString phrase = m_shownPhrase.trimmed();
    if (!item || phrase.isEmpty())
        return false;
    const auto kind = static_cast<SuggestNode::Kind>(item->data(CodeColumn, KindRole).toInt());
    if (kind != SuggestNode::Kind::Heading && kind != SuggestNode::Kind::Subheading &&
        kind != SuggestNode::Kind::Position)
        return false;
    const QString code = item->text(CodeColumn);
    const Result<bool> added = suggest::addDecision(m_context.dataRoot, phrase, code, m_context.clock->now());
    if (added.failure) {
        const QString text = u"Karar kaydedilemedi. "_s + failurePlace(*added.failure);
        if (tellFailure)
            m_context.dialogs->message(u"Karar kaydedilemedi.\r\n"_s + failurePlace(*added.failure),
                                       MessageIcon::Error, u"Kararlarım"_s);
        m_status->setText(text);
        return false;
    }
    m_status->setText(u"%1 kararlarınıza eklendi: %2"_s.arg(code, phrase));
    m_decisionsChanged = true;
    return true;
}

void GtipOner::openDecisions() {
    auto* dialog = new Kararlarim(m_context, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A change made in the dialog applies at once: the next run copies the index with the
    // decisions read again.
    connect(dialog, &Kararlarim::decisionsChanged, this, [this] {
        m_decisionsChanged = true;
        startWork();
    });
    dialog->show();
}

void GtipOner::openList() {
    // The list window gets the index shared pointer as it is when the button is pressed.
    auto* window = new ListedenOner(m_context, m_shell, m_index, period(), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

bool GtipOner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In the results, only a plain Enter is taken. Other keys return false so the tree handles
    // them itself.
    if (watched == m_results) {
        if (enter && key->modifiers() == Qt::NoModifier) {
            openRow(m_results->currentItem());
            return true;
        }
        return false;
    }
    if (watched == m_phrase || watched == m_phrase->lineEdit()) {
        // Enter saves the phrase and searches at once, whatever modifiers are held.
        if (enter) {
            recordPhrase();
            suggestNow();
            return true;
        }
        // Down moves into the results (Alt+Down still opens the history list).
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            m_results->topLevelItemCount() > 0) {
            m_results->setFocus(Qt::TabFocusReason);
            if (!m_results->currentItem())
                m_results->setCurrentItem(m_results->topLevelItem(0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void registerSuggestWindow(ToolWindowRegistry& tools) {
    // The window is registered under the same name as its object name.
    tools.add(u"GtipOner"_s, [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
        return new GtipOner(context, shell, parent);
    });
}

} // namespace velora
