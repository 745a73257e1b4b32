#include "shell/ui/web_pane.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace velora {

namespace {

class WebEnginePane : public WebPane {
public:
    explicit WebEnginePane(QWidget* parent) : WebPane(parent), m_view(new QWebEngineView(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        setFocusProxy(m_view);
    }
    void navigate(const QUrl& url) override {
        m_address = url;
        m_view->setUrl(url);
    }
    QUrl address() const override { return m_address; }

private:
    QWebEngineView* m_view;
    QUrl m_address;
};

} // namespace

WebPaneFactory webEnginePanes() {
    return [](QWidget* parent) -> WebPane* { return new WebEnginePane(parent); };
}

} // namespace velora
