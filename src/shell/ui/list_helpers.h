#pragma once

#include <QString>

class QComboBox;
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

// Pixel and twip conversions at a given logical dpi.
int pixelsToTwips(int pixels, int dpi);
int twipsToPixels(int twips, int dpi);

} // namespace velora
