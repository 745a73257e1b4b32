/*
 * Shows one category file as a single-column list of documents; repealed documents are kept in a
 * hidden second tree and merged in on demand. ListeyiYenile reads the file, fills the visible list
 * with current entries and the hidden tree with repealed ones, and picks the first row.
 * toggleRepealed copies the hidden entries in, greyed, or takes the repealed rows out again. The
 * hidden label m_loadedTitle holds the loaded title, which both skips repeated loads and titles
 * exports. Each time the enclosing MDI sub-window activates, the toggle's visibility is rechecked;
 * event() hooks this up once a sub-window parent appears.
 */
#include "collections/ui/hepsi.h"

#include "collections/category_list.h"
#include "collections/favourites.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/list_view_support.h"
#include "core/text_rules.h"
#include "shell/document_opener.h"

#include <QAbstractButton>
#include <QBrush>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velora {

namespace {
const QString kShowRepealed = QStringLiteral("Mülgaları Göster");
const QString kHideRepealed = QStringLiteral("Mülgaları Gizle");
// When the shell's breadcrumb reads this, activated() drops the repealed entries and hides the
// toggle.
const QString kInvestmentArea = QStringLiteral("Yatırım Teşvik Mevzuatı");
constexpr int kPathRole = Qt::UserRole;
const QColor kRepealedColour(128, 128, 128);

// Rows keep their document path in kPathRole; the title is the only visible text.
QTreeWidgetItem* makeEntry(const QString& title, const QString& path) {
    auto* item = new ListItem(QStringList{title});
    item->setData(0, kPathRole, path);
    return item;
}
} // namespace

Hepsi::Hepsi(AppContext& context, ShellHooks& shell, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell) {
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Liste"));
    m_list->setAccessibleName(QStringLiteral("Liste"));
    m_list->setColumnCount(1);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    m_sorting = new ListSorting(m_list);

    // Never shown: this tree only stores the repealed entries so toggleRepealed can copy them in
    // and out.
    m_repealed = new QTreeWidget(this);
    m_repealed->setObjectName(QStringLiteral("Mulga"));
    m_repealed->setColumnCount(1);
    m_repealed->hide();

    m_subject = new QLabel(this);
    m_subject->setObjectName(QStringLiteral("Label1"));
    m_subject->setWordWrap(true);
    // Hidden store of the loaded title, read by listTitle, by exports and by the repeated-load
    // check.
    m_loadedTitle = new QLabel(this);
    m_loadedTitle->setObjectName(QStringLiteral("Label2"));
    m_loadedTitle->hide();

    m_open = makeFlatButton(QStringLiteral("XPButton1"), QStringLiteral("Oku"), this);
    m_export = makeFlatButton(QStringLiteral("XPButton2"), QStringLiteral("Excel'e Gönder"), this);
    m_toggle = makeFlatButton(QStringLiteral("XPButton3"), kShowRepealed, this);
    m_favourite =
        makeFlatButton(QStringLiteral("XPButton4"), QStringLiteral("Sık Kullanılanlara Ekle"), this);
    m_open->setEnabled(false);
    m_export->setEnabled(false);
    m_favourite->setEnabled(false);
    // The toggle stays hidden until a load finds repealed entries.
    m_toggle->hide();

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("pfavorities"));
    m_menu->addAction(QStringLiteral("Sık Kullanılanlara Ekle"), this, &Hepsi::AddFavorities);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_toggle);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_subject, 1);
    bottom->addWidget(m_favourite);
    bottom->addWidget(m_export);
    bottom->addWidget(m_open);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    connectEntryList(m_list, m_open, m_menu, [this](QTreeWidgetItem* item) { chooseEntry(item); });
    connect(m_open, &QAbstractButton::clicked, this, &Hepsi::openChosen);
    connect(m_export, &QAbstractButton::clicked, this, &Hepsi::exportList);
    connect(m_toggle, &QAbstractButton::clicked, this, &Hepsi::toggleRepealed);
    connect(m_favourite, &QAbstractButton::clicked, this, &Hepsi::AddFavorities);
}

QString Hepsi::listTitle() const {
    return m_loadedTitle->text();
}

void Hepsi::ListeyiYenile(const QString& title, const QString& file) {
    // A call with the title already loaded does nothing, even if file differs, so reopening the
    // same category keeps the list and its toggle state.
    if (title == m_loadedTitle->text())
        return;
    m_loadedTitle->setText(title);
    m_list->clear();
    m_repealed->clear();
    m_list->setHeaderLabels({title});
    // Every load holds the repealed documents back, so the toggle offers to show them.
    m_toggle->setText(kShowRepealed);

    const Result<CategoryList> read = readCategoryList(m_context.dataRoot, file);
    // A missing file gets its own message here; any other failure is reported after the list is
    // filled, naming the file and the error number.
    const bool missing = read.failure && read.failure->number == ErrFileNotFound;
    if (missing) {
        m_context.dialogs->message(QStringLiteral("Aranılan dosya bulunamadı.\r\n") + file,
                                   MessageIcon::Error, QStringLiteral("Hata"));
    }
    QList<QTreeWidgetItem*> current;
    current.reserve(static_cast<qsizetype>(read.value.current.size()));
    for (const CategoryListEntry& entry : read.value.current)
        current << makeEntry(entry.title, entry.path);
    m_list->addTopLevelItems(current);
    QList<QTreeWidgetItem*> repealed;
    for (const CategoryListEntry& entry : read.value.repealed)
        repealed << makeEntry(entry.title, entry.path);
    m_repealed->addTopLevelItems(repealed);
    // Only the visible list is resorted; the hidden tree keeps file order, and its copies are
    // resorted when inserted.
    m_sorting->resort();

    if (m_list->topLevelItemCount() > 0) {
        m_export->setEnabled(true);
        m_list->setCurrentItem(m_list->topLevelItem(0));
        chooseEntry(m_list->topLevelItem(0));
    } else {
        m_favourite->setEnabled(false);
        m_export->setEnabled(false);
        m_open->setEnabled(false);
        m_subject->clear();
    }
    // The toggle appears only when the file had repealed entries.
    m_toggle->setVisible(m_repealed->topLevelItemCount() > 0);

    if (read.failure && !missing) {
        m_context.dialogs->message(QStringLiteral("Dll dosyasında bozukluk tespit edildi.\r\n") + file,
                                   MessageIcon::Error,
                                   QStringLiteral("Hata #") + QString::number(read.failure->number));
    }
}

void Hepsi::chooseEntry(QTreeWidgetItem* item) {
    if (!item)
        return;
    m_open->setEnabled(true);
    m_favourite->setEnabled(true);
    m_subject->setText(item->text(0));
}

// An absent or whitespace-only path gives an empty string, which openChosen and AddFavorities take
// as nothing to do.
QString Hepsi::chosenPath() const {
    const QTreeWidgetItem* item = m_list->currentItem();
    const QString path = item ? item->data(0, kPathRole).toString() : QString();
    return path.trimmed().isEmpty() ? QString() : path;
}

void Hepsi::openChosen() {
    const QString path = chosenPath();
    if (!path.isEmpty())
        open_by_type(m_context, path);
}

void Hepsi::toggleRepealed() {
    if (m_toggle->text() != kShowRepealed) {
        m_toggle->setText(kShowRepealed);
        // Hiding walks backwards so that taking an item out does not shift the rows still to be
        // checked. Rows are matched by isRepealed on their title, not by their grey colour.
        for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i) {
            if (isRepealed(m_list->topLevelItem(i)->text(0)))
                delete m_list->takeTopLevelItem(i);
        }
    } else {
        m_toggle->setText(kHideRepealed);
        QList<QTreeWidgetItem*> copies;
        for (int i = 0; i < m_repealed->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* source = m_repealed->topLevelItem(i);
            // Fresh copies are inserted, so m_repealed keeps its own items for the next time the
            // repealed entries are shown.
            QTreeWidgetItem* copy = makeEntry(source->text(0), source->data(0, kPathRole).toString());
            copy->setForeground(0, QBrush(kRepealedColour));
            copies << copy;
        }
        // The copies are inserted at the top, then resorted into place.
        m_list->insertTopLevelItems(0, copies);
        m_sorting->resort();
    }
    afterListChanged();
}

// After either toggle direction, the first row becomes current, is scrolled to and chosen; with no
// rows, every action is disabled and the subject cleared.
void Hepsi::afterListChanged() {
    if (m_list->topLevelItemCount() == 0) {
        m_open->setEnabled(false);
        m_export->setEnabled(false);
        m_favourite->setEnabled(false);
        m_subject->clear();
        return;
    }
    m_export->setEnabled(true);
    m_favourite->setEnabled(true);
    QTreeWidgetItem* first = m_list->topLevelItem(0);
    m_list->scrollToItem(first);
    m_list->setCurrentItem(first);
    chooseEntry(first);
}

void Hepsi::activated() {
    // For the investment-area breadcrumb the repealed store is emptied, so the toggle cannot bring
    // those entries back until a load of a different title refills it.
    if (m_shell.breadcrumbCaption().trimmed() == kInvestmentArea) {
        m_repealed->clear();
        m_toggle->hide();
        return;
    }
    // Shown only when it has something to do: repealed documents to show or to hide again.
    bool repealedListed = false;
    // Stops at the first listed repealed row: with a repealed row at index 3, only four rows are
    // checked.
    for (int i = 0; i < m_list->topLevelItemCount() && !repealedListed; ++i)
        repealedListed = isRepealed(m_list->topLevelItem(i)->text(0));
    m_toggle->setVisible(m_repealed->topLevelItemCount() > 0 || repealedListed);
}

void Hepsi::AddFavorities() {
    const QString path = chosenPath();
    if (path.isEmpty())
        return;
    const QTreeWidgetItem* item = m_list->currentItem();
    // The candidate carries the visible title, an empty second field, the current breadcrumb
    // caption and the path.
    addFavourite(m_context, FavouriteCandidate{item->text(0), QString(), m_shell.breadcrumbCaption(), path});
}

void Hepsi::exportList() {
    ListExportRequest request;
    request.kind = ListExportKind::Hepsi;
    request.title = m_loadedTitle->text();
    // Exports the visible rows under the loaded title, so repealed entries are exported only while
    // they are shown.
    request.rows = visibleRows(m_list, {0});
    sendListToSpreadsheet(m_context, request, this);
}

bool Hepsi::event(QEvent* event) {
    // Only the child window becoming active runs the activation rule: the main window coming
    // back to the front (from the document "Oku" opened) must not change the list.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchSubWindow();
    return QWidget::event(event);
}

void Hepsi::watchSubWindow() {
    // Connects at most once. If no QMdiSubWindow is among the ancestors yet, the flag stays false
    // and the next Show or ParentChange tries again.
    if (m_watchingSubWindow)
        return;
    // Takes the nearest QMdiSubWindow ancestor, at any depth.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            connect(sub, &QMdiSubWindow::aboutToActivate, this, &Hepsi::activated);
            m_watchingSubWindow = true;
            return;
        }
    }
}

} // namespace velora
