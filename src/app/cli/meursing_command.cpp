// meursing: the Meursing calculator's additional code and amounts for a composition.
#include "cli_command.h"

#include "core/paths.h"
#include "tools/meursing.h"

#include <QLocale>

namespace velora::cli {
namespace {

constexpr const char* kUsage = "meursing --fat F [--protein P] --starch S --sugar Z [--kg W] [--rate R]  "
                               "additional code, T1, T2 and the amounts (numbers with \".\" or \",\"; the "
                               "protein is needed below 40 % fat)";

// A number as the window's box pair takes it: at most `whole` digits, a point or comma, at most
// `decimals` digits.
bool splitNumber(const QString& text, int whole, int decimals, QString& wholePart, QString& decimalPart) {
    // The comma becomes a point, so "12,5" with limits 2 and 2 splits into "12" and "5" and
    // passes, while "123" fails on three whole digits. Only the first point splits the text. In
    // "1.2.3" the decimal part "2.3" keeps a point and fails the digit check.
    QString t = text.trimmed();
    t.replace(u',', u'.');
    const qsizetype point = t.indexOf(u'.');
    wholePart = point < 0 ? t : t.left(point);
    decimalPart = point < 0 ? QString() : t.mid(point + 1);
    auto digitsOnly = [](const QString& s) {
        for (QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return true;
    };
    return !t.isEmpty() && digitsOnly(wholePart) && digitsOnly(decimalPart) && wholePart.size() <= whole &&
           decimalPart.size() <= decimals;
}

int runMeursing(const QStringList& args, const CliOptions& options) {
    MeursingInput in;
    // Each entry ties a flag to the pair of MeursingInput strings it fills and to that box pair's
    // digit limits. given records whether it appeared.
    struct Option {
        const char* name;
        QString* whole;
        QString* decimals;
        int wholeDigits;
        int decimalDigits;
        bool given = false;
    };
    // The order is relied on below. Entries 0 to 3 (fat, protein, starch, sugar) are the
    // composition checked for presence, entry 1 is the protein, and entries 4 and 5 decide whether
    // the kg and rate rows are printed.
    Option known[] = {
        {"--fat", &in.fat, &in.fatDecimals, 2, 2},
        {"--protein", &in.protein, &in.proteinDecimals, 2, 2},
        {"--starch", &in.starch, &in.starchDecimals, 2, 2},
        {"--sugar", &in.sugar, &in.sugarDecimals, 2, 2},
        {"--kg", &in.kg, &in.kgDecimals, 7, 2},
        {"--rate", &in.rate, &in.rateDecimals, 3, 4},
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        Option* option = nullptr;
        // A repeated option is parsed again and its later value overwrites the earlier one.
        for (Option& o : known)
            if (args[i] == QLatin1String(o.name))
                option = &o;
        if (!option)
            return badUse(QStringLiteral("unknown argument \"%1\"").arg(args[i]), kUsage);
        // A flag with no value after it is refused here, before its value is read at ++i.
        if (i + 1 >= args.size())
            return badUse(QStringLiteral("%1 needs a number").arg(QLatin1String(option->name)), kUsage);
        if (!splitNumber(args[++i], option->wholeDigits, option->decimalDigits, *option->whole,
                         *option->decimals))
            return badUse(QStringLiteral("%1 takes at most %2 digits, a point or comma and %3 decimals")
                              .arg(QLatin1String(option->name))
                              .arg(option->wholeDigits)
                              .arg(option->decimalDigits),
                          kUsage);
        option->given = true;
    }
    // Fat is checked at i = 0, before protein, so a missing fat is reported before its empty text
    // is used to judge whether protein is needed.
    for (int i = 0; i < 4; ++i) {
        // The protein plays no part from 40 % fat on.
        const bool needed = i != 1 || milkProteinApplies(boxPairNumber(in.fat, in.fatDecimals));
        if (!known[i].given && needed)
            return badUse(QStringLiteral("%1 is needed").arg(QLatin1String(known[i].name)), kUsage);
    }

    const Result<MeursingTable> table = loadMeursingTable(resolvePath(options.dataRoot, kMeursingFile));
    if (!table.ok())
        return reportFailure(*table.failure);
    const QLocale locale;
    const MeursingOutput out = computeMeursing(table.value, in, locale);
    // An empty code means no additional code was computed. The composition is matched again only
    // to explain why on standard error.
    if (out.code.isEmpty()) {
        const MeursingComposition composition = meursingComposition(in);
        const MeursingMatch match = findMeursingCode(table.value, composition);
        printErr(meursingProblemText(match, composition, locale) + u'\n');
        // Contents over the whole are no composition at all: bad input, not a missing code.
        return match.problem == MeursingMatch::Problem::OverHundred ? ExitBadUse : ExitNothingFound;
    }
    RowPrinter printer(options);
    printer.row({QStringLiteral("kod"), out.code});
    printer.row({QStringLiteral("t1"), out.t1});
    printer.row({QStringLiteral("t2"), out.t2});
    // Amounts in euro need a weight, so eur1 and eur2 appear only with --kg. tl1 and tl2 also need
    // a rate, so they appear only with --rate.
    if (known[4].given) {
        printer.row({QStringLiteral("eur1"), out.eur1});
        printer.row({QStringLiteral("eur2"), out.eur2});
    }
    if (known[5].given) {
        printer.row({QStringLiteral("tl1"), out.tl1});
        printer.row({QStringLiteral("tl2"), out.tl2});
    }
    printer.finish();
    return ExitFound;
}

} // namespace

VELORA_CLI_SEARCH_COMMAND(meursing, kUsage, runMeursing);

} // namespace velora::cli
