#pragma once

#include "platform/app_context.h"
#include "suggest/suggest_decisions.h"

#include <QDialog>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace velora {

// "Kararlarım": the codes the user chose for descriptions of goods, newest first; the chosen ones
// are deleted (after a question) or all are exported to a workbook. A damaged decisions file shows
// what was read and where the fault is.
class Kararlarim : public QDialog {
    Q_OBJECT
public:
    explicit Kararlarim(AppContext& context, QWidget* parent = nullptr);
    void reload();
    QString statusText() const;

signals:
    void decisionsChanged();

private:
    void removeChosen();
    void exportAll();

    AppContext& m_context;
    std::vector<suggest::Decision> m_decisions; // in list order
    QTreeWidget* m_list = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_remove = nullptr;
};

} // namespace velora
