// The menu column, the top links and the dispatcher they lead to.

#include "shell/dispatch.h"
#include "shell/server_pages.h"
#include "shell/ui/link_label.h"
#include "shell/ui/main_window.h"
#include "shell/ui/menu_column.h"
#include "shell/ui/twips.h"
#include "shell/ui/view_registry.h"

namespace velora {

// Builds the menu from the catalogue and turns menu choices and top links into what the main
// window shows. ListeAt fills the menu column. selectTopLevel and selectSubEntry set the
// breadcrumb and move the column's marks through MenuAc or markSubEntry, then call IslemYap with
// the row's area key and the sub-entry number. IslemYap looks up one dispatch step and either
// raises a tool window or shows a child view and loads it. m_lastDispatched is the shared state
// that lets IslemYap skip a repeat, and the openers that clear it make the next choice run again.
void Main::ListeAt() {
    auto built = buildCatalogue(dataRoot());
    // The value is kept and built into the menu before the failure is checked, so the column is
    // rebuilt in either case and the message comes last.
    m_catalogue = built.value;
    m_menu->build(m_catalogue);
    // After a rebuild neither an area nor a sub-entry is current; 0 stands for none in both
    // indices.
    m_menu->UstMenuInd = 0;
    m_menu->AltMenuInd = 0;
    if (!built.ok())
        m_context.dialogs->message(catalogueFailureText(*built.failure), MessageIcon::Error,
                                   catalogueFailureTitle(*built.failure));
}

void Main::MenuAc(int item) {
    m_menu->MenuAc(item);
}

void Main::ScrollAyarla() {
    m_menu->ScrollAyarla();
}

void Main::selectTopLevel(int row) {
    // A number that names no row does nothing, such as the 0 that rowOfArea returns for an unknown
    // key.
    if (!m_menu->row(row))
        return;
    // The breadcrumb is set before IslemYap, so a child view without a title of its own is named
    // after the new text in showChildView.
    setBreadcrumb(m_menu->captionOfRow(row), QString());
    MenuAc(row);
    // Number 0 dispatches the area itself; sub-entries use 1 and up.
    IslemYap(m_menu->areaKeyOfRow(row), 0);
}

void Main::selectSubEntry(int k) {
    // Without an expanded area there is nothing to select.
    if (m_menu->UstMenuInd <= 0)
        return;
    m_menu->markSubEntry(k);
    // For k = 0 the breadcrumb shows only the area's caption.
    setBreadcrumb(m_menu->captionOfRow(m_menu->UstMenuInd), k > 0 ? m_menu->subCaption(k) : QString());
    IslemYap(m_menu->areaKeyOfRow(m_menu->UstMenuInd), k);
    // This runs only after dispatch, and it scrolls the column by at most a page when the entry
    // lies outside it.
    m_menu->keepSubEntryVisible(k);
}

void Main::IslemYap(const QString& key, int no) {
    // The last dispatched key and number gate the call. The mark is stored before the step is
    // looked up, so a key with no step is remembered too.
    if (!shouldDispatch(m_lastDispatched, key, no))
        return;
    m_lastDispatched = dispatchMark(key, no);
    const auto step = dispatchStep(key, no);
    if (!step)
        return;

    // The three tool-window actions return here, so they never reach showChildView and never run
    // Pencereset on the open views.
    switch (step->action) {
    case DispatchAction::TariffWindow:
        if (auto* tool = dynamic_cast<TariffTool*>(showToolWindow(step->view))) {
            tool->selectFirstPeriod();
            tool->setOpenedFromMenu();
        }
        return;
    case DispatchAction::BtbWindow:
        if (auto* tool = dynamic_cast<BtbTool*>(showToolWindow(step->view)))
            tool->focusFirstCodeBox();
        return;
    case DispatchAction::GoodsIndexWindow:
        // Forgetting the mark lets the same menu choice raise the goods index again later.
        m_lastDispatched.clear();
        if (QWidget* w = toolWindow(step->view)) {
            w->showNormal();
            w->raise();
            w->activateWindow();
        }
        return;
    default:
        break;
    }

    // Child views go through showChildView, which closes other windows through Pencereset and
    // maximises this one before the step loads it.
    QWidget* view = showChildView(step->view);
    if (!view)
        return;
    // A view of another type is shown but not loaded: the casts give null and the cases below do
    // nothing.
    auto* list = dynamic_cast<DocumentListView*>(view);
    auto* browser = dynamic_cast<CategoryBrowserView*>(view);
    switch (step->action) {
    case DispatchAction::LoadList:
        if (list)
            list->ListeyiYenile(step->title, step->file);
        break;
    case DispatchAction::LoadSource:
        if (browser)
            browser->loadSource(step->number);
        break;
    case DispatchAction::SelectPosition:
        if (browser)
            browser->selectCategoryPosition(step->number);
        break;
    case DispatchAction::SelectPositionFocus:
        if (browser) {
            browser->selectCategoryPosition(step->number);
            browser->focusCategoryCombo();
        }
        break;
    case DispatchAction::SelectName:
        if (browser)
            browser->selectCategoryName(step->name);
        break;
    default:
        break;
    }
}

void Main::expandArea(const QString& areaKey) {
    // The area is opened only when it is not already current; MenuAc on the current open row would
    // fold it instead.
    if (m_menu->areaKeyOfRow(m_menu->UstMenuInd) != areaKey)
        MenuAc(m_menu->rowOfArea(areaKey));
}

QString Main::openTopLevelKey() const {
    const int i = m_menu->UstMenuInd;
    // Gives 'a' followed by the key, e.g. 'atarife' when the tarife area is current, or an empty
    // string when no area is current.
    return i > 0 ? QLatin1Char('a') + m_menu->areaKeyOfRow(i) : QString();
}

void Main::showHome() {
    MenuAc(0);
    setBreadcrumb(QStringLiteral("Velora"), QString());
    // An empty key with 0 passes through the same repeat check as any menu choice.
    IslemYap(QString(), 0);
}

void Main::clickLink(int i) {
    LinkLabel* link = m_links[i];
    switch (i) {
    case 0:
        openRiskWindow();
        break;
    case 1:
        showPopupMenu(QStringLiteral("ptarife"),
                      link->mapToGlobal(QPoint(-tw(210), link->height() + tw(60))));
        break;
    case 2:
        openLegislationSearch();
        break;
    case 3:
        openDictionary();
        break;
    case 4:
        showUpdateList();
        break;
    case 5:
        // The favourites link acts as a click on the row whose area key is 'favorities'; without
        // such a row, selectTopLevel gets 0 and does nothing.
        selectTopLevel(m_menu->rowOfArea(QStringLiteral("favorities")));
        break;
    case 6:
        openMakerPage(QString::fromUtf8(page::kContact));
        break;
    case 7:
        showPopupMenu(QStringLiteral("Yardims"), link->mapToGlobal(QPoint(0, link->height() + tw(100))));
        break;
    default:
        break;
    }
}

} // namespace velora
