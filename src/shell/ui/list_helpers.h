#pragma once

#include <QList>
#include <QString>

class QComboBox;
class QFont;
class QHeaderView;
class QTableView;
class QTreeView;
class QWidget;

namespace velora {

// Records a search phrase: moves it to the top of the combo's list (removing an equal item),
// selects it and rewrites "logs\" + name under the data root with the first 24 items. The combo's
// signals are held back while its list changes, so no search runs again from here.
void save_search_history(QComboBox* combo, const QString& name, const QString& phrase,
                         const QString& dataRoot);
// Fills a search combo with its history file, in file order (after the items it already has).
void load_search_history(QComboBox* combo, const QString& name, const QString& dataRoot);

// Saves (save = true) or restores the column widths of a list in
// "logs\<window name>.<list name>(<index>).log", in twips (15 per pixel at 96 dpi).
void keep_column_widths(QWidget* window, QTreeView* list, bool save, const QString& dataRoot, int index = 0);
void keep_column_widths(QWidget* window, QTableView* list, bool save, const QString& dataRoot, int index = 0);
// The same for a bare header; `listName` is the list control's name.
void keep_column_widths(QWidget* window, const QString& listName, QHeaderView* header, bool save,
                        const QString& dataRoot, int index = 0);

// ---- Widths by the real text. The design's widths are minimums: measured in the font in use, a
// column is never narrower than its header text, and a column of tariff codes never narrower
// than the widest twelve-digit code.

// Width in pixels a list cell needs to show `text` whole in `font` (the cell's margins included).
int cellTextWidth(const QTreeView* list, const QFont& font, const QString& text);
// Width a list cell needs for the widest code "dddd.dd.dd.dd.dd" in the list's font, bold
// included (the widest digit of the font counted twelve times).
int codeCellWidth(const QTreeView* list);
// The narrowest the column may be: its header's text (when `header`), and for a code column the
// widest code after `codeLeading` pixels (an icon before the code).
int readableColumnWidth(const QTreeView* list, int column, bool codes, bool header = true,
                        int codeLeading = 0);
// Raises the columns to their readable width now and keeps them there when they are resized
// (by the user, by restored widths or by the program): `codeColumns` hold tariff codes.
// `headers` false leaves out the header texts (a list whose header row is one long title).
void keepColumnsReadable(QTreeView* list, const QList<int>& codeColumns = {}, bool headers = true,
                         int codeLeading = 0);

// Pixel and twip conversions at a given logical dpi.
int pixelsToTwips(int pixels, int dpi);
int twipsToPixels(int twips, int dpi);

} // namespace velora
