// Record files of the risk criteria, the duty rates, the declaration archives and the Meursing table for
// `velora-cli check`.
#include "core/paths.h"
#include "core/record_check.h"
#include "risk/risk_files.h"
#include "risk/risk_search.h"
#include "tools/meursing.h"

#include <QDate>

namespace {

using namespace velora;

// Every year's risk and rate files the risk window offers, read by their own record readers (a
// record spans its code lines and its note).
void checkRisk(RecordCheck& check) {
    for (int year = QDate::currentDate().year() + 1; year >= risk::kFirstPeriod; --year) {
        const QString y = QString::number(year);
        const QString risks[] = {risk::RiskDosyasiAdi(risk::Mode::Import, y),
                                 risk::RiskDosyasiAdi(risk::Mode::Export, y)};
        for (const QString& stored : risks)
            if (check.exists(stored) && check.firstVisit(stored))
                if (auto failure = risk::RiskKayitlariniOku(resolvePath(check.dataRoot(), stored),
                                                            [](const risk::RiskKaydi&) { return true; }))
                    check.report(*failure);
        for (const QString& stored : {risk::OranDosyasiAdi(y), risk::KanuniVergiDosyasiAdi(y)})
            if (check.exists(stored) && check.firstVisit(stored))
                if (auto failure = risk::OranKayitlariniOku(resolvePath(check.dataRoot(), stored),
                                                            [](const risk::RiskKaydi&) { return true; }))
                    check.report(*failure);
    }
}

// The declaration archives of the risk list's "Bey. Arşivim" row, in their two record shapes.
void checkArchives(RecordCheck& check) {
    check.readFile(QString::fromLatin1(risk::kImportArchive), 16);
    check.readFile(QString::fromLatin1(risk::kImportArchive2), 15);
    check.readFile(QString::fromLatin1(risk::kExportArchive), 16);
    check.readFile(QString::fromLatin1(risk::kExportArchive2), 15);
}

// The Meursing table, read by its own reader (two parts of different shapes).
void checkMeursing(RecordCheck& check) {
    if (check.exists(kMeursingFile) && check.firstVisit(kMeursingFile)) {
        const Result<MeursingTable> table = loadMeursingTable(resolvePath(check.dataRoot(), kMeursingFile));
        if (!table.ok())
            check.report(*table.failure);
    }
}

} // namespace

VELORA_RECORD_FILES(risk, checkRisk);
VELORA_RECORD_FILES(meursing, checkMeursing);
VELORA_RECORD_FILES(archives, checkArchives);
