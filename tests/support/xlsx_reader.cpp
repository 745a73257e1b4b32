/*
 * Reads an .xlsx package back from disk for test assertions, using minizip to pull out single
 * entries and QXmlStreamReader to walk their XML. The constructor runs parse once. It lists the
 * archive, then reads the document title, the shared-string table, the style tables and the
 * workbook, and follows relationship files from the workbook to each sheet and from each sheet to
 * its drawing. Results go into sharedStrings_, cellStyles_ and sheets_, and every public getter
 * looks them up through sheetAt, giving an empty or default value for an out-of-range sheet.
 * Shared strings are read before sheets because string cells store only an index into that table.
 */
#include "support/xlsx_reader.h"

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <memory>
#include <unzip.h>

namespace velora::test {

namespace {

// Deleter for the minizip handle, so every early return in readZipEntry and zipEntryNames closes
// the archive.
struct ZipCloser {
    void operator()(void* z) const {
        if (z)
            unzClose(z);
    }
};
using Zip = std::unique_ptr<void, ZipCloser>;

// Gives an empty handle when unzOpen64 fails, and callers test for that before use;
// QFile::encodeName converts the path to the local file-system encoding.
Zip openZip(const QString& path) {
    return Zip(unzOpen64(QFile::encodeName(path).constData()));
}

// "FF800000" -> 0x800000; -1 when absent.
int argb(QStringView text) {
    // The alpha byte is masked off, so "80FF0000" and "FFFF0000" both give 0xFF0000; text that is
    // not hex also yields -1.
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const uint v = text.toUInt(&ok, 16);
    return ok ? static_cast<int>(v & 0xFFFFFF) : -1;
}

// Converts column letters in bijective base 26 to a 1-based number and stops at the first
// non-letter, so "AB12" works too: A gives 1, then 1*26+2 = 28. Case is folded, so "ab" gives the
// same.
int columnNumber(QStringView letters) {
    int n = 0;
    for (const QChar c : letters) {
        if (!c.isLetter())
            break;
        n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return n;
}

// Leading letters of a cell reference, upper-cased; lastRowWithValue uses their length to find
// where the row digits start.
QString letters(QStringView cell) {
    QString out;
    for (const QChar c : cell) {
        if (!c.isLetter())
            break;
        out += c.toUpper();
    }
    return out;
}

// "a/b/../c" -> "a/c"; targets in relationship files are relative to the source's folder.
QString resolveTarget(const QString& baseFolder, const QString& target) {
    // A target starting with "/" is rooted at the package, so the base folder is dropped;
    // otherwise it is resolved against the base, e.g. base "xl/worksheets" and
    // "../drawings/drawing1.xml" give "xl/drawings/drawing1.xml".
    QStringList parts = target.startsWith(QLatin1Char('/'))
                            ? QStringList{}
                            : baseFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // "." segments are skipped and ".." drops the last collected segment.
    for (const QString& p : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String(".."))
            parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// Folder part of an entry name without the trailing slash; empty for a top-level entry.
QString folderOf(const QString& entry) {
    const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : entry.left(slash);
}

// Relationship file of an entry, kept in a "_rels" folder beside it: "xl/workbook.xml" maps to
// "xl/_rels/workbook.xml.rels".
QString relsOf(const QString& entry) {
    return folderOf(entry) + QStringLiteral("/_rels/") + entry.mid(entry.lastIndexOf(QLatin1Char('/')) + 1) +
           QStringLiteral(".rels");
}

// Relationship id -> resolved entry name.
QHash<QString, QString> readRels(const QString& zip, const QString& source) {
    // A missing .rels entry gives an empty map, so later lookups of an id yield an empty entry
    // name.
    QHash<QString, QString> out;
    const auto data = readZipEntry(zip, relsOf(source));
    if (!data)
        return out;
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        xml.readNext();
        // Targets are resolved against the folder of the source part, not the folder of the .rels
        // file.
        if (xml.isStartElement() && xml.name() == QLatin1String("Relationship"))
            out.insert(
                xml.attributes().value(QLatin1String("Id")).toString(),
                resolveTarget(folderOf(source), xml.attributes().value(QLatin1String("Target")).toString()));
    }
    return out;
}

// Text of every <t> inside the current element (shared strings, inline strings, rich runs).
QString collectText(QXmlStreamReader& xml) {
    // Precondition: the reader stands on the start tag of the element to collect. Its name is
    // remembered so the loop stops at its end tag and leaves the reader there; runs such as
    // <r><t>a</t></r><r><t>b</t></r> concatenate to "ab".
    QString text;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

// Splits header or footer text into its three sections: "&LLeft&CMid&RPage &&" gives left "Left",
// centre "Mid", right "Page &". "&&" is a literal ampersand, any other code such as "&P" is
// consumed and dropped, and a lone "&" at the very end is kept as text.
XlsxHeaderFooter splitHeaderFooter(const QString& raw) {
    XlsxHeaderFooter hf;
    hf.raw = raw;
    QString* part = &hf.center; // text before any section code goes to the centre
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == QLatin1Char('&') && i + 1 < raw.size()) {
            const QChar code = raw[i + 1];
            ++i;
            if (code == QLatin1Char('&'))
                *part += QLatin1Char('&');
            else if (code == QLatin1Char('L'))
                part = &hf.left;
            else if (code == QLatin1Char('C'))
                part = &hf.center;
            else if (code == QLatin1Char('R'))
                part = &hf.right;
            continue;
        }
        *part += c;
    }
    return hf;
}

} // namespace

// Opens the archive afresh on each call, so reading several entries costs one open per entry. The
// name match is case-sensitive (last argument 1 to unzLocateFile).
std::optional<QByteArray> readZipEntry(const QString& zipPath, const QString& entryName) {
    const Zip zip = openZip(zipPath);
    if (!zip)
        return std::nullopt;
    if (unzLocateFile(zip.get(), entryName.toUtf8().constData(), 1) != UNZ_OK)
        return std::nullopt;
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return std::nullopt;
    QByteArray data;
    char buffer[16384];
    int n;
    // Reads in 16 KiB chunks until unzReadCurrentFile returns 0 at the end or a negative error
    // code.
    while ((n = unzReadCurrentFile(zip.get(), buffer, sizeof buffer)) > 0)
        data.append(buffer, n);
    // Closing after the full read lets minizip compare the CRC; a mismatch or a read error
    // discards the data instead of returning partial bytes.
    const bool crcOk = unzCloseCurrentFile(zip.get()) == UNZ_OK;
    if (n < 0 || !crcOk)
        return std::nullopt;
    return data;
}

QStringList zipEntryNames(const QString& zipPath) {
    QStringList names;
    const Zip zip = openZip(zipPath);
    if (!zip)
        return names;
    // Walks the central directory in stored order; an entry whose info cannot be read is skipped.
    for (int r = unzGoToFirstFile(zip.get()); r == UNZ_OK; r = unzGoToNextFile(zip.get())) {
        char name[1024];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK)
            names << QString::fromUtf8(name);
    }
    return names;
}

// All work happens here. Check ok() afterwards, because a failure leaves error_ set and sheets_
// holding only the sheets read before it.
XlsxReader::XlsxReader(const QString& path) : path_(path) {
    parse();
}

void XlsxReader::parse() {
    // An empty listing is reported as not a zip, which also covers a valid archive with no
    // entries.
    const QStringList entries = zipEntryNames(path_);
    if (entries.isEmpty()) {
        error_ = QStringLiteral("not a zip file: ") + path_;
        return;
    }

    // The title is optional; if several title elements appear, the last one wins.
    if (const auto core = readZipEntry(path_, QStringLiteral("docProps/core.xml"))) {
        QXmlStreamReader xml(*core);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("title"))
                title_ = xml.readElementText();
        }
    }

    if (const auto strings = readZipEntry(path_, QStringLiteral("xl/sharedStrings.xml"))) {
        QXmlStreamReader xml(*strings);
        while (!xml.atEnd()) {
            xml.readNext();
            // Each <si> becomes one list item, so the list index equals the shared-string index
            // used by cells of type "s".
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                sharedStrings_ << collectText(xml);
        }
    }

    // Styles: fonts, fills, borders, then the cell formats that combine them.
    if (const auto styles = readZipEntry(path_, QStringLiteral("xl/styles.xml"))) {
        // Temporary tables indexed by position within their section, which is how xf records refer
        // to them through fontId, fillId and borderId.
        struct Font {
            bool bold = false;
            QString name;
            double size = 0;
            int color = -1;
        };
        struct Border {
            bool top = false, bottom = false, left = false, right = false;
        };
        std::vector<Font> fonts;
        std::vector<int> fills;
        std::vector<Border> borders;
        QString section;
        QXmlStreamReader xml(*styles);
        while (!xml.atEnd()) {
            xml.readNext();
            // Clearing the section at each section's end tag keeps records in other lists, such as
            // the xf entries of cellStyleXfs, from being taken as cell formats.
            if (xml.isEndElement() &&
                (xml.name() == QLatin1String("fonts") || xml.name() == QLatin1String("fills") ||
                 xml.name() == QLatin1String("borders") || xml.name() == QLatin1String("cellXfs"))) {
                section.clear();
                continue;
            }
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            const auto attrs = xml.attributes();
            if (name == QLatin1String("fonts") || name == QLatin1String("fills") ||
                name == QLatin1String("borders") || name == QLatin1String("cellXfs")) {
                section = name.toString();
            } else if (section == QLatin1String("fonts")) {
                // Every font child edits the most recently opened font, and the emptiness checks
                // cover a child that comes before any font. A <b> without val counts as bold,
                // since an absent val differs from "0".
                if (name == QLatin1String("font"))
                    fonts.emplace_back();
                else if (name == QLatin1String("b") && !fonts.empty())
                    fonts.back().bold = attrs.value(QLatin1String("val")) != QLatin1String("0");
                else if (name == QLatin1String("sz") && !fonts.empty())
                    fonts.back().size = attrs.value(QLatin1String("val")).toDouble();
                else if (name == QLatin1String("name") && !fonts.empty())
                    fonts.back().name = attrs.value(QLatin1String("val")).toString();
                else if (name == QLatin1String("color") && !fonts.empty())
                    fonts.back().color = argb(attrs.value(QLatin1String("rgb")));
            } else if (section == QLatin1String("fills")) {
                // Each fill starts without a colour; only a fgColor rgb sets one, so fills without
                // an rgb keep -1.
                if (name == QLatin1String("fill"))
                    fills.push_back(-1);
                else if (name == QLatin1String("fgColor") && !fills.empty())
                    fills.back() = argb(attrs.value(QLatin1String("rgb")));
            } else if (section == QLatin1String("borders")) {
                if (name == QLatin1String("border")) {
                    borders.emplace_back();
                } else if (!borders.empty() && attrs.value(QLatin1String("style")) == QLatin1String("thin")) {
                    Border& b = borders.back();
                    if (name == QLatin1String("top"))
                        b.top = true;
                    else if (name == QLatin1String("bottom"))
                        b.bottom = true;
                    else if (name == QLatin1String("left"))
                        b.left = true;
                    else if (name == QLatin1String("right"))
                        b.right = true;
                }
            } else if (section == QLatin1String("cellXfs")) {
                // Each xf copies the referenced font, fill and border into a flat XlsxStyle. An
                // absent id attribute reads as 0, and an id past the end of its table leaves the
                // defaults.
                if (name == QLatin1String("xf")) {
                    XlsxStyle s;
                    const auto font = static_cast<size_t>(attrs.value(QLatin1String("fontId")).toInt());
                    const auto fill = static_cast<size_t>(attrs.value(QLatin1String("fillId")).toInt());
                    const auto border = static_cast<size_t>(attrs.value(QLatin1String("borderId")).toInt());
                    if (font < fonts.size()) {
                        s.bold = fonts[font].bold;
                        s.fontName = fonts[font].name;
                        s.fontSize = fonts[font].size;
                        s.fontColor = fonts[font].color;
                    }
                    if (fill < fills.size())
                        s.fillColor = fills[fill];
                    if (border < borders.size()) {
                        s.borderTop = borders[border].top;
                        s.borderBottom = borders[border].bottom;
                        s.borderLeft = borders[border].left;
                        s.borderRight = borders[border].right;
                    }
                    cellStyles_.push_back(s);
                } else if (name == QLatin1String("alignment") && !cellStyles_.empty()) {
                    XlsxStyle& s = cellStyles_.back();
                    s.vertical = attrs.value(QLatin1String("vertical")).toString();
                    s.horizontal = attrs.value(QLatin1String("horizontal")).toString();
                    s.wrap = attrs.value(QLatin1String("wrapText")) == QLatin1String("1");
                }
            }
        }
    }

    // Sheets in workbook order, found through the workbook's relationships.
    const QString workbookEntry = QStringLiteral("xl/workbook.xml");
    const auto workbook = readZipEntry(path_, workbookEntry);
    // Unlike the optional parts above, a missing workbook ends parsing with an error and no
    // sheets.
    if (!workbook) {
        error_ = QStringLiteral("no xl/workbook.xml");
        return;
    }
    const QHash<QString, QString> workbookRels = readRels(path_, workbookEntry);
    QXmlStreamReader wb(*workbook);
    std::vector<std::pair<QString, QString>> sheetEntries; // name, entry
    while (!wb.atEnd()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == QLatin1String("sheet")) {
            QString rid;
            // The relationship id is a namespaced attribute, so it is matched on its local name
            // "id" whatever its prefix.
            for (const auto& a : wb.attributes())
                if (a.name() == QLatin1String("id"))
                    rid = a.value().toString();
            // An id with no relationship gives an empty entry name, which then fails the sheet
            // read below.
            sheetEntries.emplace_back(wb.attributes().value(QLatin1String("name")).toString(),
                                      workbookRels.value(rid));
        }
    }

    // A sheet whose entry cannot be read stops parsing: sheets before it stay in sheets_, and
    // later ones are never read.
    for (const auto& [name, entry] : sheetEntries) {
        Sheet sheet;
        sheet.name = name;
        const auto data = readZipEntry(path_, entry);
        if (!data) {
            error_ = QStringLiteral("missing sheet entry ") + entry;
            return;
        }
        const QHash<QString, QString> sheetRels = readRels(path_, entry);
        QString drawingEntry;
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto n = xml.name();
            const auto attrs = xml.attributes();
            if (n == QLatin1String("c")) {
                CellData cell;
                const QString ref = attrs.value(QLatin1String("r")).toString();
                const QString type = attrs.value(QLatin1String("t")).toString();
                // A cell without an s attribute reads as style 0.
                cell.styleIndex = attrs.value(QLatin1String("s")).toInt();
                // Consumes the cell up to its end tag, so its <v> and <is> children are never seen
                // by the outer loop.
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                        break;
                    if (!xml.isStartElement())
                        continue;
                    if (xml.name() == QLatin1String("v")) {
                        const QString v = xml.readElementText();
                        cell.hasValue = true;
                        // "s" looks up the shared-string table, and an index out of range gives
                        // "". "str" and "b" keep the raw text. Any other kind, including a cell
                        // without t, is flagged as a number with its text as written, e.g. "3.5".
                        if (type == QLatin1String("s")) {
                            cell.text = sharedStrings_.value(v.toInt());
                        } else if (type == QLatin1String("str") || type == QLatin1String("b")) {
                            cell.text = v;
                        } else {
                            cell.text = v;
                            cell.number = true;
                        }
                    } else if (xml.name() == QLatin1String("is")) {
                        cell.text = collectText(xml);
                        cell.hasValue = true;
                    }
                }
                // The cell is stored even without a value, so a styled empty cell still counts for
                // hasCell and style but not for lastRowWithValue; the key is the reference as
                // written in the file.
                sheet.cells.insert(ref, cell);
            } else if (n == QLatin1String("row")) {
                // Only rows with an explicit height are recorded, keyed by their r number.
                if (attrs.hasAttribute(QLatin1String("ht")))
                    sheet.rowHeights.insert(attrs.value(QLatin1String("r")).toInt(),
                                            attrs.value(QLatin1String("ht")).toDouble());
            } else if (n == QLatin1String("col")) {
                if (attrs.hasAttribute(QLatin1String("width"))) {
                    const int min = attrs.value(QLatin1String("min")).toInt();
                    const int max = attrs.value(QLatin1String("max")).toInt();
                    // One <col> covers min..max inclusive, so min 2 and max 4 give columns 2, 3
                    // and 4 the same stored width; one element fills at most 16384 columns.
                    for (int c = min; c <= max && c - min < 16384; ++c)
                        sheet.columnWidths.insert(c, attrs.value(QLatin1String("width")).toDouble());
                }
            } else if (n == QLatin1String("mergeCell")) {
                sheet.merges << attrs.value(QLatin1String("ref")).toString();
            } else if (n == QLatin1String("oddHeader")) {
                sheet.header = splitHeaderFooter(xml.readElementText());
            } else if (n == QLatin1String("oddFooter")) {
                sheet.footer = splitHeaderFooter(xml.readElementText());
            } else if (n == QLatin1String("pageSetup")) {
                // Any other or missing orientation counts as portrait.
                sheet.landscape = attrs.value(QLatin1String("orientation")) == QLatin1String("landscape");
            } else if (n == QLatin1String("drawing")) {
                // The drawing is found through the sheet's own relationships, read into sheetRels
                // above.
                for (const auto& a : attrs)
                    if (a.name() == QLatin1String("id"))
                        drawingEntry = sheetRels.value(a.value().toString());
            }
        }
        if (!drawingEntry.isEmpty()) {
            if (const auto drawing = readZipEntry(path_, drawingEntry)) {
                QXmlStreamReader dx(*drawing);
                // Anchor col and row are 0-based and read only inside <from>; when a <pic> closes,
                // the last anchor seen becomes a cell name, so only pic elements produce entries.
                bool inFrom = false;
                int col = 0;
                int row = 0;
                while (!dx.atEnd()) {
                    dx.readNext();
                    if (dx.isStartElement() && dx.name() == QLatin1String("from")) {
                        inFrom = true;
                    } else if (dx.isEndElement() && dx.name() == QLatin1String("from")) {
                        inFrom = false;
                    } else if (inFrom && dx.isStartElement() && dx.name() == QLatin1String("col")) {
                        col = dx.readElementText().toInt();
                    } else if (inFrom && dx.isStartElement() && dx.name() == QLatin1String("row")) {
                        row = dx.readElementText().toInt();
                    } else if (dx.isEndElement() && dx.name() == QLatin1String("pic")) {
                        QString colName;
                        // Converts the 0-based column to letters: col 27 gives c = 28, which
                        // yields 'B' and then c = 1, which yields 'A', so "AB"; row 2 becomes "3",
                        // giving "AB3".
                        for (int c = col + 1; c > 0; c = (c - 1) / 26)
                            colName.prepend(QChar(u'A' + (c - 1) % 26));
                        sheet.pictures << colName + QString::number(row + 1);
                    }
                }
            }
        }
        // Sheets keep workbook order, and the index in sheets_ is the sheet number the getters
        // take.
        sheets_.push_back(std::move(sheet));
    }
}

const XlsxReader::Sheet* XlsxReader::sheetAt(int index) const {
    // Negative and too-large indices both give nullptr, which each getter turns into an empty or
    // default result.
    if (index < 0 || static_cast<size_t>(index) >= sheets_.size())
        return nullptr;
    return &sheets_[static_cast<size_t>(index)];
}

QStringList XlsxReader::sheetNames() const {
    QStringList names;
    for (const Sheet& s : sheets_)
        names << s.name;
    return names;
}

QString XlsxReader::cellText(const QString& cell, int sheet) const {
    const Sheet* s = sheetAt(sheet);
    // Lookups upper-case the query, so "b3" finds "B3"; a missing cell yields a default CellData
    // with empty text.
    return s ? s->cells.value(cell.toUpper()).text : QString();
}

bool XlsxReader::hasCell(const QString& cell, int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s && s->cells.contains(cell.toUpper());
}

bool XlsxReader::isNumber(const QString& cell, int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s && s->cells.value(cell.toUpper()).number;
}

int XlsxReader::lastRowWithValue(int sheet) const {
    const Sheet* s = sheetAt(sheet);
    int last = 0;
    if (!s)
        return 0;
    for (auto it = s->cells.constBegin(); it != s->cells.constEnd(); ++it) {
        if (!it.value().hasValue)
            continue;
        const QString& ref = it.key();
        // Row number from the reference, e.g. "B12": the letters "B" have length 1, so mid(1)
        // gives 12. Cells without a value are skipped, and a sheet with none gives 0.
        last = std::max(last, QStringView(ref).mid(letters(ref).size()).toInt());
    }
    return last;
}

XlsxStyle XlsxReader::style(const QString& cell, int sheet) const {
    const Sheet* s = sheetAt(sheet);
    if (!s)
        return {};
    const auto it = s->cells.constFind(cell.toUpper());
    // An absent cell uses xf 0, the file's default format, not a blank XlsxStyle; only an index
    // beyond the style table gives the blank one.
    const size_t index = it == s->cells.constEnd() ? 0 : static_cast<size_t>(it->styleIndex);
    return index < cellStyles_.size() ? cellStyles_[index] : XlsxStyle{};
}

QStringList XlsxReader::mergedRanges(int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s ? s->merges : QStringList{};
}

std::optional<double> XlsxReader::columnWidth(int column, int sheet) const {
    const Sheet* s = sheetAt(sheet);
    if (!s || !s->columnWidths.contains(column))
        return std::nullopt;
    // Stored width = characters plus padding, for a 7-pixel digit and 5 pixels of padding.
    const double stored = s->columnWidths.value(column);
    // Rounds to whole pixels, then removes the 5-pixel padding: stored 10.7109375 gives 74.98 +
    // 0.5, floored to 75 pixels, and (75 - 5) / 7 = 10 characters.
    const double pixels = std::floor(stored * 7 + 0.5);
    // Widths of 12 pixels or less are scaled over 12 instead: stored 1 gives 7 pixels and 7 / 12 ≈
    // 0.58.
    if (pixels <= 12)
        return pixels / 12.0;
    return (pixels - 5) / 7.0;
}

std::optional<double> XlsxReader::columnWidth(const QString& column, int sheet) const {
    // Column letters go through columnNumber, so "B" and 2 give the same result.
    return columnWidth(columnNumber(column), sheet);
}

std::optional<double> XlsxReader::rowHeight(int row, int sheet) const {
    const Sheet* s = sheetAt(sheet);
    if (!s || !s->rowHeights.contains(row))
        return std::nullopt;
    // The height is returned in points as stored in the row's ht attribute.
    return s->rowHeights.value(row);
}

XlsxHeaderFooter XlsxReader::header(int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s ? s->header : XlsxHeaderFooter{};
}

XlsxHeaderFooter XlsxReader::footer(int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s ? s->footer : XlsxHeaderFooter{};
}

bool XlsxReader::landscape(int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s && s->landscape;
}

QStringList XlsxReader::pictureCells(int sheet) const {
    const Sheet* s = sheetAt(sheet);
    return s ? s->pictures : QStringList{};
}

} // namespace velora::test
