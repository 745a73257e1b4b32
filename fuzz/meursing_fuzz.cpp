// Feeds arbitrary bytes to the Meursing table reader, then looks up compositions at band edges
// and every code's amounts in whatever table was read.

#include "fuzz_input.h"
#include "tools/meursing.h"

#include <QLocale>

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeInput(QStringLiteral("Meursing.DLL"), data, size);
    const Result<MeursingTable> table = loadMeursingTable(path);
    if (table.failure && table.failure->number == 0)
        std::abort(); // a failure always carries its number
    for (const auto& row : table.value.rows)
        for (const QString& field : row)
            parseMeursingRange(field);
    static const double kValues[] = {0, 1.5, 3, 5, 18, 26, 40, 55, 70, 99.99};
    for (double fat : kValues)
        for (double starch : {0.0, 5.0, 25.0, 75.0}) {
            MeursingComposition composition;
            composition.milkFat = fat;
            composition.milkProtein = fat / 2;
            composition.starch = starch;
            composition.sugar = starch > 50 ? 10 : 30;
            const MeursingMatch match = findMeursingCode(table.value, composition);
            if (!match.code.isEmpty())
                findMeursingAmounts(table.value, match.code);
        }
    for (const MeursingAmounts& amounts : table.value.amounts)
        if (!findMeursingAmounts(table.value, amounts.code))
            std::abort(); // every amount read can be found by its code
    return 0;
}
