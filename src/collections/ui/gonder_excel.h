#pragma once

#include "collections/list_export.h"
#include "platform/app_context.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QTreeWidget;

namespace velora {

// The small progress window of the spreadsheet exports: a text and a bar. Each change of the text
// repaints it at once, so it is current while the export keeps the interface thread busy.
class GonderExcel : public QWidget {
    Q_OBJECT
public:
    explicit GonderExcel(QWidget* parent = nullptr);
    void setText(const QString& text);
    void setMaximum(int maximum);
    void setValue(int value);
    // Shows it centred over its parent (or the screen), without blocking.
    void showCentred();

private:
    QLabel* m_text;      // `Label1`
    QProgressBar* m_bar; // `Bar`
};

// Sends a document list to the spreadsheet application: the same steps for every view.
//  - an empty list: "Microsoft Excel'e gönderilecek öğe bulunamadı." and nothing else;
//  - the user confirms; the progress window shows the steps;
//  - the sheet is written as an .xlsx file (deliverWorkbook): opened with the desktop's application
//    for .xlsx, or, without one, saved where the save dialog places it, and the user told where;
//  - a failure: "Liste Excel'e Aktarılamadı." with the reason ("Hata #429" when it could not be
//    written).
// Returns the path of the written workbook, or "" when nothing was written.
QString sendListToSpreadsheet(AppContext& context, const ListExportRequest& request, QWidget* parent);

// The same steps for an export with its own layout: `entries` is the number of list entries (the
// bar's maximum), `title` names the file, `confirmed` runs once the user said Yes (before the
// progress window shows), and `build` writes the sheet, telling its progress callback each entry.
QString sendWorkbookToSpreadsheet(AppContext& context, int entries, const QString& title,
                                  const std::function<void()>& confirmed,
                                  const std::function<Workbook(const std::function<void(int)>&)>& build,
                                  QWidget* parent);

// The entries of a list in the order shown, each with the texts of `columns` (logical column
// numbers) in the order given: the rows a ListExportRequest wants.
std::vector<QStringList> visibleRows(const QTreeWidget* list, const QList<int>& columns);

} // namespace velora
