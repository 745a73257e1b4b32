#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/web_pane.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace velora {

class LinkLabel;

// The home page: the maker's header and daily announcements, and the exchange-rate strip.
// Offline the large web view shows the local "net.html" of the program's folder and the header
// view is hidden, so the notice shows once.
class Anasayfa : public QWidget {
    Q_OBJECT
public:
    Anasayfa(AppContext& context, ShellHooks& shell, const WebPaneFactory& panes,
             const QString& programFolder, QWidget* parent = nullptr);
    std::function<void()> onPointerMoved; // the main window restores its references band

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void load();
    AppContext& m_context;
    ShellHooks& m_shell;
    QString m_programFolder;
    WebPane* m_webBrowser1;
    WebPane* m_webBrowser3;
    QLabel* m_title;
    QLabel* m_dollarBuying;
    QLabel* m_dollarSelling;
    QLabel* m_euroBuying;
    QLabel* m_euroSelling;
    LinkLabel* m_archive;
};

} // namespace velora
