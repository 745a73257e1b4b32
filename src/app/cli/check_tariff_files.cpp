// Record files of the tariff schedule, the goods index and the BTB rulings for `velora-cli check`.
#include "btb/btb_records.h"
#include "core/record_check.h"
#include "tariff/chapter.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QDate>

namespace {

using namespace velora;

// Every period's index and chapter files, Turkish and English, read as the lookup window reads
// them (its chapter reader knows the layout of the year).
void checkTariff(RecordCheck& check) {
    for (int year = QDate::currentDate().year() + 1; year >= tariff::kFirstPeriodYear; --year)
        for (const tariff::Version version : {tariff::Version::Turkish, tariff::Version::English}) {
            const tariff::Period period{year, version};
            check.readFile(tariff::indexPath(period), 2);
            for (int chapter = 1; chapter <= 99; ++chapter) {
                const QString path = tariff::chapterPath(period, chapter);
                if (!check.exists(path) || !check.firstVisit(path))
                    continue;
                const Result<tariff::Chapter> read =
                    tariff::readChapter(check.dataRoot(), period, chapter, {}, tariff::lookupLayout(year));
                if (!read.ok())
                    check.report(*read.failure);
            }
        }
}

void checkGoodsIndex(RecordCheck& check) {
    for (const QString& file : tariff::goodsIndexFiles(check.dataRoot()))
        check.readFile(file, 3);
}

void checkRulings(RecordCheck& check) {
    check.readFile(btb::recordFile(), btb::kFieldCount);
}

} // namespace

VELORA_RECORD_FILES(tariff, checkTariff);
VELORA_RECORD_FILES(goods_index, checkGoodsIndex);
VELORA_RECORD_FILES(btb, checkRulings);
