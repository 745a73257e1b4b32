#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velora {

// What the dispatcher does after showing the view that serves a menu entry.
enum class DispatchAction {
    None,                // show the view only (home page, favourites)
    LoadList,            // DocumentListView::ListeyiYenile(title, file)
    LoadSource,          // CategoryBrowserView::loadSource(number)
    SelectPosition,      // CategoryBrowserView::selectCategoryPosition(number)
    SelectPositionFocus, // the same, then focus on the category combo
    SelectName,          // CategoryBrowserView::selectCategoryName(name)
    TariffWindow,        // tool window Tarife: shown, focused, first period, Kapatma "1"
    BtbWindow,           // tool window Btbler: shown, focused, focus on Gtip(0)
    GoodsIndexWindow,    // tool window FindEsya: last dispatch cleared, shown normal
};

struct DispatchStep {
    QString view; // view or tool window name
    DispatchAction action = DispatchAction::None;
    QString title;  // LoadList
    QString file;   // LoadList: list file or document, relative to the data root
    int number = 0; // LoadSource, SelectPosition*
    QString name;   // SelectName
    bool isToolWindow() const {
        return action == DispatchAction::TariffWindow || action == DispatchAction::BtbWindow ||
               action == DispatchAction::GoodsIndexWindow;
    }
};

// The first matching row of the dispatch table for (area key, entry number); nullopt when no
// row matches (nothing happens).
std::optional<DispatchStep> dispatchStep(const QString& key, int no);

// Every record file the table loads as a category list ("Tarife.dll" ...), once each, in table
// order (documents opened whole are left out).
QStringList dispatchListFiles();

// The text kept as the last dispatched entry: key + "-" + no.
QString dispatchMark(const QString& key, int no);

// The tariff and BTB window entries dispatch even when they repeat the last entry.
bool isRepeatExempt(const QString& key, int no);

// True when IslemYap should act, given the last dispatched entry.
bool shouldDispatch(const QString& lastMark, const QString& key, int no);

} // namespace velora
