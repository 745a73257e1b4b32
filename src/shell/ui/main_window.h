#pragma once

#include "shell/catalogue.h"
#include "shell/command_line.h"
#include "shell/shell_hooks.h"
#include "shell/ui/shell_setup.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class QComboBox;
class QMdiArea;
class QMdiSubWindow;

namespace velora {

class LinkLabel;
class MenuColumn;
class PopupMenus;
class WebPane;

// The main window: the banner with its links and the breadcrumb, the category menu, the child
// views in the middle, the references panel and the bottom bar. It holds the state the views
// read and the operations they call.
class Main : public QMainWindow, public ShellHooks {
    Q_OBJECT
public:
    // `menus`: the shared pop-up menus (the start window's); nullptr makes the window own a set.
    explicit Main(ShellSetup& setup, PopupMenus* menus = nullptr, QWidget* parent = nullptr);
    ~Main() override;

    // The load sequence. `offlineAtStart`: the start window's reachability result; when the
    // server could not be reached then, the window does not wait for it again.
    void load(bool offlineAtStart);

    // ---- Menu and dispatcher
    void ListeAt();
    void MenuAc(int item);
    void selectTopLevel(int row);
    void selectSubEntry(int k) override;
    void IslemYap(const QString& key, int no);
    void TarifeAc(const QString& gtip, const QString& yilim, int secenek);
    void BtbAc(const QString& gtip, const QString& yilim);
    void EsyaAc(const QString& esyaIsmi);

    // ---- Main window
    void Pencereset(QWidget* form);
    void CaptionAyarla();
    void ScrollAyarla();
    void showHome();                                            // "• Ana Sayfa" and the banner picture
    void setBreadcrumb(const QString& top, const QString& sub); // tags of Label1 and Image6, redrawn
    QWidget* openRiskWindow();                                  // Link(0): a new risk window each time
    void openLegislationSearch();                               // Link(2)
    void openFullTextSearch();                                  // LinkMetin, Ctrl+Shift+F
    void openDictionary();                                      // Link(3)
    void showUpdateList();                                      // Link(4)
    void chooseProvince(int index);                             // RefCombo
    void openMakerPage(const QString& path);                    // a page of the maker's site, in the browser
    void runMainCommandLine(const QString& commandLine);

    // ---- Updates
    void launchUpdater();
    void runUpdateCheck();
    QTimer* updateTimer() const { return m_timer2; }

    // ---- Windows
    QWidget* childView(const QString& name) const; // a loaded child view, or nullptr
    // A tool window by name: the loaded one, else a new one from the registry (nullptr when none
    // is registered). `create` false only looks.
    QWidget* toolWindow(const QString& name, bool create = true);
    QWidget* showToolWindow(const QString& name); // shown, raised and focused

    // ---- Keyboard regions: F6 and Shift+F6 move the focus menu column -> content ->
    // references pane -> top links and round again, as browsers and file managers do.
    enum class Region { None = -1, Menu, Content, References, Links };
    Region focusedRegion() const;    // where the keyboard focus is now
    bool focusRegion(Region region); // false when the region has nothing to take the focus
    void cycleRegion(int step);      // +1 for F6, -1 for Shift+F6
    QMdiArea* mdiArea() const { return m_mdi; }
    MenuColumn* menu() const { return m_menu; }
    PopupMenus* popupMenus() const { return m_menus; }

    // ---- State
    QString dataRoot() const { return m_setup.context->dataRoot; }
    const Catalogue& catalogue() const { return m_catalogue; }
    QString lastDispatched() const { return m_lastDispatched; }
    QString NetsizAc() const;
    void setOffline(bool offline);
    QString Label8() const;
    QString Label7() const;
    QString HizmeteOzelIsim() const { return m_officialUseName; }
    QString BtbSonArama;
    int UstMenuInd() const;
    int AltMenuInd() const;
    QString breadcrumbTop() const;      // tag of Label1
    QString breadcrumbSub() const;      // tag of Image6
    QString breadcrumbFullText() const; // "top - sub" uncut, as screen readers get it

    // ---- ShellHooks
    QString openTopLevelKey() const override;
    QString mainTitle() const override;
    QString breadcrumbCaption() const override;
    QString officialUseName() const override { return m_officialUseName; }
    QString installedUpdateDate() const override { return Label8(); }
    bool offline() const override;
    void tarifeAc(const QString& gtip, const QString& period, int option) override;
    void btbAc(const QString& gtip, const QString& period) override;
    void esyaAc(const QString& goodsName) override;
    QObject* newRiskWindow() override;
    QString lastBtbCode() const override { return BtbSonArama; }
    void setLastBtbCode(const QString& code) override { BtbSonArama = code; }
    void showPopupMenu(const QString& name, const QPoint& globalPos) override;
    QObject* activeChildView() const override;
    void activateMainWindow() override;
    QObject* openToolWindow(const QString& name) override { return showToolWindow(name); }
    void clearLastDispatched() override { m_lastDispatched.clear(); }
    QString statusText() const override { return Label7(); }
    void endProgram() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBars();
    void layoutTopBar();
    void showInstalledUpdate();
    QWidget* showChildView(const QString& name);
    void track(QWidget* window);
    void clickLink(int i);
    // The local offline page; in the references pane its short form, so the notice of the home
    // page is not repeated beside it.
    QUrl localNetPage(bool references = false) const;
    void expandArea(const QString& areaKey);

    ShellSetup& m_setup;
    AppContext& m_context;
    Catalogue m_catalogue;
    QString m_lastDispatched = QStringLiteral("-0");
    QString m_officialUseName;
    PopupMenus* m_menus = nullptr;
    std::vector<QPointer<QWidget>> m_loaded; // windows this window loaded, in load order
    bool m_ending = false;

    QWidget* m_topBar = nullptr;
    QWidget* m_refPanel = nullptr;
    QWidget* m_banner = nullptr; // Image21
    std::vector<LinkLabel*> m_links;
    LinkLabel* m_fullTextLink = nullptr; // "Metinde Ara", beside "Mevzuat Arama"
    LinkLabel* m_home = nullptr; // Label2
    QLabel* m_label1 = nullptr;  // breadcrumb caption
    QWidget* m_image5 = nullptr; // breadcrumb background piece
    QWidget* m_image6 = nullptr; // breadcrumb marker
    QLabel* m_label6 = nullptr;  // " ..."
    QString m_image6Tag;
    MenuColumn* m_menu = nullptr;
    QMdiArea* m_mdi = nullptr;
    LinkLabel* m_refBand = nullptr;
    QComboBox* m_refCombo = nullptr;
    WebPane* m_webBrowser2 = nullptr;
    QLabel* m_label7 = nullptr;
    QLabel* m_label8 = nullptr;
    QLabel* m_netsizAc = nullptr;
    LinkLabel* m_allReferences = nullptr;
    QTimer* m_timer2 = nullptr;

    friend class PopupMenus;
};

} // namespace velora
