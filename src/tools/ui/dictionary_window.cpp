/*
 * A window that searches the terms dictionary as the user types. Each edit of the search box
 * restarts a countdown on a 100 ms timer; after five quiet ticks, AramaYap asks searchDictionary
 * for matching entries, fills the three-column list and shows the first one. Each list item keeps
 * the Turkish term, the English term and the full meaning under custom roles, so showEntry fills
 * the equivalent and meaning boxes from the item alone, taking the other language's term. An event
 * filter on most controls sends the list-moving keys to moveSelection, so the list can be walked
 * while typing. The language buttons and the loose-matching box switch the search mode and search
 * again.
 */
#include "tools/ui/dictionary_window.h"

#include "shell/ui/list_helpers.h"
#include "widgets/flat_button.h"
#include "widgets/loose_box.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

namespace {

// Five ticks of 100 ms: the search runs about half a second after the last change.
constexpr int kTicks = 5;
constexpr int kTickMs = 100;
// Roles above Qt::UserRole keep these values apart from the items' display text.
constexpr int kMeaningRole = Qt::UserRole + 1;
constexpr int kTurkishRole = Qt::UserRole + 2;
constexpr int kEnglishRole = Qt::UserRole + 3;

// The caption names the other language, because the equivalent box shows the term in the language
// not chosen.
const QString kTurkishCaption = QStringLiteral("İngilizce Karşılığı :");
const QString kEnglishCaption = QStringLiteral("Türkçe Karşılığı :");

QAbstractButton* languageButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new FlatButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    button->setCheckable(true);
    // Both buttons share the frame, so auto-exclusivity makes them act as a radio pair.
    button->setAutoExclusive(true);
    return button;
}

// The keys the event filter takes over; every other key reaches the control as usual.
bool isSelectionKey(int key) {
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        return true;
    default:
        return false;
    }
}

} // namespace

Dictionary::Dictionary(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setWindowTitle(QStringLiteral("Teknik Terimler Sözlüğü"));
    // Closing this window does not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);

    m_turkish = languageButton(QStringLiteral("PTurkce"), QStringLiteral("Türkçe"), frame);
    m_english = languageButton(QStringLiteral("PEnglish"), QStringLiteral("İngilizce"), frame);
    m_english->setChecked(true);

    m_search = new QLineEdit(frame);
    m_search->setObjectName(QStringLiteral("Text1"));
    auto* searchLabel = new QLabel(QStringLiteral("Kelime, Terim veya Kavram :"), frame);
    searchLabel->setBuddy(m_search);
    m_search->setAccessibleName(searchLabel->text());
    m_loose = makeLooseBox(frame);
    // Loose matching applies only in Turkish mode, and setLanguage enables the box there.
    m_loose->setEnabled(false); // the English mode is the initial one

    m_list = new QTreeWidget(frame);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(QStringLiteral("Liste"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Terim"), QStringLiteral("Karşılığı"), QStringLiteral("Anlamı")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setColumnWidth(0, 220);
    m_list->setColumnWidth(1, 220);
    keepColumnsReadable(m_list);

    m_equivalentLabel = new QLabel(kEnglishCaption, frame);
    m_equivalentLabel->setObjectName(QStringLiteral("Label3"));
    m_equivalent = new QLineEdit(frame);
    m_equivalent->setObjectName(QStringLiteral("Text3"));
    m_equivalent->setReadOnly(true);
    m_equivalentLabel->setBuddy(m_equivalent);
    m_equivalent->setAccessibleName(m_equivalentLabel->text());

    auto* meaningLabel = new QLabel(QStringLiteral("Anlamı :"), frame);
    meaningLabel->setObjectName(QStringLiteral("Label1"));
    m_meaning = new QPlainTextEdit(frame);
    m_meaning->setObjectName(QStringLiteral("Text2"));
    m_meaning->setReadOnly(true);
    m_meaning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the read-only meaning box instead of being typed into it.
    m_meaning->setTabChangesFocus(true);
    meaningLabel->setBuddy(m_meaning);
    m_meaning->setAccessibleName(meaningLabel->text());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; restartDelay starts the timer.
    m_timer->setInterval(kTickMs);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_turkish);
    buttons->addWidget(m_english);
    buttons->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(searchLabel);
    left->addWidget(m_search);
    left->addWidget(m_loose);
    left->addWidget(m_list, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_equivalentLabel);
    right->addWidget(m_equivalent);
    right->addWidget(meaningLabel);
    right->addWidget(m_meaning, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* inner = new QVBoxLayout(frame);
    inner->addLayout(buttons);
    inner->addLayout(columns, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addWidget(frame);

    setTabOrder(m_search, m_loose);
    setTabOrder(m_loose, m_list);
    setTabOrder(m_list, m_equivalent);
    setTabOrder(m_equivalent, m_meaning);
    setTabOrder(m_meaning, m_turkish);
    setTabOrder(m_turkish, m_english);

    // The keys that move the selection work from every control but the meaning box.
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_search, m_loose, m_list, m_equivalent, m_turkish, m_english})
        w->installEventFilter(this);

    // Every text change restarts the countdown, so the search runs once typing pauses.
    connect(m_search, &QLineEdit::textChanged, this, &Dictionary::restartDelay);
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        // Return searches at once and stops any pending countdown, so the search does not run a
        // second time.
        m_timer->stop();
        AramaYap();
    });
    connect(m_timer, &QTimer::timeout, this, &Dictionary::searchTick);
    // The list follows the box at once.
    connect(m_loose, &QAbstractButton::toggled, this, [this] {
        m_timer->stop();
        AramaYap();
    });
    // These connect to clicked, not toggled, because the setChecked calls inside setLanguage do
    // not emit clicked and so do not loop back.
    connect(m_turkish, &QAbstractButton::clicked, this, [this] { setLanguage(DictionaryLanguage::Turkish); });
    connect(m_english, &QAbstractButton::clicked, this, [this] { setLanguage(DictionaryLanguage::English); });
    // Clearing the list sends a null current item; showEntry ignores it.
    connect(m_list, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { showEntry(current); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { showEntry(item); });

    resize(760, 520);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The main window focuses the window it shows: typing then goes to the search box.
    setFocusProxy(m_search);
    m_search->setFocus();
}

void Dictionary::restartDelay() {
    // Each change resets the count to five and starts the timer; start also restarts a timer that
    // is already running.
    m_countdown = kTicks;
    m_timer->start();
}

void Dictionary::searchTick() {
    // Ticks one to four only count down; the fifth stops the timer and searches.
    if (--m_countdown > 0)
        return;
    m_timer->stop();
    AramaYap();
}

void Dictionary::setLanguage(DictionaryLanguage language) {
    m_language = language;
    const bool turkish = language == DictionaryLanguage::Turkish;
    // Both buttons are set so that a call from code looks the same as a click.
    m_turkish->setChecked(turkish);
    m_english->setChecked(!turkish);
    m_equivalentLabel->setText(turkish ? kTurkishCaption : kEnglishCaption);
    m_loose->setEnabled(turkish);
    m_equivalent->setAccessibleName(m_equivalentLabel->text());
    m_search->setFocus();
    // The new language's search waits for the usual delay rather than running at once.
    restartDelay();
}

void Dictionary::AramaYap() {
    // Clearing first means a failed or empty search never leaves old entries listed.
    m_list->clear();
    // A checked box is ignored in English mode, where the box is disabled but keeps its state.
    const bool loose = m_language == DictionaryLanguage::Turkish && m_loose->isChecked();
    const Result<std::vector<DictionaryEntry>> found = searchDictionary(
        m_context.dataRoot, m_language, m_search->text(), loose ? Folding::Loose : Folding::Turkish);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(found.value.size()));
    // Whatever entries the result holds are listed, even when a failure is reported below.
    for (const DictionaryEntry& e : found.value) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, e.term(m_language));
        item->setText(1, e.equivalent(m_language));
        // CRLF breaks are flattened to spaces for the one-line column; the role keeps the original
        // text for the meaning box.
        item->setText(2, QString(e.meaning).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
        item->setData(0, kTurkishRole, e.turkish);
        item->setData(0, kEnglishRole, e.english);
        item->setData(0, kMeaningRole, e.meaning);
        items << item;
    }
    m_list->addTopLevelItems(items);
    // The error message is shown only when a dialog service exists in the context.
    if (found.failure && m_context.dialogs)
        m_context.dialogs->message(dictionaryFailureText(*found.failure), MessageIcon::Error,
                                   dictionaryFailureTitle(*found.failure));
    if (m_list->topLevelItemCount() == 0) {
        m_equivalent->clear();
        m_meaning->clear();
        return;
    }
    QTreeWidgetItem* first = m_list->topLevelItem(0);
    m_list->setCurrentItem(first);
    // showEntry gives the same result however often it runs, so running it here and through
    // currentItemChanged shows the same entry.
    showEntry(first);
}

void Dictionary::showEntry(QTreeWidgetItem* item) {
    if (!item)
        return;
    const bool turkish = m_language == DictionaryLanguage::Turkish;
    // Turkish mode shows the English term, and English mode the Turkish one.
    m_equivalent->setText(item->data(0, turkish ? kEnglishRole : kTurkishRole).toString());
    // Puts the caret at the start, so a long equivalent shows its beginning.
    m_equivalent->setCursorPosition(0);
    m_meaning->setPlainText(item->data(0, kMeaningRole).toString());
}

int Dictionary::pageSize() const {
    // Uses the first row's height, or the font height when the list is empty.
    const int rowHeight = m_list->topLevelItemCount() > 0
                              ? m_list->visualItemRect(m_list->topLevelItem(0)).height()
                              : m_list->fontMetrics().height();
    // Example: a 400-pixel viewport with 20-pixel rows holds 20 rows, so a page moves 18 and keeps
    // two rows in view.
    const int whole = rowHeight > 0 ? m_list->viewport()->height() / rowHeight : 0;
    // A list too short for a page still moves by one entry.
    return std::max(1, whole - 2);
}

void Dictionary::moveSelection(int key) {
    const int count = m_list->topLevelItemCount();
    if (count == 0)
        return;
    QTreeWidgetItem* current = m_list->currentItem();
    // With no current item, the position is 0: Down goes to 1, and Up gives -1, which the range
    // check drops.
    const int position = current ? m_list->indexOfTopLevelItem(current) + 1 : 0; // 1-based, 0 = none
    int next = position;
    switch (key) {
    case Qt::Key_Down:
        next = position + 1;
        break;
    case Qt::Key_Up:
        next = position - 1;
        break;
    case Qt::Key_Home:
        next = 1;
        break;
    case Qt::Key_End:
        next = count;
        break;
    case Qt::Key_PageDown:
        // Page moves stop at the ends. At position 15 of 20 with a page of 18, PageDown goes to
        // 20.
        next = std::min(position + pageSize(), count);
        break;
    case Qt::Key_PageUp:
        next = std::max(position - pageSize(), 1);
        break;
    default:
        return;
    }
    // Up on the first entry gives 0, and Down on the last gives count + 1; neither moves anything.
    if (next < 1 || next > count)
        return; // beyond either end: unchanged
    QTreeWidgetItem* item = m_list->topLevelItem(next - 1);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    showEntry(item);
}

bool Dictionary::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is ignored so the number pad's arrows work. With Shift, Ctrl or Alt,
        // the key goes to the control instead, so Shift+Home still selects text in the search box.
        if (isSelectionKey(key->key()) && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            moveSelection(key->key());
            // The event is consumed, so the search box's caret does not also move.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velora
