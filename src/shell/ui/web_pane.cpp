#include "shell/ui/web_pane.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace velora {

WebPane::WebPane(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

bool WebPane::focusNextPrevChild(bool next) {
    QWidget* top = window();
    QWidget* w = this;
    // The chain is a ring: bounded by one round.
    for (int steps = 0; steps < 100000; ++steps) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this)
            break;
        if (isAncestorOf(w) || w->window() != top || w->focusProxy())
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

namespace {

class WebEnginePane : public WebPane {
public:
    // Chromium hands the focus back past the page's last link through the view's
    // focusNextPrevChild, which climbs to this pane's.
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
