/*
 * Fixed-point amounts held as a 128-bit count of units with a decimal scale, so the value is units
 * / 10^scale. Text is parsed into this form, with locale separators first rewritten to a plain '.'
 * form. Amounts are multiplied with an overflow check, rounded half away from zero, and printed
 * with the locale's group separator, decimal point and sign. Parsing allows at most 18 whole
 * digits and 9 decimals, so a parsed amount has at most 27 digits in units.
 */
#include "tools/exact_amount.h"

#include <QLatin1Char>
#include <algorithm>

namespace velora {

namespace {

// An exact integer power of ten; n <= 0 gives 1.
__int128 pow10(int n) {
    __int128 v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

// Digits of a non-negative value.
QString digitsOf(__int128 v) {
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return s;
}

// Puts the separator before each position where the count of digits left is a multiple of three:
// "1234567" with '.' gives "1.234.567".
QString grouped(const QString& digits, const QString& separator) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3 * separator.size());
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

constexpr int kMaxWholeDigits = 18;
constexpr int kMaxDecimals = 9;

} // namespace

// Integer division truncates toward zero, so the remainder has the sign of units and the two tests
// push a half up for positive values and down for negative ones. Example: 1.235 (1235, scale 3) to
// 2 decimals gives q=123, r=5, and 10 >= 10 makes it 124; -1.235 gives q=-123, r=-5, and -10 <=
// -10 makes it -124.
ExactAmount ExactAmount::rounded(int decimals) const {
    // Never adds decimals: an amount already at or below the wanted scale comes back unchanged.
    if (scale <= decimals)
        return *this;
    const __int128 divisor = pow10(scale - decimals);
    __int128 q = units / divisor;
    const __int128 r = units % divisor;
    // Half away from zero.
    if (r * 2 >= divisor)
        ++q;
    else if (r * 2 <= -divisor)
        --q;
    return ExactAmount{q, decimals};
}

std::optional<ExactAmount> ExactAmount::times(const ExactAmount& other) const {
    __int128 product = 0;
    if (__builtin_mul_overflow(units, other.units, &product))
        return std::nullopt;
    return ExactAmount{product, scale + other.scale};
}

// Both parts are converted to double before dividing, so large values lose precision.
double ExactAmount::toDouble() const {
    return static_cast<double>(units) / static_cast<double>(pow10(scale));
}

// Accepts leading spaces or tabs, one sign, then digits with at most one '.'. Parsing stops
// silently at the first other character, so "12,5" reads as 12 and "" as 0.
ExactAmount readExactAmount(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    ExactAmount value;
    int wholeDigits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (!point) {
                if (value.units == 0 && c == u'0')
                    continue; // leading zeros do not count against the digit limit
                if (++wholeDigits > kMaxWholeDigits)
                    return ExactAmount{}; // no sensible amount: counts as 0
            } else if (value.scale >= kMaxDecimals) {
                continue;
            } else {
                ++value.scale;
            }
            value.units = value.units * 10 + (c - u'0');
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The sign is applied last, so "-0" and a lone "-" both give 0.
    if (negative)
        value.units = -value.units;
    return value;
}

// Group separators are removed and the locale's decimal point becomes '.'. With a Turkish locale,
// "1.234,5" becomes "1234.5". When the two separators are the same, nothing is removed.
ExactAmount readLocaleAmount(QStringView text, const QLocale& locale) {
    QString plain = text.toString();
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    if (!group.isEmpty() && group != decimal)
        plain.remove(group);
    if (decimal != QLatin1String("."))
        plain.replace(decimal, QStringLiteral("."));
    return readExactAmount(plain);
}

// Rounds to two decimals, then prints the whole part of the magnitude grouped and the fraction as
// two digits. -1234.5 in a Turkish locale prints "-1.234,50", and a value that rounds to zero
// prints without a sign.
QString formatTwoDecimals(const ExactAmount& value, const QLocale& locale) {
    ExactAmount r = value.rounded(2);
    while (r.scale < 2) { // fewer decimals held: pad to exactly two
        r.units *= 10;
        ++r.scale;
    }
    __int128 units = r.units;
    const bool negative = units < 0;
    if (negative)
        units = -units;
    const __int128 whole = units / 100;
    const __int128 fraction = units % 100;
    QString out;
    if (negative)
        out += locale.negativeSign();
    out += grouped(digitsOf(whole), locale.groupSeparator());
    out += locale.decimalPoint();
    out += digitsOf(fraction).rightJustified(2, QLatin1Char('0'));
    return out;
}

// Rounds to a whole number. Zero gives an empty string rather than "0"; otherwise the locale's
// sign goes before the grouped digits.
QString formatThousands(const ExactAmount& value, const QLocale& locale) {
    const ExactAmount r = value.rounded(0);
    __int128 units = r.units;
    if (units == 0)
        return {};
    const bool negative = units < 0;
    if (negative)
        units = -units;
    const QString text = grouped(digitsOf(units), locale.groupSeparator());
    return negative ? locale.negativeSign() + text : text;
}

} // namespace velora
