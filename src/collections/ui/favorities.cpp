/*
 * Lists the user's favourites in a three-column tree, filtered by a source combo, a search text
 * and a repealed toggle, and lets the user open, export or remove them. Every change goes through
 * reload(), which clears the tree and rebuilds it from the favourites file. The source combo also
 * serves as a state flag: when it is empty, reload() refills it from the file. Typing restarts a
 * 20 ms timer, and its tenth tick reloads, so the search runs only after a pause. Each row keeps
 * its caption, added time and path in item roles, which choosing, opening, removing and re-showing
 * times read back.
 */
#include "collections/ui/favorities.h"

#include "collections/favourites.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "core/failure_place.h"
#include "shell/document_opener.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

namespace {
// kAll is index 0 of the source combo; reload() treats index 0, and -1 for an empty combo, as no
// source filter.
const QString kAll = QStringLiteral("(Tümü)");
// The toggle's text is its only state: while it reads kShowRepealed, repealed favourites are
// hidden. reload() and toggleRepealed() compare against this exact string.
const QString kShowRepealed = QStringLiteral("Mülgaları Göster");
const QString kHideRepealed = QStringLiteral("Mülgaları Gizle");
constexpr int kDateColumn = 2;
constexpr int kCaptionRole = Qt::UserRole;
constexpr int kAddedRole = Qt::UserRole + 1;
constexpr int kPathRole = Qt::UserRole + 2;
// With the 20 ms interval set in the constructor, 10 ticks make a 200 ms pause after the last
// keystroke before the list reloads.
constexpr int kTicksBeforeSearch = 10;
const QColor kRepealedColour(128, 128, 128);

// Builds one row with the visible title, source and date-only added text. The caption, full added
// time and path go into roles on column 0, which chooseEntry, showTimes, removeChosen and
// openChosen read back.
QTreeWidgetItem* makeEntry(const Favourite& f) {
    auto* item = new ListItem(QStringList{f.title, f.source, f.added.toString(QStringLiteral("dd.MM.yyyy"))});
    item->setData(0, kCaptionRole, f.caption);
    item->setData(0, kAddedRole, f.added);
    item->setData(0, kPathRole, f.path);
    // The date column sorts by date and time, whatever form it shows.
    item->setData(kDateColumn, kSortKeyRole, f.added.toString(QStringLiteral("yyyyMMddHHmm")));
    // Repealed favourites stay in the list when shown, but are greyed in all three columns.
    if (isRepealedFavourite(f)) {
        for (int c = 0; c < 3; ++c)
            item->setForeground(c, QBrush(kRepealedColour));
    }
    return item;
}
} // namespace

// Leaves open, export and remove disabled until reload() picks a first row, and ends with
// reload(); the source combo is still empty then, so that first reload fills it.
Favorities::Favorities(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Text1"));
    auto* searchLabel = new QLabel(QStringLiteral("Konu :"), this);
    searchLabel->setBuddy(m_search);
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("Combo1"));
    m_source->setMinimumContentsLength(24);
    auto* sourceLabel = new QLabel(QStringLiteral("Mevzuat Türü :"), this);
    sourceLabel->setBuddy(m_source);
    m_toggle = makeFlatButton(QStringLiteral("XPButton3"), kShowRepealed, this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(QStringLiteral("Liste"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels(
        {QStringLiteral("Konusu"), QStringLiteral("Mevzuat Türü"), QStringLiteral("Ekleme Tar")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setStretchLastSection(false);
    // Only the subject column stretches; source and date keep the fixed widths set below.
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->setColumnWidth(1, 220);
    m_list->setColumnWidth(2, 130);
    m_sorting = new ListSorting(m_list);

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Label1"));
    m_caption->setWordWrap(true);
    m_open = makeFlatButton(QStringLiteral("XPButton1"), QStringLiteral("Oku"), this);
    m_export = makeFlatButton(QStringLiteral("XPButton2"), QStringLiteral("Excel'e Gönder"), this);
    m_remove =
        makeFlatButton(QStringLiteral("XPButton4"), QStringLiteral("Sık Kullanılanlardan Çıkart"), this);
    m_open->setEnabled(false);
    m_export->setEnabled(false);
    m_remove->setEnabled(false);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(20);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pfavorities3"));
    // The context-menu action and the remove button share removeChosen, so both act on every
    // selected row, not just the one under the cursor.
    m_menu->addAction(QStringLiteral("Sık Kullanılanlardan Çıkart"), this, &Favorities::removeChosen);

    auto* top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(m_search, 2);
    top->addSpacing(12);
    top->addWidget(sourceLabel);
    top->addWidget(m_source, 1);
    top->addStretch(1);
    top->addWidget(m_toggle);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_caption, 1);
    bottom->addWidget(m_remove);
    bottom->addWidget(m_export);
    bottom->addWidget(m_open);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // Each keystroke zeroes the tick count and restarts the timer, so the reload waits for a 200
    // ms pause: keys at 0 ms and 150 ms reload at about 350 ms.
    connect(m_search, &QLineEdit::textChanged, this, [this] {
        m_ticks = 0;
        m_timer->start();
    });
    connect(m_timer, &QTimer::timeout, this, &Favorities::searchTick);
    // Combo changes made inside reload() and removeChosen() are under QSignalBlocker, so only the
    // user's choice reaches here and reload() never re-enters itself.
    connect(m_source, &QComboBox::currentIndexChanged, this, &Favorities::reload);
    connect(m_toggle, &QAbstractButton::clicked, this, &Favorities::toggleRepealed);
    connectEntryList(m_list, m_open, m_menu, [this](QTreeWidgetItem* item) { chooseEntry(item); });
    connect(m_sorting, &ListSorting::aboutToSort, this, &Favorities::showTimes);
    connect(m_open, &QAbstractButton::clicked, this, &Favorities::openChosen);
    connect(m_export, &QAbstractButton::clicked, this, &Favorities::exportList);
    connect(m_remove, &QAbstractButton::clicked, this, &Favorities::removeChosen);

    reload();
}

void Favorities::reload() {
    m_list->clear();
    // An empty combo marks a first fill. This happens in the constructor and after removeChosen
    // empties the combo.
    const bool firstFill = m_source->count() == 0;
    FavouriteFilter filter;
    // The filter is read before the combo is touched: on a first fill currentIndex is -1, so the
    // source filter is empty and every source is listed.
    filter.source = m_source->currentIndex() > 0 ? m_source->currentText() : QString();
    filter.searchText = m_search->text();
    // Repealed entries are included only once the button offers to hide them.
    filter.showRepealed = m_toggle->text() != kShowRepealed;
    if (firstFill) {
        const QSignalBlocker blocker(m_source);
        m_source->addItem(kAll);
    }

    std::optional<Failure> failure;
    // A missing file is not treated as an error: the user gets a hint on how to add favourites,
    // and the list stays empty, so the buttons are disabled below.
    if (!favouritesFileExists(m_context.dataRoot)) {
        m_context.dialogs->message(
            QStringLiteral("Sık kullanılanlarda bir kayıt bulunamadı.\r\nBir kayıt eklemek için herhangi bir "
                           "listede sağ tuş yardımı ile istediğiniz konuyu sık kullanılanlara "
                           "ekleyebilirsiniz."),
            MessageIcon::Information, QStringLiteral("SıkKullanılanlar Boş"));
    } else {
        const Result<std::vector<Favourite>> read = readFavourites(m_context.dataRoot);
        // The failure is kept and reported only after the list is shown; whatever entries
        // read.value holds are still listed.
        failure = read.failure;
        if (firstFill) {
            const QSignalBlocker blocker(m_source);
            // Sources are taken from all favourites, not only those matching the filter, so
            // narrowing by search text leaves every source selectable.
            m_source->addItems(distinctSources(read.value));
        }
        const FavouriteMatcher matches(filter);
        QList<QTreeWidgetItem*> entries;
        for (const Favourite& f : read.value) {
            if (matches(f))
                entries << makeEntry(f);
        }
        m_list->addTopLevelItems(entries);
        // Re-applies the ListSorting order to the freshly added rows.
        m_sorting->resort();
    }

    if (m_list->topLevelItemCount() == 0) {
        m_open->setEnabled(false);
        m_export->setEnabled(false);
        m_remove->setEnabled(false);
        m_caption->clear();
    } else {
        m_export->setEnabled(true);
        // The first row is made current and chosen, so open and remove are enabled and the caption
        // shows without a click.
        QTreeWidgetItem* first = m_list->topLevelItem(0);
        m_list->setCurrentItem(first);
        chooseEntry(first);
    }
    if (firstFill) {
        const QSignalBlocker blocker(m_source);
        // Set to (Tümü) without a signal, which would otherwise call reload() again.
        m_source->setCurrentIndex(0);
    }
    // A not-found failure is skipped, since the missing-file hint above already covers that case.
    if (failure && failure->number != ErrFileNotFound) {
        // Which record is broken, so the user can mend or remove it.
        m_context.dialogs->message(
            QStringLiteral("Dll dosyasında bozukluk tespit edildi.\r\n") + failurePlace(*failure),
            MessageIcon::Error, QStringLiteral("Hata #") + QString::number(failure->number));
    }
}

// Counts timer ticks; only the kTicksBeforeSearch-th tick stops the timer, reloads and resets the
// count for the next burst of typing.
void Favorities::searchTick() {
    ++m_ticks;
    if (m_ticks >= kTicksBeforeSearch) {
        m_timer->stop();
        m_ticks = 0;
        reload();
    }
}

void Favorities::toggleRepealed() {
    // Flips the text, which is the state reload() reads, then reloads so the list matches.
    m_toggle->setText(m_toggle->text() == kShowRepealed ? kHideRepealed : kShowRepealed);
    reload();
}

// A null item leaves the buttons and caption as they were.
void Favorities::chooseEntry(QTreeWidgetItem* item) {
    if (!item)
        return;
    m_open->setEnabled(true);
    m_remove->setEnabled(true);
    // Shows the favourite's stored caption, not the row's visible title.
    m_caption->setText(item->data(0, kCaptionRole).toString());
}

void Favorities::openChosen() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    // Opens the current row only, even when several rows are selected.
    open_by_type(m_context, item->data(0, kPathRole).toString());
}

// Runs on ListSorting's aboutToSort with the column; for the date column it rewrites every date
// text to include hours and minutes. The sort key role set in makeEntry is left alone, and the
// next reload() rebuilds the rows with dates only.
void Favorities::showTimes(int column) {
    if (column != kDateColumn)
        return;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        item->setText(kDateColumn,
                      item->data(0, kAddedRole).toDateTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")));
    }
}

void Favorities::removeChosen() {
    // Chosen entries in list order.
    QList<QTreeWidgetItem*> chosen;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->isSelected())
            chosen << m_list->topLevelItem(i);
    }
    // With nothing selected, the user is told so and no question is asked.
    if (chosen.isEmpty()) {
        m_context.dialogs->message(
            QStringLiteral("Sık Kullanılanlardan çıkartmak için listeden kayıt seçmediniz."),
            MessageIcon::Information);
        return;
    }
    // A single row is named by its title in the question; several rows are given only as a count,
    // so 3 selected rows ask about 3 records.
    const QString question =
        chosen.size() == 1
            ? QStringLiteral("Aşağıda yazılı olan kayıt sık kullanılanlardan çıkartılacaktır\r\n"
                             "Devam etmek istiyormusunuz?\r\n\r\n") +
                  chosen.front()->text(0)
            : QStringLiteral("Toplam ") + QString::number(chosen.size()) +
                  QStringLiteral(" adet kayıt silinecektir.\r\nDevam etmek istiyormusunuz?");
    if (m_context.dialogs->question(question, MessageIcon::Question, QStringLiteral("Çıkart")) == Answer::No)
        return;

    // Each favourite is identified by its caption and added time, read from the item roles rather
    // than the visible texts.
    std::vector<FavouriteKey> keys;
    keys.reserve(static_cast<size_t>(chosen.size()));
    for (const QTreeWidgetItem* item : chosen)
        keys.push_back({item->data(0, kCaptionRole).toString(), item->data(0, kAddedRole).toDateTime()});
    const Result<int> removed = removeFavourites(m_context.dataRoot, keys);
    // On failure, the list and combo stay as they were, so the rows remain selected for another
    // try.
    if (!removed.ok()) {
        m_context.dialogs->message(QStringLiteral("Sık Kullanılanlardan Çıkartılırken Hata Oluştu.\r\n") +
                                       removed.failure->description,
                                   MessageIcon::Error,
                                   QStringLiteral("Hata #") + QString::number(removed.failure->number));
        return;
    }
    {
        // Emptying the combo without a signal makes the following reload() a first fill. Sources
        // whose last favourite was removed drop out, and the filter goes back to (Tümü).
        const QSignalBlocker blocker(m_source);
        m_source->clear();
    }
    reload();
}

void Favorities::exportList() {
    ListExportRequest request;
    request.kind = ListExportKind::Favorities;
    // Only subject and source are exported; the date column is left out.
    request.rows = visibleRows(m_list, {0, 1});
    sendListToSpreadsheet(m_context, request, this);
}

} // namespace velora
