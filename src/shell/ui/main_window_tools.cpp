// What other windows call on the main window: the tariff, BTB and goods-index openers, the risk,
// legislation search and dictionary windows, the child views and tool windows, and Pencereset.

#include "core/gtip.h"
#include "shell/dispatch.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_pieces.h"
#include "shell/ui/popup_menus.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/view_registry.h"
#include "update/update_check.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace velora {

namespace {

// Tool windows that Pencereset leaves open.
bool keptByPencereset(const QString& name) {
    // Object names of tool windows, compared exactly.
    static const QStringList kept{QStringLiteral("FindEsya"),    QStringLiteral("RiskArama"),
                                  QStringLiteral("FindMevzuat"), QStringLiteral("Tarife"),
                                  QStringLiteral("Btbler"),      QStringLiteral("FindMetin")};
    return kept.contains(name);
}

bool isOrdinaryWindow(const QWidget* w) {
    // Popups, tooltips and other top-level types outside these three are left alone by Pencereset.
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

} // namespace

void Main::TarifeAc(const QString& gtip, const QString& yilim, int secenek) {
    // Nothing happens when the tool registry is absent or has no tariff tool.
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("Tarife")))
        return;
    // The menu moves to the tariff area and its first sub-entry before the code is checked.
    // toolWindow below is called without create, so the code reaches the tool only if it was
    // already loaded or that dispatch loaded it.
    expandArea(QStringLiteral("tarife"));
    selectSubEntry(1);
    QString code = gtip;
    // Dots are removed before the length test, so '0.' becomes '0' and stops here.
    code.remove(QLatin1Char('.'));
    if (code.size() <= 1)
        return;
    auto* tool = dynamic_cast<TariffTool*>(toolWindow(QStringLiteral("Tarife"), false));
    if (!tool)
        return;
    if (!yilim.isEmpty())
        tool->setPeriodText(yilim);
    const gtip::Boxes boxes = gtip::split(code);
    // gtip::split gives the five boxes, which are filled in order.
    for (int i = 0; i < 5; ++i)
        tool->setCodeBox(i, boxes[i]);
    // Options outside 1 to 3 leave the tool's wording as it was.
    if (secenek >= 1 && secenek <= 3)
        tool->setWording(secenek);
    tool->runCodeSearch();
}

// Follows TarifeAc with sub-entry 2 and the BTB tool's code search.
void Main::BtbAc(const QString& gtip, const QString& /*yilim*/) {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("Btbler")))
        return;
    expandArea(QStringLiteral("tarife"));
    selectSubEntry(2);
    QString code = gtip;
    code.remove(QLatin1Char('.'));
    if (code.size() <= 1)
        return;
    auto* tool = dynamic_cast<BtbTool*>(toolWindow(QStringLiteral("Btbler"), false));
    if (!tool)
        return;
    const gtip::Boxes boxes = gtip::split(code);
    for (int i = 0; i < 5; ++i)
        tool->setCodeBox(i, boxes[i]);
    tool->runCodeSearch();
}

void Main::EsyaAc(const QString& esyaIsmi) {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("FindEsya")))
        return;
    expandArea(QStringLiteral("tarife"));
    selectSubEntry(3);
    // An empty name still selects the goods-index entry but runs no search.
    if (esyaIsmi.isEmpty())
        return;
    if (auto* tool = dynamic_cast<GoodsIndexTool*>(toolWindow(QStringLiteral("FindEsya"), false))) {
        tool->setWord(esyaIsmi);
        tool->runSearch();
    }
}

// The lower-case openers forward their arguments unchanged to the upper-case ones.
void Main::tarifeAc(const QString& gtip, const QString& period, int option) {
    TarifeAc(gtip, period, option);
}

void Main::btbAc(const QString& gtip, const QString& period) {
    BtbAc(gtip, period);
}

void Main::esyaAc(const QString& goodsName) {
    EsyaAc(goodsName);
}

QWidget* Main::openRiskWindow() {
    // Null when no risk window could be made.
    return qobject_cast<QWidget*>(newRiskWindow());
}

QObject* Main::newRiskWindow() {
    const QString name = QStringLiteral("RiskArama");
    if (!m_setup.tools || !m_setup.tools->has(name))
        return nullptr;
    // Each call creates a fresh risk window with no owner, and it deletes itself when closed.
    QWidget* w = m_setup.tools->create(name, m_context, *this, nullptr);
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Tracking makes Pencereset close it along with the other loaded windows.
    track(w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Main::openLegislationSearch() {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("FindMevzuat")))
        return;
    // Clearing the mark lets the next menu choice dispatch even if it equals the last one;
    // MenuAc(0) leaves no area current.
    m_lastDispatched.clear();
    MenuAc(0);
    setBreadcrumb(QStringLiteral("Mevzuat Arama"), QString());
    showToolWindow(QStringLiteral("FindMevzuat"));
}

void Main::openFullTextSearch() {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("FindMetin")))
        return;
    // This opener leaves the menu, the breadcrumb and the dispatch mark as they are.
    showToolWindow(QStringLiteral("FindMetin"));
}

void Main::openDictionary() {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("Dictionary")))
        return;
    m_lastDispatched.clear();
    setBreadcrumb(QString::fromUtf8("Terimler Sözlüğü"), QString());
    if (QWidget* w = showToolWindow(QStringLiteral("Dictionary")))
        w->setFocus();
}

void Main::showUpdateList() {
    m_lastDispatched.clear();
    MenuAc(0);
    setBreadcrumb(QString::fromUtf8("Güncelleme Takibi"), QString());
    // Opens the 'Hepsi' view and loads the update list into it; a view of another type under that
    // name is shown but not loaded.
    if (auto* list = dynamic_cast<DocumentListView*>(showChildView(QStringLiteral("Hepsi"))))
        list->ListeyiYenile(updateListTitle(Label7()), QString::fromUtf8(kUpdateListFile));
}

void Main::track(QWidget* window) {
    // Forget windows that are gone; keep the load order of the others.
    std::erase_if(m_loaded, [](const QPointer<QWidget>& w) { return w.isNull(); });
    m_loaded.emplace_back(window);
}

QWidget* Main::childView(const QString& name) const {
    // Matches the view's own object name; its frame is named with 'Pencere' appended.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    return nullptr;
}

QWidget* Main::showChildView(const QString& name) {
    QWidget* view = childView(name);
    if (!view) {
        if (!m_setup.views)
            return nullptr;
        view = m_setup.views->create(name, m_context, *this, nullptr);
        if (!view)
            return nullptr;
        // A new view is wrapped in a frameless ChildViewFrame, so Tab can leave it, and the frame
        // deletes itself when closed.
        auto* sub = new mainwindow::ChildViewFrame(nullptr, Qt::FramelessWindowHint);
        sub->setWidget(view);
        m_mdi->addSubWindow(sub, Qt::FramelessWindowHint);
        sub->setObjectName(name + QStringLiteral("Pencere"));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The view, not its frame, is tracked; Pencereset finds it through m_loaded and closes its
        // frame.
        track(view);
    }
    // The frameless child shows no title, but screen readers name the window by it: a view
    // without a title of its own is named after what the breadcrumb says was opened.
    if (view->windowTitle().isEmpty())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            sub->setWindowTitle(breadcrumbFullText());
    // On every call, for new and existing views alike, the other windows are closed and this view
    // is maximised.
    Pencereset(view);
    return view;
}

QWidget* Main::toolWindow(const QString& name, bool create) {
    // Only tracked top-level widgets count, so child views never match here.
    for (const auto& w : m_loaded)
        if (w && w->isWindow() && w->objectName() == name)
            return w;
    if (!create || !m_setup.tools)
        return nullptr;
    // The goods index is owned by the main window; the others are free-standing.
    QWidget* owner = name == QLatin1String("FindEsya") ? this : nullptr;
    QWidget* window = m_setup.tools->create(name, m_context, *this, owner);
    if (!window)
        return nullptr;
    // The owned goods index must still be a separate window, so the Window flag is set on it.
    if (owner)
        window->setWindowFlag(Qt::Window, true);
    window->setAttribute(Qt::WA_DeleteOnClose);
    track(window);
    return window;
}

QWidget* Main::showToolWindow(const QString& name) {
    QWidget* w = toolWindow(name);
    if (!w)
        return nullptr;
    // A minimised window is restored; otherwise show is enough.
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Main::Pencereset(QWidget* form) {
    auto isKept = [&](QWidget* w) {
        return w == this || w == form || w->objectName() == QLatin1String("Start") ||
               keptByPencereset(w->objectName());
    };
    // Untracked windows are listed first, then tracked ones from newest to oldest.
    std::vector<QWidget*> closing;
    // Windows other windows opened (help, comparison, dictionary ...) were loaded after ours.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Hidden windows, non-ordinary types and kept windows are never closed.
        if (!w->isVisible() || !isOrdinaryWindow(w) || isKept(w))
            continue;
        const bool ours = std::any_of(m_loaded.begin(), m_loaded.end(),
                                      [w](const QPointer<QWidget>& t) { return t.data() == w; });
        if (!ours)
            closing.push_back(w);
    }
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        if (*it && !isKept(it->data()))
            closing.push_back(it->data());
    for (QWidget* w : closing) {
        // A child view is closed through its frame, so the frame closes too.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
    }
    // Drops the pointers that have become null.
    std::erase_if(m_loaded, [](const QPointer<QWidget>& w) { return w.isNull(); });
    // A null form only closes windows.
    if (!form)
        return;
    // The kept form is maximised, and when it is a child view its frame also becomes the active
    // subwindow.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->showMaximized();
        m_mdi->setActiveSubWindow(sub);
    } else {
        form->showMaximized();
    }
}

QObject* Main::activeChildView() const {
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    // With no active subwindow, the last one in the list stands in, or null when there are none.
    if (!sub) {
        const auto all = m_mdi->subWindowList();
        sub = all.isEmpty() ? nullptr : all.last();
    }
    return sub ? sub->widget() : nullptr;
}

void Main::showPopupMenu(const QString& name, const QPoint& globalPos) {
    m_menus->popup(name, globalPos);
}

void Main::activateMainWindow() {
    // A hidden or minimised window comes back maximised; one already shown keeps its size.
    if (isHidden() || isMinimized())
        showMaximized();
    raise();
    activateWindow();
}

} // namespace velora
