#include "collections/collection_sort.h"

#include "core/text_rules.h"

#include <QDate>
#include <array>

namespace velora {

namespace {

// Primary weights of the letters after folding; letters sharing a weight differ only by accent.
struct LetterTable {
    std::array<char32_t, 0x180> weight{}; // 0 = not a letter of the table
    LetterTable() {
        const char16_t* order[] = {u"aâ", u"b", u"c", u"ç",  u"d", u"e", u"f", u"g", u"ğ", u"h", u"ı",
                                   u"iî", u"j", u"k", u"l",  u"m", u"n", u"o", u"ö", u"p", u"q", u"r",
                                   u"s",  u"ş", u"t", u"uû", u"ü", u"v", u"w", u"x", u"y", u"z"};
        char32_t rank = 0x100;
        for (const char16_t* group : order) {
            for (const char16_t* c = group; *c; ++c)
                weight[*c] = rank;
            ++rank;
        }
    }
};

const LetterTable& letters() {
    static const LetterTable table;
    return table;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

TextSortKey textSortKey(QStringView text) {
    const QString folded = turkishFold(text);
    const auto& table = letters();
    TextSortKey key;
    key.reserve(folded.size());
    for (QChar qc : folded) {
        const char16_t c = qc.unicode();
        if (c < table.weight.size() && table.weight[c] != 0)
            key.push_back(table.weight[c]);
        else if (c < 0x80)
            key.push_back(c); // blanks, punctuation and digits keep their order, before letters
        else
            key.push_back(0x10000 + c); // everything else after the alphabet
    }
    return key;
}

int compareTextIgnoringCase(QStringView a, QStringView b) {
    const TextSortKey ka = textSortKey(a);
    const TextSortKey kb = textSortKey(b);
    return ka < kb ? -1 : (kb < ka ? 1 : 0);
}

namespace {

// day.month.year with ".", "/" or "-"; false when the text is not such a date.
bool parseDate(QStringView text, QDate& out) {
    const QStringView t = text.trimmed();
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (QChar c : t) {
        if (isAsciiDigit(c)) {
            if (++digits[part] > 4)
                return false;
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
        } else if ((c == u'.' || c == u'/' || c == u'-') && part < 2 && digits[part] > 0) {
            ++part;
        } else {
            return false;
        }
    }
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4)
        return false;
    out = QDate(parts[2], parts[1], parts[0]);
    return out.isValid();
}

bool isNumber(QStringView text) {
    QStringView t = text.trimmed();
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        t = t.mid(1);
    bool digit = false;
    for (QChar c : t) {
        if (isAsciiDigit(c))
            digit = true;
        else if (c != u'.' && c != u',')
            return false;
    }
    return digit;
}

} // namespace

SortValueKind sortValueKind(QStringView firstValue) {
    QDate date;
    if (parseDate(firstValue, date))
        return SortValueKind::Date;
    if (isNumber(firstValue))
        return SortValueKind::Number;
    return SortValueKind::Text;
}

QString dateSortText(QStringView value) {
    QDate date;
    if (parseDate(value, date))
        return date.toString(QStringLiteral("yyyyMMdd"));
    return value.toString();
}

QString numberSortText(QStringView value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value)
        if (c != u',' && c != u'.')
            out.append(c);
    return out.trimmed();
}

} // namespace velora
