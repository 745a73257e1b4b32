#pragma once
// The chapter model: logical rows of a chapter file, their ancestry chains, the chapter listing
// with its separators, the GTİP lookup in a listed chapter, the position wording text and the
// look of a row by indent level.
//
//   Result<Chapter> c = readChapter(root, period, 1, title, lookupLayout(period.year));
//       c.value.rows: logical rows in file order (kept on a read error; failure 53 = missing file)
//   std::vector<ListItem> list = chapterListing(c.value.rows);    separators before new headings
//   LookupKeys keys = lookupKeys(boxes);                           dotted key + heading key
//   int row = findPosition(list, keys, selectedRow);               next match, with wrap-around
//   QStringList lines = wordingLines(list[row].row);               position number, "", chain texts
//
// Everything here is plain data (QtCore), safe to build on a worker thread and hand to a window.

#include "core/errors.h"
#include "core/gtip.h"
#include "tariff/tariff_files.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace velora::tariff {

// The six columns of a row: position number, description, unit (or conventional rate), statutory
// rate, concessional rate, rate under Law 474 (or EU/EFTA rate, supplementary unit). A four-field
// record fills columns 1, 2, 3 and 6.
using Columns = std::array<QString, 6>;
enum Column { PositionColumn = 0, DescriptionColumn = 1, UnitColumn = 2, SixthColumn = 5 };

// One entry of an ancestry chain; entries are shared between the rows of a chapter.
struct ChainNode {
    Columns columns;
    int depth = 0;
    std::shared_ptr<const ChainNode> parent; // the nearest non-empty entry above
};

// A logical row of a chapter file.
struct TariffRow {
    Columns columns;                        // trimmed texts
    int level = 0;                          // dashes in the leading run of "-" and blanks of the description
    int digits = 0;                         // length of the position number without dots (0 = no number)
    QString headingKey;                     // first four characters of the position number without dots
    int chapter = 0;                        // the chapter the row was read from (depth 0 of the chain)
    std::shared_ptr<const ChainNode> chain; // depth level + 1: the row itself

    const QString& position() const { return columns[PositionColumn]; }
    const QString& description() const { return columns[DescriptionColumn]; }
    // The chain by depth 0 .. level + 1; an empty entry is all-empty columns.
    std::vector<Columns> chainEntries() const;
};

// A row of a chapter listing or of a word search: a position row or a separator.
struct ListItem {
    bool separator = false;
    TariffRow row; // empty for a separator
};

struct Chapter {
    QString notes; // first header value
    std::vector<TariffRow> rows;
};

// Reads a chapter file. Missing file: failure 53 and no rows (callers show no message). A read
// error (a record with too few fields, a quote that never closes): the rows handed on before it
// and the failure.
Result<Chapter> readChapter(const QString& dataRoot, const Period& period, int chapter,
                            const QString& chapterTitle, Layout layout);
// Notes only (the first header value); failure 53 when the file is missing.
Result<QString> readChapterNotes(const QString& dataRoot, const Period& period, int chapter);
// "7. Fasıl dosyasında hata tespit edildi."
QString chapterErrorMessage(int chapter);
// "Hata #" + number
QString errorTitle(int number);

// Indent level of a description (at most the first 20000 characters are looked at).
int indentLevel(QStringView description);
// The depth-0 entry: "Fasıl " + chapter number, chapter title.
Columns chapterEntry(int chapter, const QString& title);

// The rows of a chapter listing: a separator before each row whose heading key is not empty and
// differs from the last one seen (starting with the first row's heading key).
std::vector<ListItem> chapterListing(std::vector<TariffRow> rows);

// ---- GTİP lookup ----------------------------------------------------------------------------

inline const QString kCodeInvalidMessage = QStringLiteral("GTİP numarası hatalı");
inline const QString kCodeNotFoundMessage = QStringLiteral("Aranılan GTİP bulunamadı.");

// True when box 1 holds at least two digits (else "GTİP numarası hatalı").
bool lookupCodeValid(const gtip::Boxes& boxes);
// Numeric value of the first two digits of box 1.
int lookupChapter(const gtip::Boxes& boxes);
// "1-08": what tells a listed chapter apart.
QString loadedChapterKey(int chapter, const QString& fileTag);

struct LookupKeys {
    QString dotted;  // box 1, "." box 2 when not empty, then each further box while the previous has 2 digits
    QString heading; // heading form of box 1; empty (never matches) when box 2 has two digits
};
LookupKeys lookupKeys(const gtip::Boxes& boxes);
// The position number begins with the dotted key or with the heading key.
bool positionMatches(const QString& position, const LookupKeys& keys);
// The first matching row from the row after `selected` to the end, then from the first row up to
// `selected` (wrap-around; -1 = nothing selected). -1 when none matches.
int findPosition(const std::vector<ListItem>& items, const LookupKeys& keys, int selected);
// Boxes of a code typed on the command line or handed by a window: dots and parentheses
// removed, cut as the split form (a partial code leaves later boxes short or empty). False when
// the code holds anything but digits, dots, parentheses and blanks around it.
bool boxesFromCode(QStringView code, gtip::Boxes& boxes);

// ---- Position tools -------------------------------------------------------------------------

// The position wording: the row's position number, an empty line, then the description of each
// chain entry from depth 0 (the chapter title) to the row itself, trimmed (an empty entry gives
// an empty line). A window joins the lines with CR LF and ends the last one with CR LF.
QStringList wordingLines(const TariffRow& row);
QString wordingText(const TariffRow& row);
// Digits a wording needs: 8 for the English version, 12 otherwise.
int wordingDigits(Version version);
// Numeric value of the position number (0: it does not begin with a digit).
bool hasNumericPosition(const QString& position);
// "Yazım diline çevrilecek tarifenin GTİP nosu en az 12 haneli olmalıdır."
QString wordingDigitsMessage(int digits);
// "3. fasıla ait açıklama bulunamadı."
QString notesMissingMessage(int chapter);

// Tooltip lines of a long description: the first blank at or after character 80 ends a line
// (the blank dropped), until the rest is at most 80 characters or has no blank from 80 on.
QStringList wrapDescription(QStringView description);

// How a position row is drawn (position number and description; the other columns keep the
// default look).
struct RowLook {
    enum class Colour { Default, Rgb, WindowText };
    Colour colour = Colour::Default;
    int red = 0, green = 0, blue = 0;
    bool bold = false;
};
RowLook rowLook(int level, bool descriptionEmpty);

} // namespace velora::tariff
