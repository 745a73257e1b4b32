// Record files of the risk criteria, the duty rates and the Meursing table for `velora-cli check`.
#include "core/paths.h"
#include "core/record_check.h"
#include "risk/risk_files.h"
#include "risk/risk_search.h"
#include "tools/meursing.h"

#include <QDate>

namespace {

using namespace velora;

// Every year's risk and rate files, read by their own record readers (a record spans its code
// lines and its note).
void checkRisk(RecordCheck& check) {
    for (int year = QDate::currentDate().year() + 1; year >= 2003; --year) {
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
