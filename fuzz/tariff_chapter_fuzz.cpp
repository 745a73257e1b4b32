// Feeds arbitrary bytes to the tariff chapter reader in both layouts (six fields before 2006,
// four after), then builds the listing and every row's chain as the lookup window does.

#include "fuzz_input.h"
#include "tariff/chapter.h"
#include "tariff/tariff_files.h"

using namespace velora;
using namespace velora::tariff;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the period, so both layouts and both versions are reached.
    static const int kYears[] = {2004, 2005, 2012, 2026};
    const Period period{kYears[data[0] % 4], data[0] & 4 ? Version::English : Version::Turkish};
    QString relative = chapterPath(period, 84);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = fuzz::writeInput(relative, data + 1, size - 1);

    const Result<Chapter> chapter = readChapter(
        fuzz::scratchFolder(), period, 84, QStringLiteral("NÜKLEER REAKTÖRLER"), lookupLayout(period.year));
    for (const TariffRow& row : chapter.value.rows) {
        if (row.chainEntries().size() != size_t(row.level) + 2)
            std::abort(); // the chain runs from depth 0 to the row itself
        indentLevel(row.description());
    }
    chapterListing(chapter.value.rows);
    if (chapter.failure && chapter.failure->number == 0)
        std::abort();
    QFile::remove(path);
    return 0;
}
