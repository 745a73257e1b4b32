#pragma once

#include "core/errors.h"
#include "platform/app_context.h"
#include "platform/desktop.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace velora {

class Workbook;

// ---- Opening documents and programs of the data tree ------------------------------------------
// Paths are stored paths relative to the data root ("\" separators, any letter case).

// Opens a word-processor document (and every other type except spreadsheets) in its application.
void open_document(AppContext& ctx, const QString& path);
// Opens a spreadsheet document in its application.
void open_spreadsheet(AppContext& ctx, const QString& path);
// The opener the document lists use: spreadsheets by their path, everything else as a document.
void open_by_type(AppContext& ctx, const QString& path);
// True when the path's last three characters are "xls" in any letter case.
bool isSpreadsheetPath(const QString& path);
// Full path of the program associated with an extension (".doc"), or "" when none exists.
QString find_associated_program(AppContext& ctx, const QString& extension);
// The program part of an open command: a quoted program up to its closing quote, otherwise the
// part before the first blank (the whole command when there is no terminator).
QString programFromOpenCommand(const QString& command);
// Starts a program of the data tree ("X.exe" or "X"), detached, in its own folder.
void run_program(AppContext& ctx, const QString& command);

// ---- Spreadsheet exports ----------------------------------------------------------------------

// Opens a written workbook file in the application associated with spreadsheets. The caller
// shows its own messages: NoApplication when no application handles .xlsx files.
OpenResult openWorkbookFile(AppContext& ctx, const QString& path);
// A new file name in the export folder for a workbook titled `title` (unsafe characters replaced,
// time-stamped by the clock, never an existing file).
QString newExportPath(AppContext& ctx, const QString& title);
// Writes the workbook to newExportPath(title) and opens it. A failed write gives Failed with the
// writer's error number and description; the path written is stored in *writtenPath.
OpenResult saveAndOpenWorkbook(AppContext& ctx, const Workbook& workbook, const QString& title,
                               QString* writtenPath = nullptr);

// What became of an exported workbook.
struct WorkbookDelivery {
    enum class Status {
        Opened,      // written to the export folder and handed to the desktop's .xlsx application
        Saved,       // no application: written where the user chose (or left in the export folder)
        Cancelled,   // no application and the user cancelled the save dialog: nothing written
        WriteFailed, // the file could not be written
        OpenFailed,  // written, but the desktop failed to open it
    };
    Status status = Status::Opened;
    QString path;    // the file written (Opened, Saved, OpenFailed) or meant to be (WriteFailed)
    Failure failure; // WriteFailed, OpenFailed
};
// The title of the save dialog and the file filter it shows.
inline const QString kSaveWorkbookTitle = QStringLiteral("Çalışma Kitabını Kaydet");
inline const QString kWorkbookFilter = QStringLiteral("Excel Çalışma Kitabı (*.xlsx)");
// Writes the workbook in every case. With an application for .xlsx on the desktop it goes to the
// export folder and is opened there; without one the save dialog (opened in the save folder)
// places it. The caller tells the user the outcome (reportWorkbookDelivery).
WorkbookDelivery deliverWorkbook(AppContext& ctx, const Workbook& workbook, const QString& title);
// The messages of an outcome: where a saved workbook is; `failedText` followed by the reason for
// a failure ("Hata #429" for a workbook that could not be written). Nothing for Opened or
// Cancelled.
void reportWorkbookDelivery(AppContext& ctx, const WorkbookDelivery& delivery, const QString& failedText);

// ---- Search histories ("logs\" + name under the data root) ------------------------------------

inline constexpr int kMaxHistoryLines = 24;

// Moves the phrase to the top of `items` (removing the first item equal to it once both are
// trimmed; the phrase itself is kept as given) and rewrites the history file with at most 24 of
// the items. Errors are ignored; false when the file could not be written.
bool saveSearchHistory(const QString& dataRoot, const QString& name, QStringList& items,
                       const QString& phrase);
// The lines of a history file in file order; empty when there is none.
QStringList loadSearchHistory(const QString& dataRoot, const QString& name);

// ---- List column widths ("logs\<window>.<control>(<index>).log") -------------------------------

// Stored path of the width file of a list control.
QString columnWidthsFile(const QString& window, const QString& control, int index = 0);
// Writes one width per line (twips, whole numbers). Errors are ignored; false when not written.
bool saveColumnWidths(const QString& dataRoot, const QString& file, const QList<int>& twips);
// Widths for `columnCount` columns, or nullopt when there is no file. A file with fewer numbers
// gives the remaining columns the last number read (0 when none was read).
std::optional<QList<int>> loadColumnWidths(const QString& dataRoot, const QString& file, int columnCount);

} // namespace velora
