/*
 * Reads a chapter file into logical rows through ChapterScanner and builds on those rows the
 * listing, the GTİP lookup, the wording text and the row look. readChapter keeps a stack of shared
 * chain nodes ordered by depth. Each new row pops the nodes at its own depth or deeper, so its
 * parent is the nearest shallower entry, and rows share their ancestors' nodes. chapterListing,
 * findPosition and wordingLines work only on the TariffRow values that readChapter returns. The
 * remaining functions build keys and messages.
 */
#include "tariff/chapter.h"

#include "core/paths.h"
#include "core/record_file.h"
#include "tariff/chapter_scan.h"

namespace velora::tariff {

using namespace Qt::Literals::StringLiterals;

// Sizes the vector for depths 0 to level + 1, then walks from the row's node up through its
// parents and puts each node at its own depth. A depth with no node stays as all-empty columns.
// Example: level 2 with nodes at depths 3, 1 and 0 gives four entries, and entry 2 is empty.
std::vector<Columns> TariffRow::chainEntries() const {
    std::vector<Columns> out(static_cast<size_t>(level) + 2);
    for (const ChainNode* n = chain.get(); n; n = n->parent.get())
        if (n->depth >= 0 && n->depth < static_cast<int>(out.size()))
            out[static_cast<size_t>(n->depth)] = n->columns;
    return out;
}

Columns chapterEntry(int chapter, const QString& title) {
    Columns c;
    c[PositionColumn] = u"Fasıl "_s + QString::number(chapter);
    c[DescriptionColumn] = title;
    return c;
}

// Leading blanks are skipped without counting, and the first other character ends the scan.
// Example: "- -Foo" gives 2.
int indentLevel(QStringView description) {
    const qsizetype limit = std::min<qsizetype>(description.size(), 20000);
    int level = 0;
    for (qsizetype i = 0; i < limit; ++i) {
        if (description[i] == u'-')
            ++level;
        else if (description[i] != u' ')
            break;
    }
    return level;
}

Result<Chapter> readChapter(const QString& dataRoot, const Period& period, int chapter,
                            const QString& chapterTitle, Layout layout) {
    Result<Chapter> out;
    Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, chapterPath(period, chapter)));
    if (!opened.ok()) {
        out.failure = opened.failure;
        return out;
    }
    RecordReader& reader = opened.value;
    detail::ChapterScanner scanner(reader, layout);
    // The header holds two fields. If it cannot be read, the chapter has no rows and carries the
    // reader's failure.
    if (!scanner.readHeader(&out.value.notes)) {
        out.failure = reader.failure();
        return out;
    }
    // The running chain: the non-empty entries by increasing depth.
    std::vector<std::shared_ptr<const ChainNode>> running;
    // The chapter entry has depth 0. Every row has depth level + 1, which is at least 1, so the
    // pop loop never removes this entry and running.back() always exists.
    running.push_back(
        std::make_shared<const ChainNode>(ChainNode{chapterEntry(chapter, chapterTitle), 0, nullptr}));
    detail::RawRow raw;
    std::array<char, 4> keyBuffer{};
    for (;;) {
        const detail::ChapterScanner::Status status = scanner.next(raw);
        if (status == detail::ChapterScanner::Status::End)
            break;
        // On a scan error, the rows already pushed stay in out.value alongside the failure.
        if (status == detail::ChapterScanner::Status::Error) {
            out.failure = reader.failure();
            break;
        }
        TariffRow row;
        row.columns = detail::decodeColumns(raw);
        row.level = detail::rawLevel(raw.cols()[DescriptionColumn]);
        row.digits = detail::rawDigits(raw.cols()[PositionColumn]);
        // keyBuffer is reused for every row, so the key is copied into a QString before the next
        // row overwrites the buffer.
        row.headingKey = QString::fromLatin1(detail::rawHeadingKey(raw.cols()[PositionColumn], keyBuffer));
        row.chapter = chapter;
        // Example: after rows at depths 1, 2 and 3, a row with level 1 (depth 2) pops the depth-3
        // and depth-2 nodes, so it hangs under the depth-1 node.
        const int depth = row.level + 1;
        while (running.back()->depth >= depth)
            running.pop_back();
        row.chain = std::make_shared<const ChainNode>(ChainNode{row.columns, depth, running.back()});
        running.push_back(row.chain);
        out.value.rows.push_back(std::move(row));
    }
    return out;
}

// Reads only the first field, the notes, and never scans the rows, so a damaged row later in the
// file does not fail this call.
Result<QString> readChapterNotes(const QString& dataRoot, const Period& period, int chapter) {
    Result<QString> out;
    Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, chapterPath(period, chapter)));
    if (!opened.ok()) {
        out.failure = opened.failure;
        return out;
    }
    FieldView field;
    if (!opened.value.readField(field)) {
        out.failure = opened.value.failure();
        return out;
    }
    out.value = field.text();
    return out;
}

QString chapterErrorMessage(int chapter) {
    return QString::number(chapter) + u". Fasıl dosyasında hata tespit edildi."_s;
}

QString errorTitle(int number) {
    return u"Hata #"_s + QString::number(number);
}

// The rows are taken by value and moved into the items. last starts at the first row's key, so no
// separator comes before the first row. Rows with an empty key neither add a separator nor reset
// last. Example: keys 0101, "", 0101, 0102 put one separator, before 0102.
std::vector<ListItem> chapterListing(std::vector<TariffRow> rows) {
    std::vector<ListItem> items;
    items.reserve(rows.size() + rows.size() / 4);
    QString last = rows.empty() ? QString() : rows.front().headingKey;
    for (TariffRow& row : rows) {
        if (!row.headingKey.isEmpty() && row.headingKey != last) {
            items.push_back({true, {}});
            last = row.headingKey;
        }
        items.push_back({false, std::move(row)});
    }
    return items;
}

bool lookupCodeValid(const gtip::Boxes& boxes) {
    return gtip::digitsOnly(boxes[0]).size() >= 2;
}

int lookupChapter(const gtip::Boxes& boxes) {
    return keyNumber(QStringView(boxes[0]).left(2));
}

QString loadedChapterKey(int chapter, const QString& fileTag) {
    return QString::number(chapter) + u'-' + fileTag;
}

// Example: boxes "0101", "21", "3", "45" give dotted "0101.21.3". Box 4 is not added because box 3
// is not two characters long. heading stays empty because box 2 is two characters long.
LookupKeys lookupKeys(const gtip::Boxes& boxes) {
    LookupKeys keys;
    keys.dotted = boxes[0];
    if (!boxes[1].isEmpty()) {
        keys.dotted += u'.' + boxes[1];
        for (size_t i = 2; i < boxes.size(); ++i) {
            if (boxes[i - 1].size() != 2 || boxes[i].isEmpty())
                break;
            keys.dotted += u'.' + boxes[i];
        }
    }
    if (boxes[1].size() != 2)
        keys.heading = gtip::heading(boxes[0]);
    return keys;
}

// Empty keys are tested first because startsWith with an empty string would match every position.
bool positionMatches(const QString& position, const LookupKeys& keys) {
    return (!keys.dotted.isEmpty() && position.startsWith(keys.dotted)) ||
           (!keys.heading.isEmpty() && position.startsWith(keys.heading));
}

// Searches from just after the selection to the end, then from the start through the selection
// itself, so the selected row is tried last. With selected -1, the first loop covers every row and
// the second loop none. Example: 10 items with 7 selected are tried in the order 8, 9, 0 … 7.
// Separators never match.
int findPosition(const std::vector<ListItem>& items, const LookupKeys& keys, int selected) {
    const int n = static_cast<int>(items.size());
    auto matches = [&](int i) {
        const ListItem& item = items[static_cast<size_t>(i)];
        return !item.separator && positionMatches(item.row.position(), keys);
    };
    for (int i = std::max(selected + 1, 0); i < n; ++i)
        if (matches(i))
            return i;
    for (int i = 0; i <= selected && i < n; ++i)
        if (matches(i))
            return i;
    return -1;
}

// Any character left after gtip::plain that is not an ASCII digit rejects the code before boxes is
// written.
bool boxesFromCode(QStringView code, gtip::Boxes& boxes) {
    const QString plainCode = gtip::plain(code.trimmed());
    for (QChar c : plainCode)
        if (c < u'0' || c > u'9')
            return false;
    boxes = gtip::split(plainCode);
    return true;
}

// The chain starts at depth 0, so the chapter title line always follows the empty line.
QStringList wordingLines(const TariffRow& row) {
    QStringList lines{row.position(), QString()};
    for (const Columns& entry : row.chainEntries())
        lines << entry[DescriptionColumn].trimmed();
    return lines;
}

// Every line, the last included, ends in CR LF.
QString wordingText(const TariffRow& row) {
    QString text;
    for (const QString& line : wordingLines(row))
        text += line + u"\r\n"_s;
    return text;
}

int wordingDigits(Version version) {
    return fullCodeDigits(version);
}

// A position that starts with a digit still counts as non-numeric when keyNumber gives 0.
bool hasNumericPosition(const QString& position) {
    const QStringView t = QStringView(position).trimmed();
    return !t.isEmpty() && t[0].isDigit() && keyNumber(t) != 0;
}

QString wordingDigitsMessage(int digits) {
    return u"Yazım diline çevrilecek tarifenin GTİP nosu en az "_s + QString::number(digits) +
           u" haneli olmalıdır."_s;
}

QString notesMissingMessage(int chapter) {
    return QString::number(chapter) + u". fasıla ait açıklama bulunamadı."_s;
}

// indexOf from kWidth - 1 finds the first blank at index 79 or later. Example: 100 characters with
// blanks at 75 and 85 give an 85-character line and a 14-character line. A long text with no blank
// from index 79 onward stays as one line.
QStringList wrapDescription(QStringView description) {
    constexpr qsizetype kWidth = 80;
    QStringList lines;
    QStringView rest = description;
    while (rest.size() > kWidth) {
        const qsizetype blank = rest.indexOf(u' ', kWidth - 1);
        if (blank < 0)
            break;
        lines << rest.left(blank).toString();
        rest = rest.mid(blank + 1);
    }
    lines << rest.toString();
    return lines;
}

// Levels above 9, and level 0 with an empty description, keep the default look. Level 2 takes the
// palette's window text colour instead of a fixed one.
RowLook rowLook(int level, bool descriptionEmpty) {
    RowLook look;
    auto rgb = [&look](int r, int g, int b) {
        look.colour = RowLook::Colour::Rgb;
        look.red = r;
        look.green = g;
        look.blue = b;
    };
    switch (level) {
    case 0:
        if (!descriptionEmpty) {
            rgb(192, 0, 0);
            look.bold = true;
        }
        break;
    case 1:
        rgb(0, 0, 0);
        look.bold = true;
        break;
    case 2:
        look.colour = RowLook::Colour::WindowText;
        break;
    case 3:
        rgb(0, 0, 192);
        break;
    case 4:
        rgb(128, 0, 0);
        break;
    case 5:
        rgb(255, 0, 255);
        break;
    case 6:
        rgb(0, 192, 0);
        break;
    case 7:
        rgb(128, 64, 0);
        break;
    case 8:
        rgb(128, 128, 128);
        break;
    case 9:
        rgb(255, 192, 128);
        break;
    default:
        break;
    }
    return look;
}

} // namespace velora::tariff
