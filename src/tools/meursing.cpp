/*
 * Reads the composition table file and turns the window's box texts into a code, its two amounts
 * per 100 kg, and their euro and lira totals. loadMeursingTable fills a MeursingTable with the
 * code rows (part 1) and the code-to-amounts entries (part 2). findMeursingCode matches a
 * composition built from the box pairs against those rows, and findMeursingAmounts looks up the
 * code it finds. Weights and rates are read as ExactAmount, so euroAmount and liraAmount multiply
 * and round without binary floating point. computeMeursing runs the steps in the same order as the
 * window, each step reading the text the step before produced.
 */
#include "tools/meursing.h"

#include "core/record_file.h"

#include <cmath>

namespace velora {

namespace {

QString withoutTabs(QString text) {
    text.remove(u'\t');
    return text;
}

QString decimalPoint(QString text) {
    text.replace(u',', u'.');
    return text;
}

// Only a first field that begins with a tab and then ">=" starts a new fat range. Any other first
// field is dropped and replaced by the range carried from an earlier row.
bool startsFatRange(const QString& field) {
    return field.startsWith(QStringLiteral("\t>="));
}

} // namespace

Result<MeursingTable> loadMeursingTable(const QString& path) {
    Result<MeursingTable> result;
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok()) {
        result.failure = opened.failure;
        return result;
    }
    RecordReader& reader = opened.value;
    MeursingTable& table = result.value;
    // Stays empty until the first fat range is read, so the heading rows get "" as their field 0.
    QString carried; // fat range of the last row that wrote one
    QString first;
    QStringList row;
    // Every read failure returns what has been built so far, with the rows and amounts already
    // pushed kept and the reader's failure attached.
    auto failed = [&] {
        result.failure = reader.failure();
        return result;
    };
    // Part 1: rows of 21 fields up to a record whose first field is empty.
    for (;;) {
        if (!reader.readString(first))
            return failed();
        // An empty first field ends part 1 without reading any more fields of that record.
        if (first.isEmpty())
            break;
        if (startsFatRange(first))
            carried = decimalPoint(withoutTabs(first));
        row.clear();
        row.reserve(kMeursingFields);
        // Field 0 is always the carried range, never the row's own first field; fields 1 to 20 are
        // kept as read, minus tabs.
        row << carried;
        QString field;
        for (int i = 1; i < kMeursingFields; ++i) {
            if (!reader.readString(field))
                return failed(); // a cut row is not kept
            row << withoutTabs(field);
        }
        table.rows.push_back(row);
    }
    // Part 2: one heading record, then code, T1, T2 up to the end.
    if (!reader.skipFields(3))
        return failed();
    QString code, t1, t2;
    while (!reader.atEnd()) {
        // A triple cut short at the end fails the load; the triples read before it are kept.
        if (!reader.readString(code) || !reader.readString(t1) || !reader.readString(t2))
            return failed();
        table.amounts.push_back(
            {decimalPoint(withoutTabs(code)), decimalPoint(withoutTabs(t1)), decimalPoint(withoutTabs(t2))});
    }
    return result;
}

MeursingRange parseMeursingRange(QStringView text) {
    const QString plain = decimalPoint(text.toString());
    MeursingRange range;
    // Skips the two characters of ">=". Example ">=1.5<3": reading "1.5<3" stops at "<", so lower
    // is 1.5. A text shorter than two characters leaves an empty view, which reads as 0.
    range.lower = readExactAmount(QStringView(plain).mid(std::min<qsizetype>(2, plain.size()))).toDouble();
    const qsizetype less = plain.indexOf(u'<');
    // Example ">=70" has no "<", so the range is 70 <= value < 100.
    range.upper = less < 0 ? 100.0 : readExactAmount(QStringView(plain).mid(less + 1)).toDouble();
    if (range.upper < range.lower)
        range.upper = 100.0;
    return range;
}

ExactAmount boxPairAmount(const QString& whole, const QString& decimals) {
    // The two boxes are joined with a point: "12" and "05" give 12.05.
    return readExactAmount(QString(whole + u'.' + decimals));
}

double boxPairNumber(const QString& whole, const QString& decimals) {
    return boxPairAmount(whole, decimals).toDouble();
}

bool milkProteinApplies(double milkFat) {
    return milkFat < 40.0;
}

bool meursingOverHundred(const MeursingComposition& c) {
    // Each part is rounded to hundredths before adding, so 33.33 + 33.33 + 33.34 sums to exactly
    // 10000 and is not over.
    const auto hundredths = [](double v) { return std::llround(v * 100.0); };
    const long long total = hundredths(c.milkFat) +
                            (milkProteinApplies(c.milkFat) ? hundredths(c.milkProtein) : 0) +
                            hundredths(c.starch) + hundredths(c.sugar);
    // Exactly 100 % passes; only a larger total is refused.
    return total > 100 * 100;
}

MeursingMatch findMeursingCode(const MeursingTable& table, const MeursingComposition& c) {
    MeursingMatch match;
    if (meursingOverHundred(c)) {
        match.problem = MeursingMatch::Problem::OverHundred;
        return match;
    }
    const auto& rows = table.rows;
    // Index kMeursingFirstCodeRow - 1 = 4 is row 5, the first row after the four heading rows.
    for (size_t r = kMeursingFirstCodeRow - 1; r < rows.size(); ++r) {
        const MeursingRange fat = parseMeursingRange(rows[r].value(0));
        if (!fat.contains(c.milkFat))
            continue;
        // From 40 % fat on, the protein range is skipped. The first row in file order that matches
        // wins.
        if (c.milkFat >= 40.0 || parseMeursingRange(rows[r].value(1)).contains(c.milkProtein)) {
            match.row = static_cast<int>(r) + 1;
            break;
        }
    }
    // The column search runs on its own, whatever the row search found. It needs heading rows 2
    // and 4, at indices 1 and 3.
    if (rows.size() >= 4) {
        const QStringList& starchRow = rows[1];
        const QStringList& sugarRow = rows[3];
        MeursingRange starch; // a leading "----" has no range to continue: it matches nothing
        for (int k = 1; k <= kMeursingColumns; ++k) {
            // Code column k is field k + 1, because fields 0 and 1 hold the fat and protein
            // ranges; k = 1 reads field 2.
            const QString cell = starchRow.value(k + 1);
            if (cell != QStringLiteral("----"))
                starch = parseMeursingRange(cell);
            if (starch.contains(c.starch) && parseMeursingRange(sugarRow.value(k + 1)).contains(c.sugar)) {
                match.column = k;
                break;
            }
        }
    }
    // With no row, the problem is NoRow even if the column also failed; a found row with no column
    // gives NoColumn.
    if (match.found())
        match.code = rows[match.row - 1].value(match.column + 1);
    else
        match.problem = match.row == 0 ? MeursingMatch::Problem::NoRow : MeursingMatch::Problem::NoColumn;
    return match;
}

QString meursingProblemText(const MeursingMatch& match, const MeursingComposition& c, const QLocale& locale) {
    // Puts the sign before the number in the locale's format: 12.5 gives "%12,50" in a Turkish
    // locale.
    const auto percent = [&locale](double v) -> QString { return u'%' + locale.toString(v, 'f', 2); };
    switch (match.problem) {
    case MeursingMatch::Problem::None:
        // A match whose cell is blank still gets a message, though its problem is None.
        if (match.found() && match.code.trimmed().isEmpty())
            return QStringLiteral("Tabloda bu bileşimin kod hücresi boş.");
        break;
    case MeursingMatch::Problem::OverHundred: {
        // The total is recomputed from the unrounded doubles for display. The protein counts only
        // below 40 %.
        const double total =
            c.milkFat + (milkProteinApplies(c.milkFat) ? c.milkProtein : 0.0) + c.starch + c.sugar;
        return QStringLiteral("Bileşenlerin toplamı ") + percent(total) +
               QStringLiteral(": %100'ü aşan bir bileşim için kod tespit edilmez.");
    }
    case MeursingMatch::Problem::NoRow:
        if (!milkProteinApplies(c.milkFat))
            return QStringLiteral("Tabloda süt yağı %1 olan bir satır yok.").arg(percent(c.milkFat));
        return QStringLiteral("Tabloda süt yağı %1 ve süt proteini %2 olan bir satır yok.")
            .arg(percent(c.milkFat), percent(c.milkProtein));
    case MeursingMatch::Problem::NoColumn:
        return QStringLiteral(
                   "Tabloda nişasta/glikoz %1 ve sakkaroz/invert şeker/izoglikoz %2 olan bir sütun yok.")
            .arg(percent(c.starch), percent(c.sugar));
    }
    return {};
}

const MeursingAmounts* findMeursingAmounts(const MeursingTable& table, const QString& code) {
    // Commas become points here, as they did in the part-2 codes at load. The pointer returned
    // points into table.amounts.
    const QString wanted = decimalPoint(code);
    for (const MeursingAmounts& a : table.amounts)
        if (a.code == wanted)
            return &a;
    return nullptr;
}

QString formattedWeight(const QString& wholeBox, const QLocale& locale) {
    return formatThousands(readLocaleAmount(wholeBox, locale), locale);
}

ExactAmount weightKg(const QString& wholeBox, const QString& decimalsBox, const QLocale& locale) {
    // The whole box is read with the locale's separators, rounded to units and rewritten plainly.
    // In a Turkish locale, "1.234" with decimals "5" gives 1234.5.
    const ExactAmount whole = readLocaleAmount(wholeBox, locale).rounded(0);
    QString text = QString::number(static_cast<qlonglong>(whole.units));
    if (wholeBox.trimmed().isEmpty())
        text.clear();
    return boxPairAmount(text, decimalsBox);
}

QString euroAmount(const QString& perHundredKg, const ExactAmount& weight, const QLocale& locale) {
    const ExactAmount t = readExactAmount(perHundredKg);
    if (weight.isZero() || t.isZero())
        return {};
    // Example: 1234.5 kg becomes 12.345 hundreds of kg. Times 12.50 this gives 154.3125, shown as
    // "154,31". A product too large to hold gives "".
    const std::optional<ExactAmount> product = t.times(weight.shifted(2)); // weight in 100 kg
    return product ? formatTwoDecimals(*product, locale) : QString();
}

QString liraAmount(const QString& euroShown, const ExactAmount& rate, const QLocale& locale) {
    // Reads the euro back from its shown two-decimal form. Example: "154,31" at 35.5 gives
    // 5478.005, which rounds half away from zero to "5.478,01".
    const ExactAmount euro = readLocaleAmount(euroShown, locale);
    if (rate.isZero() || euro.isZero())
        return {};
    const std::optional<ExactAmount> product = euro.times(rate);
    return product ? formatTwoDecimals(*product, locale) : QString();
}

} // namespace velora

namespace velora {

MeursingComposition meursingComposition(const MeursingInput& in) {
    MeursingComposition c;
    c.milkFat = boxPairNumber(in.fat, in.fatDecimals);
    // The protein boxes are disabled from 40 % fat on; their text is not used then either.
    c.milkProtein = boxPairNumber(in.protein, in.proteinDecimals);
    c.starch = boxPairNumber(in.starch, in.starchDecimals);
    c.sugar = boxPairNumber(in.sugar, in.sugarDecimals);
    return c;
}

MeursingOutput computeMeursing(const MeursingTable& table, const MeursingInput& in, const QLocale& locale) {
    MeursingOutput out;
    // No match leaves the code empty, and an empty code skips the amounts lookup, so t1 and t2
    // stay "".
    out.code = findMeursingCode(table, meursingComposition(in)).code;
    if (const MeursingAmounts* a = out.code.isEmpty() ? nullptr : findMeursingAmounts(table, out.code)) {
        out.t1 = a->t1;
        out.t2 = a->t2;
    }
    // The weight passes through formattedWeight first, as the window's box shows it, and is then
    // read back like box 8.
    const ExactAmount weight = weightKg(formattedWeight(in.kg, locale), in.kgDecimals, locale);
    out.eur1 = euroAmount(out.t1, weight, locale);
    out.eur2 = euroAmount(out.t2, weight, locale);
    const ExactAmount rate = boxPairAmount(in.rate, in.rateDecimals);
    // The lira step reads the formatted euro strings, just as the window's result boxes do.
    out.tl1 = liraAmount(out.eur1, rate, locale);
    out.tl2 = liraAmount(out.eur2, rate, locale);
    return out;
}

} // namespace velora
