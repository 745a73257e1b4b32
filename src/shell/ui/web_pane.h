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
    using QWidget::QWidget;
    virtual void navigate(const QUrl& url) = 0;
    virtual QUrl address() const = 0; // where the pane was last sent
};

using WebPaneFactory = std::function<WebPane*(QWidget* parent)>;

// The embedded browser (Qt WebEngine).
WebPaneFactory webEnginePanes();

} // namespace velora
