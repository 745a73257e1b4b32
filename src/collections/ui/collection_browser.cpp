/*
 * A browsable list for one document collection. A CollectionEngine loads, filters and sorts the
 * entries, and two CollectionListModel instances expose its main and set-aside entries to a
 * visible and a hidden tree view. CollectionBrowser builds its combos and buttons from the
 * collection's config. It forwards category, filter, sort and toggle choices to the engine, then
 * refreshes the models and picks a row again through listChanged and chooseRow. m_chosenRow
 * indexes the engine's main entries and is the row that open, favourite and context-menu actions
 * act on. YEkleri has no combos and is filled source by source through ListeyiYenile(int).
 */
#include "collections/ui/collection_browser.h"

#include "collections/favourites.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "shell/document_opener.h"
#include "shell/ui/list_helpers.h"
#include "widgets/accessible_control.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace velora {

namespace {

// Builds a QString from a UTF-16 literal, so the Turkish letters in the captions and messages come
// through as written.
QString t(const char16_t* text) {
    return QString::fromUtf16(text);
}

// For example, 7 gives "Hata #7".
QString errorTitle(int number) {
    return QStringLiteral("Hata #") + QString::number(number);
}

} // namespace

// ---- CollectionListModel ------------------------------------------------------------------------

CollectionListModel::CollectionListModel(const CollectionEngine& engine, bool setAside, QObject* parent)
    : QAbstractTableModel(parent), m_engine(engine), m_setAside(setAside) {}

// Reads the engine's current vector on each call rather than keeping rows of its own. After the
// engine changes, refresh() must run before views read again.
const std::vector<CollectionEntry>& CollectionListModel::rows() const {
    return m_setAside ? m_engine.setAside() : m_engine.entries();
}

// A flat table: any valid parent reports zero rows, so the tree view never shows children.
int CollectionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows().size());
}

int CollectionListModel::columnCount(const QModelIndex& parent) const {
    // The column count comes from the config, not from the entries.
    return parent.isValid() ? 0 : int(m_engine.config().columns.size());
}

QVariant CollectionListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end of the engine's vector return an empty variant instead of indexing out of
    // range.
    if (!index.isValid() || index.row() >= int(rows().size()))
        return {};
    const CollectionEntry& entry = rows()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        // The same text serves display, screen readers and tooltips. value() returns an empty
        // string for a column the entry lacks.
        return entry.columns.value(index.column());
    case Qt::ForegroundRole:
        // Normal, and any colour not listed, returns an empty variant, so the view uses its
        // default text colour.
        switch (entry.colour) {
        case EntryColour::Grey:
            return QColor(128, 128, 128);
        case EntryColour::DarkRed:
            return QColor(192, 0, 0);
        case EntryColour::Normal:
            return {};
        }
        return {};
    default:
        return {};
    }
}

QVariant CollectionListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display and accessibility texts come from the engine's headers; every other
    // request goes to the base class.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return m_engine.headers().value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CollectionListModel::refresh() {
    // The data has already changed inside the engine. An empty reset makes the views drop their
    // current index and selection and read everything again.
    beginResetModel();
    endResetModel();
}

// ---- CollectionBrowser --------------------------------------------------------------------------

CollectionBrowser::CollectionBrowser(CollectionKind kind, AppContext& context, ShellHooks& shell,
                                     QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell), m_config(collectionConfig(kind)),
      m_engine(m_config, context.dataRoot) {
    setObjectName(m_config.viewName); // names the column-width file
    buildControls();
    applyColumnLayout();
    // YEkleri returns here. It has no category combo and no restored widths, and mirrorFilters is
    // not called; its list stays empty until ListeyiYenile(int).
    if (m_config.kind == CollectionKind::YEkleri)
        return;
    restoreWidths();
    m_engine.openCategories();
    {
        // The blocker keeps addItems and the -1 index from emitting currentIndexChanged, so
        // construction triggers no reload.
        const QSignalBlocker block(m_categoryCombo);
        m_categoryCombo->addItems(m_engine.categoryItems());
        m_categoryCombo->setCurrentIndex(-1); // no category until the dispatcher or the user picks one
    }
    // Fills the filter combos from the engine's starting filter state.
    mirrorFilters();
}

CollectionBrowser::~CollectionBrowser() {
    // Widths are saved while m_list still exists, before the children are deleted below.
    saveWidths();
    // QWidget would delete the children after this class's members (the engine the models read)
    // are gone, and a closing window still asks its list for header texts. Let them go first,
    // without anything they emit or filter on the way reaching this view.
    m_list->removeEventFilter(this);
    m_list->viewport()->removeEventFilter(this);
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
    // Deleting a child removes it from children(), so taking the first one each time empties the
    // list and ends the loop.
    while (!children().isEmpty())
        delete children().constFirst();
}

void CollectionBrowser::buildControls() {
    auto* outer = new QVBoxLayout(this);

    // Top row: category and filter combos, the toggle at the right.
    auto* top = new QHBoxLayout;
    // An empty label creates no caption widget. Otherwise the caption is named after the combo
    // with "Label" added.
    auto addCombo = [&](const QString& name, const QString& label) {
        QLabel* caption = label.isEmpty() ? nullptr : new QLabel(label, this);
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        combo->setMinimumContentsLength(8);
        if (caption) {
            caption->setObjectName(name + QStringLiteral("Label"));
            caption->setBuddy(combo); // screen readers name the combo after its caption
            combo->setAccessibleName(label);
            top->addWidget(caption);
        }
        top->addWidget(combo);
        return combo;
    };
    if (m_config.kind != CollectionKind::YEkleri) {
        m_categoryCombo = addCombo(m_config.categoryComboName, m_config.categoryLabel);
        m_categoryCombo->setMaximumWidth(480);
        if (m_config.categoryLabel.isEmpty()) // its items are kinds of legislation
            setScreenReaderName(m_categoryCombo, QStringLiteral("Mevzuat Türü"));
        // Index -1 comes from a cleared combo or an explicit -1, and is ignored so that no reload
        // runs without a category.
        connect(m_categoryCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0)
                return;
            m_engine.setCategoryPosition(index);
            reload();
        });
        // Combo f is paired with engine filter f: the lambda captures the position by value and
        // mirrorFilters uses the same index.
        for (size_t f = 0; f < m_config.filters.size(); ++f) {
            const FilterDefinition& definition = m_config.filters[f];
            QComboBox* combo = addCombo(definition.comboName, definition.label);
            // A Fixed-order filter is named "Ay". Any other filter is named after its field's
            // header, where `field` is 1-based: field 3 reads headers()[2].
            if (definition.label.isEmpty()) // no caption beside it: screen readers still get a name
                setScreenReaderName(combo, definition.order == ValueOrder::Fixed
                                               ? QStringLiteral("Ay")
                                               : m_engine.headers().value(definition.field - 1));
            m_filterCombos.push_back(combo);
            connect(combo, &QComboBox::currentIndexChanged, this,
                    [this, f](int index) { filterChosen(int(f), index); });
        }
    }
    top->addStretch(1);
    m_toggle = makeFlatButton(QStringLiteral("XPButton3"), m_engine.toggleCaption(), this);
    connect(m_toggle, &QAbstractButton::clicked, this, &CollectionBrowser::toggleSetAside);
    top->addWidget(m_toggle);
    outer->addLayout(top);

    // The list and its hidden twin.
    auto makeList = [this](const QString& name, CollectionListModel* model) {
        auto* list = new QTreeView(this);
        list->setObjectName(name);
        list->setModel(model);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setItemsExpandable(false);
        list->setAllColumnsShowFocus(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSortingEnabled(false); // the engine keeps the order
        list->header()->setSectionsClickable(true);
        list->header()->setStretchLastSection(false);
        return list;
    };
    m_model = new CollectionListModel(m_engine, false, this);
    m_setAsideModel = new CollectionListModel(m_engine, true, this);
    m_list = makeList(QStringLiteral("Liste"), m_model);
    m_list->setAccessibleName(QStringLiteral("Liste"));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this); // the subject column follows the list's width
    connect(m_list->header(), &QHeaderView::sectionClicked, this, &CollectionBrowser::headerClicked);
    // Keyboard moves choose the new row. An invalid current index, as after a model reset, is
    // ignored.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    chooseRow(current.row());
            });
    // A click chooses the row even when the current row did not change. With SaveOften, each click
    // also saves the widths.
    connect(m_list, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        chooseRow(index.row());
        if (m_config.widths == WidthStore::SaveOften)
            saveWidths();
    });
    connect(m_list, &QTreeView::doubleClicked, this, [this] { openChosen(); });
    connect(m_list, &QWidget::customContextMenuRequested, this, &CollectionBrowser::showContextMenu);
    outer->addWidget(m_list, 1);
    // The twin shows the set-aside model and is kept hidden. toggleSetAside refreshes only
    // m_model.
    m_hidden = makeList(QStringLiteral("Mulga"), m_setAsideModel);
    m_hidden->setVisible(false);

    // Bottom row: the subject (or a letter's description), then the buttons, "Oku" rightmost.
    auto* bottom = new QHBoxLayout;
    // Exactly one of m_description and m_subject is created, which is why the code elsewhere
    // checks each for null.
    if (m_config.letters) {
        m_description = new QPlainTextEdit(this);
        m_description->setObjectName(QStringLiteral("Text1"));
        m_description->setAccessibleName(QStringLiteral("Açıklama")); // read-only, no caption beside it
        m_description->setReadOnly(true);
        m_description->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // About four text lines tall, plus 12 pixels.
        m_description->setMaximumHeight(4 * fontMetrics().lineSpacing() + 12);
        bottom->addWidget(m_description, 1);
    } else {
        m_subject = new QLabel(this);
        m_subject->setObjectName(QStringLiteral("Label1"));
        m_subject->setWordWrap(true);
        m_subject->setTextInteractionFlags(Qt::TextSelectableByMouse);
        bottom->addWidget(m_subject, 1);
    }
    // The buttons start disabled. Choosing a row enables open and favourite; a non-empty list
    // enables export.
    auto addButton = [&](const QString& name, const QString& caption) {
        QAbstractButton* button = makeFlatButton(name, caption, this);
        button->setEnabled(false);
        return button;
    };
    m_favourite = addButton(QStringLiteral("XPButton4"), t(u"Sık Kullanılanlara Ekle"));
    m_export = addButton(QStringLiteral("XPButton2"), t(u"Excel'e Gönder"));
    m_open = addButton(QStringLiteral("XPButton1"), QStringLiteral("Oku"));
    bottom->addWidget(m_favourite);
    bottom->addWidget(m_export);
    bottom->addWidget(m_open);
    outer->addLayout(bottom);
    connect(m_open, &QAbstractButton::clicked, this, &CollectionBrowser::openChosen);
    connect(m_export, &QAbstractButton::clicked, this, &CollectionBrowser::ExceleGonder);
    connect(m_favourite, &QAbstractButton::clicked, this, [this] {
        if (chosenEntry())
            AddFavorities();
    });

    // The context menu's single action adds the row that showContextMenu just chose.
    m_contextMenu = new QMenu(this);
    m_contextMenu->setObjectName(QStringLiteral("pfavorities"));
    QAction* add = m_contextMenu->addAction(t(u"Sık Kullanılanlara Ekle"));
    connect(add, &QAction::triggered, this, &CollectionBrowser::AddFavorities);
}

// A column is hidden only when the config marks it hidden and the engine does not report it
// visible. displayOrder then lists logical columns by visual slot. Each one is moved from its
// current visual index, so earlier moves are taken into account: {2, 0, 1} puts column 2 first and
// then column 0.
void CollectionBrowser::applyColumnLayout() {
    QHeaderView* header = m_list->header();
    for (size_t c = 0; c < m_config.columns.size(); ++c) {
        const ColumnSpec& column = m_config.columns[c];
        header->resizeSection(int(c), column.width);
        m_list->setColumnHidden(int(c), !m_engine.columnVisible(int(c)) && column.hidden);
    }
    for (size_t visual = 0; visual < m_config.displayOrder.size(); ++visual)
        header->moveSection(header->visualIndex(m_config.displayOrder[visual]), int(visual));
}

// Sizes the stretch column (the last flagged one, if several are flagged) to the viewport width
// minus the visible other columns, with 120 as the minimum. With a viewport of 600 and others
// totalling 200 it gets 400; with others at 550 it gets 120. With no flagged column nothing
// changes.
void CollectionBrowser::fitStretchColumn() {
    QHeaderView* header = m_list->header();
    int stretch = -1;
    int others = 0;
    for (size_t c = 0; c < m_config.columns.size(); ++c) {
        if (m_config.columns[c].stretch)
            stretch = int(c);
        else if (!header->isSectionHidden(int(c)))
            others += header->sectionSize(int(c));
    }
    if (stretch < 0)
        return;
    const int available = m_list->viewport()->width() - others;
    header->resizeSection(stretch, std::max(available, 120));
}

void CollectionBrowser::restoreWidths() {
    // Any width mode other than None restores widths.
    if (m_config.widths != WidthStore::None)
        keep_column_widths(this, m_list, false, m_context.dataRoot);
}

void CollectionBrowser::saveWidths() {
    // Only these two modes save widths, so any other non-None mode restores widths but never
    // writes them.
    if (m_config.widths == WidthStore::RestoreAndSave || m_config.widths == WidthStore::SaveOften)
        keep_column_widths(this, m_list, true, m_context.dataRoot);
}

void CollectionBrowser::closeEvent(QCloseEvent* event) {
    saveWidths();
    QWidget::closeEvent(event);
}

bool CollectionBrowser::eventFilter(QObject* watched, QEvent* event) {
    // Installed on the viewport, so the stretch column follows every resize of the list's visible
    // area.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitStretchColumn();
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and Enter open the chosen entry. Returning true stops the tree view from
            // handling the key itself.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                openChosen();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && m_config.widths == WidthStore::SaveOften) {
            saveWidths();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Selection by the dispatcher ---------------------------------------------------------------

void CollectionBrowser::selectCategoryPosition(int position) {
    // Ignored for YEkleri, which has no category combo, and for positions outside the combo's
    // items.
    if (!m_categoryCombo || position < 0 || position >= m_categoryCombo->count())
        return;
    // Selecting the position already shown does nothing: the sub-entry sync re-dispatches it.
    m_categoryCombo->setCurrentIndex(position);
}

bool CollectionBrowser::selectCategoryName(const QString& name) {
    // A negative position means the name is unknown; nothing is selected and false is returned.
    const int position = m_engine.findCategory(name);
    if (position < 0)
        return false;
    selectCategoryPosition(position);
    return true;
}

void CollectionBrowser::focusCategoryCombo() {
    if (m_categoryCombo)
        m_categoryCombo->setFocus();
}

// ---- Reload -------------------------------------------------------------------------------------

void CollectionBrowser::filterChosen(int filter, int index) {
    // mirrorFilters clears this flag while it rewrites the combos, so the index changes it causes
    // do not start another reload.
    if (!m_reloadEnabled)
        return; // the reload itself is rebuilding the combos
    m_engine.setFilterSelection(filter, index);
    reload();
}

void CollectionBrowser::reload() {
    // Order: reload the engine, report each missing category in its own message, mirror the
    // filters, refresh both models, keep the menu in step, choose a row, and report a broken file
    // last.
    const ReloadReport report = m_engine.reload();
    for (const QString& category : report.missingCategories)
        m_context.dialogs->message(t(u"Dll dosyası bulunamadı") + QStringLiteral("\r\n") + category +
                                       QStringLiteral("\r\n") +
                                       t(u"Index dosyasından linkleri kontrol ediniz."),
                                   MessageIcon::Error, QStringLiteral("Hata"));
    // The reload may change filter items and selections, so the combos are updated before the
    // models.
    mirrorFilters();
    m_model->refresh();
    m_setAsideModel->refresh();
    // Keep the main menu's sub-entry in step with the category shown.
    if (!m_config.menuKey.isEmpty() && m_shell.openTopLevelKey() == m_config.menuKey)
        m_shell.selectSubEntry(m_engine.categoryPosition());
    listChanged(true);
    // The broken-file message comes after the list has been refreshed and a row chosen.
    if (report.broken)
        m_context.dialogs->message(t(u"Dll dosyasında bozukluk tespit edildi.") + QStringLiteral("\r\n") +
                                       report.brokenFile,
                                   MessageIcon::Error, errorTitle(report.broken->number));
}

// Items are replaced only when they differ from what is shown; the selected index is set every
// time. Engine filter f feeds combo f.
void CollectionBrowser::mirrorFilters() {
    m_reloadEnabled = false;
    for (size_t f = 0; f < m_filterCombos.size(); ++f) {
        QComboBox* combo = m_filterCombos[f];
        const CollectionEngine::Filter& filter = m_engine.filters()[f];
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != filter.items) {
            combo->clear();
            combo->addItems(filter.items);
        }
        combo->setCurrentIndex(filter.selected);
    }
    m_reloadEnabled = true;
}

void CollectionBrowser::ListeyiYenile(int cesit) {
    // Acts only for YEkleri and only for a valid source index; other calls do nothing.
    if (m_config.kind != CollectionKind::YEkleri || cesit < 0 || cesit >= int(m_config.sources.size()))
        return;
    const ReloadReport report = m_engine.loadSource(cesit);
    const YEkleriSource& source = m_config.sources[size_t(cesit)];
    // Each source has its own header texts, so every column header is announced as changed.
    m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
    // Column 2 is shown or hidden depending on the source.
    m_list->setColumnHidden(2, !m_engine.columnVisible(2));
    m_toggle->setText(m_engine.toggleCaption());
    m_toggle->setVisible(m_engine.toggleVisible());
    fitStretchColumn();
    // When the source is missing, the models are not refreshed and listChanged is not called.
    if (report.sourceMissing) {
        m_context.dialogs->message(t(u"Aranılan dll dosyası bulunamadı.") + QStringLiteral("\r\n") +
                                       t(u"Hata olan dosya : ") + source.nameInMessages,
                                   MessageIcon::Error, QStringLiteral("Hata"));
        return;
    }
    m_model->refresh();
    m_setAsideModel->refresh();
    // False keeps the subject or description text even when the new list is empty.
    listChanged(false);
    if (report.broken)
        m_context.dialogs->message(t(u"Dll dosyasında bozukluk tespit edildi.") + QStringLiteral("\r\n") +
                                       t(u"Hata olan dosya : ") + source.nameInMessages,
                                   MessageIcon::Error, errorTitle(report.broken->number));
}

// After the list's contents changed: the buttons, and the first entry chosen.
void CollectionBrowser::listChanged(bool clearSubject) {
    QHeaderView* header = m_list->header();
    // The sort indicator appears only while the engine reports a sort column.
    header->setSortIndicatorShown(m_engine.sortColumn() >= 0);
    if (m_engine.sortColumn() >= 0)
        header->setSortIndicator(m_engine.sortColumn(),
                                 m_engine.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The choice is dropped on every content change, so an index into the old entries never
    // survives.
    m_chosenRow = -1;
    // With an empty list all three buttons are disabled, and the subject or description is cleared
    // only when asked.
    if (m_engine.entries().empty()) {
        m_open->setEnabled(false);
        m_export->setEnabled(false);
        m_favourite->setEnabled(false);
        if (clearSubject) {
            if (m_subject)
                m_subject->clear();
            if (m_description)
                m_description->clear();
        }
        return;
    }
    m_export->setEnabled(true);
    // The first row is made current and scrolled to. chooseRow(0) is also called directly, so the
    // row is chosen even if no currentRowChanged signal fires.
    const QModelIndex first = m_model->index(0, 0);
    m_list->setCurrentIndex(first);
    m_list->scrollTo(first);
    chooseRow(0);
}

// ---- Entries ------------------------------------------------------------------------------------

const CollectionEntry* CollectionBrowser::chosenEntry() const {
    // Returns null when nothing is chosen or the index is past the engine's entries. The pointer
    // refers into that vector and goes stale when the entries change.
    if (m_chosenRow < 0 || m_chosenRow >= int(m_engine.entries().size()))
        return nullptr;
    return &m_engine.entries()[size_t(m_chosenRow)];
}

void CollectionBrowser::chooseRow(int row) {
    if (row < 0 || row >= int(m_engine.entries().size()))
        return;
    // Only row choice enables open and favourite; listChanged is the only place in this file that
    // disables them.
    m_chosenRow = row;
    m_open->setEnabled(true);
    m_favourite->setEnabled(true);
    const CollectionEntry& entry = m_engine.entries()[size_t(row)];
    if (m_description)
        m_description->setPlainText(entry.description);
    if (m_subject)
        m_subject->setText(entry.columns.value(m_config.labelColumn));
}

void CollectionBrowser::openChosen() {
    const CollectionEntry* entry = chosenEntry();
    // A disabled open button also blocks Enter and double-click.
    if (!entry || !m_open->isEnabled())
        return;
    const QString path = m_engine.documentPath(*entry);
    // The engine decides from the path whether it opens as a spreadsheet or as a document.
    if (m_engine.opensAsSpreadsheet(path))
        open_spreadsheet(m_context, path);
    else
        open_document(m_context, path);
}

void CollectionBrowser::toggleSetAside() {
    // Only m_model is refreshed here; the set-aside model keeps its view until the next reload.
    m_engine.toggleSetAside();
    m_toggle->setText(m_engine.toggleCaption());
    m_model->refresh();
    listChanged(true);
}

void CollectionBrowser::headerClicked(int section) {
    // Keep the chosen entry chosen through the new order.
    const CollectionEntry* chosen = chosenEntry();
    // The entry is copied because sorting reorders the vector the chosen pointer refers into.
    const std::optional<CollectionEntry> before =
        chosen ? std::optional<CollectionEntry>(*chosen) : std::nullopt;
    // The engine chooses the direction; the indicator reads sortDescending afterwards.
    m_engine.sortByColumn(section);
    m_model->refresh();
    QHeaderView* header = m_list->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section, m_engine.sortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (!before)
        return;
    const auto& entries = m_engine.entries();
    for (size_t row = 0; row < entries.size(); ++row) {
        // An entry matches on both path and columns. The first match in the new order is chosen;
        // with no match, no row is chosen here.
        if (entries[row].path == before->path && entries[row].columns == before->columns) {
            const QModelIndex index = m_model->index(int(row), 0);
            m_list->setCurrentIndex(index);
            m_list->scrollTo(index);
            chooseRow(int(row));
            return;
        }
    }
}

void CollectionBrowser::showContextMenu(const QPoint& pos) {
    const QModelIndex index = m_list->indexAt(pos);
    // A right-click on empty space shows nothing. On a row, that row is made current and chosen
    // first, so the menu's action adds it.
    if (!index.isValid())
        return;
    m_list->setCurrentIndex(index);
    chooseRow(index.row());
    m_contextMenu->popup(m_list->viewport()->mapToGlobal(pos));
}

// ---- Favourites and export ----------------------------------------------------------------------

void CollectionBrowser::AddFavorities() {
    const CollectionEntry* entry = chosenEntry();
    if (!entry)
        return;
    FavouriteCandidate candidate;
    // Every field comes from the engine; the source may use the main window's title line.
    candidate.subject = m_engine.favouriteSubject(*entry);
    candidate.details = m_engine.favouriteDetails(*entry);
    candidate.source = m_engine.favouriteSource(*entry, m_shell.mainTitle());
    candidate.path = m_engine.documentPath(*entry);
    addFavourite(m_context, candidate);
}

void CollectionBrowser::ExceleGonder() {
    // Sends the engine's export request, with this view passed along.
    sendListToSpreadsheet(m_context, m_engine.exportRequest(), this);
}

// ---- Registration -------------------------------------------------------------------------------

void registerCollectionBrowsers(ViewRegistry& registry) {
    // Registers six view names, each with a factory that builds its view from the context, shell
    // hooks and parent.
    registry.add(QStringLiteral("Teblig"),
                 [](AppContext& c, ShellHooks& s, QWidget* p) { return new Teblig(c, s, p); });
    registry.add(QStringLiteral("Genelge"),
                 [](AppContext& c, ShellHooks& s, QWidget* p) { return new Genelge(c, s, p); });
    registry.add(QStringLiteral("Khk"),
                 [](AppContext& c, ShellHooks& s, QWidget* p) { return new Khk(c, s, p); });
    registry.add(QStringLiteral("Ticaret"),
                 [](AppContext& c, ShellHooks& s, QWidget* p) { return new Ticaret(c, s, p); });
    registry.add(QStringLiteral("YEkleri"),
                 [](AppContext& c, ShellHooks& s, QWidget* p) { return new YEkleri(c, s, p); });
    registry.add(QStringLiteral("Tasarruflu"),
                 [](AppContext& c, ShellHooks& s, QWidget* p) { return new Tasarruflu(c, s, p); });
}

} // namespace velora
