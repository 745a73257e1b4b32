/*
 * Builds the named pop-up menus once, at construction, and keeps them in a hash by name, so views
 * can fetch one with menu() or open it with popup(). Each item is a lambda that works through the
 * main window given to attach(), or through a tool window looked up via it. Until attach() is
 * called m_main is null and every item does nothing. Menus get the owner widget as parent; when
 * there is no owner they have no parent and the destructor deletes them.
 */
#include "shell/ui/popup_menus.h"

#include "shell/copied_rows.h"
#include "shell/server_pages.h"
#include "shell/ui/link_label.h"
#include "shell/ui/main_window.h"
#include "shell/ui/tool_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace velora {

namespace {
// Reads the literal as UTF-8, so the Turkish captions keep their non-ASCII letters.
QString u(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

PopupMenus::PopupMenus(QWidget* owner) : QObject(owner), m_owner(owner) {
    build();
}

// With a null owner, add() created the menus without a parent, so nothing else would delete them.
PopupMenus::~PopupMenus() {
    // Menus without an owner widget are ours to delete.
    if (!m_owner)
        qDeleteAll(m_menus);
}

// The name serves as object name, accessible name and hash key. Adding a name twice replaces the
// hash entry, and the earlier menu can then be reached only through its parent.
QMenu* PopupMenus::add(const QString& name) {
    auto* menu = new QMenu(m_owner);
    menu->setObjectName(name);
    menu->setAccessibleName(name);
    m_menus.insert(name, menu);
    return menu;
}

// An unknown name gives nullptr from the hash, so nothing opens.
void PopupMenus::popup(const QString& name, const QPoint& globalPos) {
    if (QMenu* m = menu(name))
        m->popup(globalPos);
}

void PopupMenus::build() {
    // Every lookup passes false. An unloaded window then yields null, and the caller's
    // dynamic_cast or null check turns the item into a no-op.
    auto tool = [this](const char* name) -> QWidget* {
        return m_main ? m_main->toolWindow(QString::fromLatin1(name), false) : nullptr;
    };
    // "Tarife Tespiti" keeps its own colour on the dark band once its menu is gone (black would
    // not read there); the pointer left it while the menu was open, so it is restored here.
    auto restoreLink1 = [this] {
        // Called both on aboutToHide and after the Tarife items run, so the link gets its colour
        // back once the pointer has left it.
        if (!m_main)
            return;
        if (auto* link = m_main->findChild<LinkLabel*>(QStringLiteral("Link(1)")))
            link->restore();
    };

    QMenu* ptarife = add(QStringLiteral("ptarife"));
    connect(ptarife, &QMenu::aboutToHide, this, restoreLink1);
    ptarife->addAction(u("Tarife Pozisyon Metinlerinde Arama"), this, [this, tool, restoreLink1] {
        if (!m_main)
            return;
        // The window is opened before it is looked up. The lookup does not load windows, so doing
        // it first would find nothing to focus.
        m_main->TarifeAc(QString(), QString(), 2);
        restoreLink1();
        if (auto* t = dynamic_cast<TariffTool*>(tool("Tarife")))
            t->focusWord();
    });
    ptarife->addAction(u("Bağlayıcı Tarife Bilgilerinde Arama"), this, [this, tool, restoreLink1] {
        if (!m_main)
            return;
        m_main->BtbAc(QString(), QString());
        restoreLink1();
        if (auto* t = dynamic_cast<BtbTool*>(tool("Btbler")))
            t->focusWord();
    });
    ptarife->addAction(u("Eşya Fihristinde Arama"), this, [this, tool, restoreLink1] {
        if (!m_main)
            return;
        m_main->EsyaAc(QString());
        restoreLink1();
        if (QWidget* w = tool("FindEsya"))
            w->setFocus();
    });
    // Unlike the other three items, this one opens a tool window by name and gives nothing focus.
    ptarife->addAction(u("GTİP Öner"), this, [this, restoreLink1] {
        if (!m_main)
            return;
        m_main->openToolWindow(QStringLiteral("GtipOner"));
        restoreLink1();
    });

    // These items act only on the Tarife tool window. They do nothing when it is not loaded or is
    // of another type.
    QMenu* pcopym = add(QStringLiteral("pcopym"));
    pcopym->addAction(u("Tarife yazım diline çevir"), this, [tool] {
        if (auto* t = dynamic_cast<TariffTool*>(tool("Tarife")))
            t->tikla(5);
    });
    pcopym->addAction(u("İth.- İhr. Risk Kritiği"), this, [tool] {
        if (auto* t = dynamic_cast<TariffTool*>(tool("Tarife")))
            t->tikla(6);
    });
    pcopym->addSeparator();
    pcopym->addAction(u("Seçili Olanları Kopyala"), this, [tool] {
        if (auto* t = dynamic_cast<TariffTool*>(tool("Tarife"))) {
            // The clipboard is cleared and then given the selected rows, turned into one text by
            // copiedRowsText.
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(copiedRowsText(t->selectedRows()));
        }
    });

    QMenu* presim = add(QStringLiteral("presim"));
    presim->addAction(u("Resmi Kopyala"), this, [tool] {
        if (auto* t = dynamic_cast<BtbTool*>(tool("Btbler"))) {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setPixmap(t->picture());
        }
    });

    QMenu* pfavorities = add(QStringLiteral("pfavorities"));
    pfavorities->addAction(u("Sık Kullanılanlara Ekle"), this, [this] {
        if (!m_main)
            return;
        // The item acts on whichever child view is active, and only if that view is a
        // FavouritesSource.
        if (auto* view = dynamic_cast<FavouritesSource*>(m_main->activeChildView()))
            view->AddFavorities();
    });

    QMenu* pfavorite2 = add(QStringLiteral("pfavorite2"));
    // Same action, but aimed at the FindMevzuat tool window instead of the active view.
    pfavorite2->addAction(u("Sık Kullanılanlara Ekle"), this, [tool] {
        if (auto* search = dynamic_cast<FavouritesSource*>(tool("FindMevzuat")))
            search->AddFavorities();
    });

    QMenu* pfavorities3 = add(QStringLiteral("pfavorities3"));
    pfavorities3->addAction(u("Sık Kullanılanlardan Çıkart"), this, [this] {
        if (!m_main)
            return;
        if (auto* view = dynamic_cast<FavouritesRemoval*>(m_main->childView(QStringLiteral("Favorities"))))
            view->removeChosen();
    });

    QMenu* yardims = add(QStringLiteral("Yardims"));
    // Returns a slot for one page path. The captured pointer refers to a string literal, which
    // outlives the menu.
    auto page = [this](const char* path) {
        return [this, path] {
            if (m_main)
                m_main->openMakerPage(QString::fromUtf8(path));
        };
    };
    yardims->addAction(u("Sunuş"), this, page("index.php?id=sayfaac&pid=5"));
    yardims->addAction(u("PC Kullanım Kılavuzu"), this, page("index.php?id=sayfaac&pid=8"));
    yardims->addAction(u("Mobil Kullanım Kılavuzu"), this, page("index.php?id=mobil_kullanim"));
    yardims->addAction(u("Kullanım Filmleri"), this, page("index.php?id=filmler&tip=1"));
    yardims->addSeparator();
    yardims->addAction(u("Programı Hazırlayan"), this, page("index.php?id=sayfaac&pid=1"));
    yardims->addSeparator();
    yardims->addAction(u("Referanslar"), this, page("index.php?id=referans&tip=1"));
}

} // namespace velora
