#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>

namespace velora {

// A decimal number held exactly: units / 10^scale. Money amounts of the calculators are worked out
// with it, so large weights times large rates lose no cent to binary floating point.
struct ExactAmount {
    __int128 units = 0;
    int scale = 0;

    bool isZero() const { return units == 0; }
    // The value rounded half away from zero to `decimals` places (never more than it holds).
    ExactAmount rounded(int decimals) const;
    // The product; nullopt when it would not fit.
    std::optional<ExactAmount> times(const ExactAmount& other) const;
    // The value divided by 10^places, exactly.
    ExactAmount shifted(int places) const { return ExactAmount{units, scale + places}; }
    double toDouble() const;
};

// The number written at the start of the text the classic way: blanks skipped, an optional sign,
// digits, a point and decimals, up to the first character that cannot belong to the number;
// 0 when there is none. Up to 18 whole digits and 9 decimals are kept (further decimals dropped).
ExactAmount readExactAmount(QStringView text);

// Text shown with the system's separators read back: the locale's group separators removed and
// its decimal separator taken as the point.
ExactAmount readLocaleAmount(QStringView text, const QLocale& locale);

// A money amount as the system writes it: the whole part grouped by thousands with the locale's
// group separator, the locale's decimal separator and exactly two decimals, rounded half away from
// zero ("1.469,65", "250,00", "0,04" in Turkish).
QString formatTwoDecimals(const ExactAmount& value, const QLocale& locale);

// The format "###,###" of a whole number: grouped by thousands; 0 gives "".
QString formatThousands(const ExactAmount& value, const QLocale& locale);

} // namespace velora
