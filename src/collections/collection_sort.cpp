/*
 * Classifies list values and turns them into keys for a descending sort that picks date, number or
 * text comparison from the first entry. sortValueKind tests the first value as a date, then as a
 * number, and falls back to text. dateSortText and numberSortText then produce a key for each
 * entry: dates that don't parse come back unchanged, and numbers lose their separators.
 */
#include "collections/collection_sort.h"

#include <QDate>

namespace velora {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// day.month.year with ".", "/" or "-"; false when the text is not such a date.
bool parseDate(QStringView text, QDate& out) {
    const QStringView t = text.trimmed();
    // parts accumulates each part's value, and digits counts its digits so that lengths can be
    // checked afterwards.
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
    // Day and month need one or two digits and the year exactly four: "5.3.2024" passes,
    // "05.03.24" does not.
    if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4)
        return false;
    out = QDate(parts[2], parts[1], parts[0]);
    // QDate rejects impossible days such as 31.2.2024, which makes the whole value not a date.
    return out.isValid();
}

bool isNumber(QStringView text) {
    QStringView t = text.trimmed();
    // One leading sign is allowed and dots and commas may sit anywhere, so "1.2,3" and "-,5" count
    // as numbers; at least one digit is required.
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
    if (parseDate(value, date)) {
        // Fills the key right to left: day into positions 7–6, month into 5–4, year into 3–0. For
        // 5.3.2024 the key is "20240305".
        QString key(8, u'0');
        int parts[] = {date.year(), date.month(), date.day()};
        int at = 7;
        for (int p = 2; p >= 0; --p)
            for (int digits = p == 0 ? 4 : 2; digits > 0; --digits, parts[p] /= 10)
                key[at--] = QChar(u'0' + parts[p] % 10);
        return key;
    }
    return value.toString();
}

QString numberSortText(QStringView value) {
    QString out;
    out.reserve(value.size());
    // "1.234,5" becomes "12345"; a sign or inner blanks stay as they are.
    for (QChar c : value)
        if (c != u',' && c != u'.')
            out.append(c);
    return out.trimmed();
}

} // namespace velora
