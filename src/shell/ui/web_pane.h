#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

namespace velora {

// A web view that navigates to an address or a local file. The production pane is a real
// embedded browser; tests inject panes that only record where they were sent.
class WebPane : public QWidget {
    Q_OBJECT
public:
    explicit WebPane(QWidget* parent = nullptr);
    virtual void navigate(const QUrl& url) = 0;
    virtual QUrl address() const = 0; // where the pane was last sent

protected:
    // Tab past the page's last link (Shift+Tab before its first) goes on to the next (previous)
    // control of the window outside the pane, also when the pane lies in a child view whose own
    // Tab chain would lead back into the page.
    bool focusNextPrevChild(bool next) override;
};

using WebPaneFactory = std::function<WebPane*(QWidget* parent)>;

// The embedded browser (Qt WebEngine).
WebPaneFactory webEnginePanes();

} // namespace velora
