#pragma once

#include "core/errors.h"
#include "tools/exact_amount.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace velora {

// "Meursing.DLL" at the data root: the composition table, then the amounts of each code.
inline const QString kMeursingFile = QStringLiteral("Meursing.DLL");
inline constexpr int kMeursingFields = 21;  // one table row: fat range, protein range, 19 codes
inline constexpr int kMeursingColumns = 19; // code columns
inline constexpr int kMeursingFirstCodeRow = 5;

struct MeursingAmounts {
    QString code;
    QString t1; // euro per 100 kg, as written (tabs removed, "," read as ".")
    QString t2;
};

struct MeursingTable {
    // Rows in file order (row r is rows[r - 1]). Rows 1 to 4 are headings: row 2 holds the
    // starch/glucose range of each code column, row 4 its sucrose range. The first field is the
    // row's milk-fat range, carried over from the last row that gave one.
    std::vector<QStringList> rows;
    std::vector<MeursingAmounts> amounts;
};

// Reads the table. A short or cut record stops the read with its failure; the rows and amounts
// read before it are kept.
Result<MeursingTable> loadMeursingTable(const QString& path);

// A range written as ">=lower" or ">=lower<upper". Both bounds are read from their first
// character up to the first one that cannot belong to a number (nothing readable is 0); a decimal
// comma counts as a point. Without "<", or with an upper bound below the lower one, the upper
// bound is 100. A value is in the range when lower <= value < upper.
struct MeursingRange {
    double lower = 0;
    double upper = 0; // the empty range until one is read
    bool contains(double value) const { return value >= lower && value < upper; }
};
MeursingRange parseMeursingRange(QStringView text);

// The composition in percent by weight.
struct MeursingComposition {
    double milkFat = 0;
    double milkProtein = 0;
    double starch = 0;
    double sugar = 0;
};

// A percentage, weight or rate as the window's box pair writes it: whole part, a point, decimals.
double boxPairNumber(const QString& whole, const QString& decimals);
ExactAmount boxPairAmount(const QString& whole, const QString& decimals);

// The protein boxes are used only below 40 % milk fat.
bool milkProteinApplies(double milkFat);

// The contents in percent by weight cannot add up to more than the whole (the protein counts only
// where it plays a part, below 40 % fat). Worked out in hundredths, as the boxes write them.
bool meursingOverHundred(const MeursingComposition& composition);

struct MeursingMatch {
    // Why there is no code: the contents add up to more than 100 %, no code row holds the fat
    // (and protein), or no code column holds the starch and sugar.
    enum class Problem { None, OverHundred, NoRow, NoColumn };
    int row = 0;    // 1-based table row, 0 when none was found
    int column = 0; // 1-based code column, 0 when none was found
    QString code;   // the cell; "" when no row or no column matched
    Problem problem = Problem::None;
    bool found() const { return row > 0 && column > 0; }
};
// First code row (from row 5, in file order) whose fat range holds the fat and whose protein range
// holds the protein (the protein is not looked at from 40 % fat on); first code column whose
// starch range (a "----" cell keeps the range of the column before it) and sucrose range hold
// the composition. Contents over 100 % find nothing.
MeursingMatch findMeursingCode(const MeursingTable& table, const MeursingComposition& composition);

// Why a composition has no code, in the user's words and numbers ("" when it has one).
QString meursingProblemText(const MeursingMatch& match, const MeursingComposition& composition,
                            const QLocale& locale);

// The part-2 entry of a code (a decimal comma in the code read as a point); nullptr when none.
const MeursingAmounts* findMeursingAmounts(const MeursingTable& table, const QString& code);

// Box 8 as kept on screen: the whole weight grouped by thousands ("###,###"), "" for 0.
QString formattedWeight(const QString& wholeBox, const QLocale& locale);

// The weight in kg from box 8 (written with the locale's separators) and box 9 (decimals).
ExactAmount weightKg(const QString& wholeBox, const QString& decimalsBox, const QLocale& locale);

// The euro amount of an amount per 100 kg for a weight: "" when the weight or the amount is 0,
// otherwise the product in the format "###,###,###.##".
QString euroAmount(const QString& perHundredKg, const ExactAmount& weight, const QLocale& locale);

// The lira amount of a euro amount shown with the locale's separators, at a rate: "" when the
// rate or the amount is 0, otherwise the product in the format "###,###,###.##".
QString liraAmount(const QString& euroShown, const ExactAmount& rate, const QLocale& locale);

} // namespace velora

namespace velora {

// What the user typed into the window's input boxes (`Giris(0)` to `Giris(11)`), whole parts and
// decimals apart; the weight's whole part may carry the locale's group separators.
struct MeursingInput {
    QString fat, fatDecimals;
    QString protein, proteinDecimals;
    QString starch, starchDecimals;
    QString sugar, sugarDecimals;
    QString kg, kgDecimals;
    QString rate, rateDecimals;
};

// What the result boxes `Giris(12)` to `Giris(18)` show for an input.
struct MeursingOutput {
    QString code;       // 12: "" when no row or no column matched
    QString t1, t2;     // 13, 14: "" when the code has no amounts
    QString eur1, eur2; // 15, 16
    QString tl1, tl2;   // 17, 18
};

MeursingComposition meursingComposition(const MeursingInput& input);
// The whole chain the window runs box by box, in one call (the command line uses it).
MeursingOutput computeMeursing(const MeursingTable& table, const MeursingInput& input, const QLocale& locale);

} // namespace velora
