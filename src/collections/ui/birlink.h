#pragma once

#include "platform/app_context.h"
#include "shell/ui/view_registry.h"

#include <QWidget>

class QAbstractButton;
class QLabel;

namespace velora {

// The page of a single document (the customs law, the customs regulation): its title, a fixed
// description and a button that opens it.
class BirLink : public QWidget, public DocumentListView {
    Q_OBJECT
public:
    explicit BirLink(AppContext& context, QWidget* parent = nullptr);

    // Shows the page for the document `file` (relative to the data root) under `title`.
    void ListeyiYenile(const QString& title, const QString& file) override;

private:
    void openDocument();

    AppContext& m_context;
    QLabel* m_title;         // `Label1`
    QLabel* m_path;          // `Label2`, hidden
    QLabel* m_description;   // `Label3`
    QAbstractButton* m_open; // `XPButton1`
};

} // namespace velora
