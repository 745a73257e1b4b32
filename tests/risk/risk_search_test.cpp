/*
 * Runs whole searches over the fixture tree and checks the rows, groups, notes, plans and failures
 * they give. The fixture class writes the data before each test, and its search helper chains
 * planSearch and runSearch with import 2026 as the default. Later tests write broken bytes and
 * check where the read stopped. They also check that runBatch agrees with single searches. The
 * last test generates random files and compares scanRecordFile with the record readers
 * RiskKayitlariniOku and OranKayitlariniOku, run through the per-line matchers.
 */
#include "core/codepage.h"
#include "risk/risk_fixture.h"
#include "risk/risk_search.h"

#include <gtest/gtest.h>
#include <random>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using namespace velora::risk;
using velora::test::TempDataRoot;

namespace {

// Each test gets a fresh TempDataRoot, so files a test rewrites do not reach the next one.
class RiskSearch : public ::testing::Test {
protected:
    void SetUp() override { test::writeRiskFixture(data); }
    // The code goes through gtip::plain and gtip::split as a typed code would. Defaults: import
    // side, year 2026, normal mode, user "ali".
    SearchOutcome search(const QString& code, Mode mode = Mode::Import, const QString& year = u"2026"_s,
                         bool twelve = false, const QString& user = u"ali"_s) {
        return runSearch(data.root(), planSearch(mode, year), gtip::split(gtip::plain(code)), twelve, user);
    }
    TempDataRoot data;
};

// Reduces rows to their codes so row order can be compared as a list.
QStringList codes(const std::vector<RiskRow>& rows) {
    QStringList out;
    for (const RiskRow& r : rows)
        out << r.code;
    return out;
}

} // namespace

// For 0101.21 the nine rows come from the five 0101.21 records in file order, then the archive
// row. Record 1's 0101.29 line and record 4's 0102.21 line are siblings and drop out. The group
// counter counts records mod 5, so record 5, the gazette one, has group 0.
TEST_F(RiskSearch, RowsInReadingOrderWithGroupsNotesAndTheArchiveRowLast) {
    const SearchOutcome o = search(u"0101.21"_s);
    EXPECT_TRUE(o.failures.isEmpty());
    EXPECT_EQ(codes(o.risk),
              (QStringList{u"0101.21"_s, u"01.01"_s, u"0101.21.00.00.10"_s, u"0101.21.00.00.90"_s,
                           u"0101.21"_s, u"0101.21.00"_s, u"0101.21.00.00"_s, u"0101.21"_s, u"0101.21"_s}));
    // Record 1: first row carries the criterion; the sibling 0101.29 line is not listed.
    EXPECT_EQ(o.risk[0].criterion, u"Gözetim"_s);
    EXPECT_TRUE(o.risk[0].firstOfRecord);
    EXPECT_EQ(o.risk[0].group, 1);
    EXPECT_EQ(o.risk[1].description, u"Tüm Alt Pozisyonlar"_s);
    EXPECT_EQ(o.risk[1].group, 2);
    EXPECT_EQ(o.risk[3].description, u"ÖTV %25, ek, açıklama"_s); // split at the first comma only
    EXPECT_EQ(o.risk[3].group, 3);
    EXPECT_FALSE(o.risk[3].firstOfRecord);
    // The restricted record: three rows, the notice once at the head of each row's note.
    for (int i = 4; i <= 6; ++i) {
        EXPECT_EQ(o.risk[i].group, 4);
        EXPECT_EQ(o.risk[i].note, u"SAYIN ALİ, BU BİLGİLER HİZMETE ÖZELDİR.\r\nKontrol listesi"_s);
        EXPECT_EQ(o.risk[i].firstOfRecord, i == 4);
        EXPECT_EQ(o.risk[i].criterion, i == 4 ? u"Hizmete Özel"_s : QString());
    }
    EXPECT_EQ(o.risk[5].description, u"Tüm Alt Pozisyonlar"_s); // 0101.21.00 blank
    EXPECT_EQ(o.risk[6].description, QString());                // 0101.21.00.00 blank stays blank
    EXPECT_TRUE(o.risk[7].gazette);
    EXPECT_EQ(o.risk[7].colour(), RowColour::Olive);
    EXPECT_EQ(o.risk[7].group, 0);
    // The archive holds 0101.21.00.00.00: its row comes last, without a group.
    EXPECT_TRUE(o.risk[8].archive);
    EXPECT_EQ(o.risk[8].criterion, u"Bey. Arşivim"_s);
    EXPECT_EQ(o.risk[8].reference, u"kiymetithalat"_s);
    EXPECT_EQ(o.risk[8].colour(), RowColour::Red);

    // Only one rate row: 01.01 is the heading form rate matching rejects, and 0101.29.10 is a
    // sibling.
    EXPECT_EQ(codes(o.rate), (QStringList{u"0101.21.00.00.00"_s}));
    EXPECT_EQ(o.rate[0].description, u"- - Damızlıklar        %0 (a)"_s);
    EXPECT_TRUE(o.codeFound);
}

// The twelve-digit query loses exactly one row, the sibling twelve-digit ÖTV line, and keeps every
// broader code.
TEST_F(RiskSearch, TwelveDigitModeKeepsItsOwnPairAndBroaderRows) {
    const SearchOutcome normal = search(u"0101.21.00.00.10"_s);
    const SearchOutcome twelve = search(u"0101.21.00.00.10"_s, Mode::Import, u"2026"_s, true);
    EXPECT_TRUE(codes(normal.risk).contains(u"0101.21.00.00.90"_s));
    EXPECT_FALSE(codes(twelve.risk).contains(u"0101.21.00.00.90"_s));
    EXPECT_TRUE(codes(twelve.risk).contains(u"0101.21.00.00.10"_s));
    for (const QString& broader : {u"0101.21"_s, u"0101.21.00"_s, u"0101.21.00.00"_s, u"01.01"_s})
        EXPECT_TRUE(codes(twelve.risk).contains(broader)) << broader.toStdString();
    EXPECT_EQ(codes(twelve.risk).size(), codes(normal.risk).size() - 1);
}

// Each of the twelve 8471.30 records matches once, so the group runs (record number mod 5). Row 4
// has group 0, shown in Purple, and row 1 has group 2, shown in DarkRed.
TEST_F(RiskSearch, GroupNumbersRunModuloFive) {
    const SearchOutcome o = search(u"8471.30"_s);
    std::vector<int> groups;
    for (const RiskRow& r : o.risk)
        groups.push_back(r.group);
    EXPECT_EQ(groups, (std::vector<int>{1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2}));
    EXPECT_EQ(o.risk[4].colour(), RowColour::Purple);
    EXPECT_EQ(o.risk[1].colour(), RowColour::DarkRed);
}

// A risk row alone does not make the code found. The rate file has no 9999 line, so codeFound
// stays false.
TEST_F(RiskSearch, UnknownCodeFailsTheEndCheckEvenWithRiskRows) {
    data.writeRecords(u"Risk ithalati2026.dll"_s,
                      {test::riskRecord(u"Her şey"_s, {u"9999,Her şey"_s}, u"n"_s, {})});
    const SearchOutcome o = search(u"9999"_s);
    EXPECT_EQ(o.risk.size(), 1u);
    EXPECT_TRUE(o.rate.empty());
    EXPECT_FALSE(o.codeFound);
}

// Export 2005 reads the legal-rate file as its visible rate list. Export 2010 reads the old-stem
// import rates into a hidden list, while its second required file is the legal-rate file.
TEST_F(RiskSearch, PlansFollowThePeriodAndTheSide) {
    struct Case {
        Mode mode;
        const char* year;
        const char* rateFile;
        bool rateVisible;
        const char* required2;
    } cases[] = {{Mode::Import, "2015", "VergiRejimi2015.dll", true, "VergiRejimi2015.dll"},
                 {Mode::Import, "2010", "VergiRejim2010.dll", true, "VergiRejim2010.dll"},
                 {Mode::Export, "2005", "KanuniVergi2005.dll", true, "KanuniVergi2005.dll"},
                 {Mode::Export, "2010", "VergiRejim2010.dll", false, "KanuniVergi2010.dll"}};
    for (const Case& c : cases) {
        const SearchPlan p = planSearch(c.mode, QString::fromLatin1(c.year));
        EXPECT_EQ(p.rateFile, QString::fromUtf8(c.rateFile));
        EXPECT_EQ(p.rateVisible, c.rateVisible);
        EXPECT_EQ(p.requiredFiles.value(1), QString::fromUtf8(c.required2));
    }
    EXPECT_EQ(exportButtonCaption(u"2005"_s), u"İhracat ve Kanuni V."_s);
    EXPECT_EQ(exportButtonCaption(u"2006"_s), u"İhracatta Risk Kritiği"_s);
    // An export search from 2006 reads the import rates into the hidden list.
    const SearchOutcome o = search(u"0101"_s, Mode::Export, u"2010"_s);
    EXPECT_EQ(codes(o.rate), QStringList{u"0101.21.00.00.00"_s});
    ASSERT_EQ(o.risk.size(), 1u);
    EXPECT_EQ(o.risk[0].criterion, u"İhracat 2010"_s);
}

TEST_F(RiskSearch, MissingFileOfThePeriod) {
    EXPECT_EQ(missingFileMessage(data.root(), planSearch(Mode::Import, u"2011"_s)),
              std::optional<QString>(u"2011 yılına ait kayıt bulunamadı."_s));
    EXPECT_EQ(missingFileMessage(data.root(), planSearch(Mode::Import, u"2026"_s)), std::nullopt);
    QFile::remove(data.path(u"KanuniVergi2010.dll"_s));
    EXPECT_TRUE(missingFileMessage(data.root(), planSearch(Mode::Export, u"2010"_s)).has_value());
}

// Broken input: the search ends, keeps what it read and says where it stopped.
TEST_F(RiskSearch, BrokenFilesKeepTheRowsBeforeTheFault) {
    // rows counts the risk rows that come from the file, the archive row excluded. In the first
    // case a quoted field spans several lines, and its empty, separator-less and bare-comma lines
    // give no row. The second record's line still yields one row with no failure.
    struct Case {
        const char* name;
        QByteArray bytes;
        int rows;
        bool failure;
    } cases[] = {
        {"line without separator and empty lines",
         "\"1\",\"K\",\"0101.21\r\n\r\n0101.21,iyi\r\n,\r\n\",\"n\",\"\",\"0\"\r\n", 1, false},
        {"record of fewer fields at the end",
         "\"1\",\"K\",\"0101,a\",\"n\",\"\",\"0\"\r\n\"1\",\"K\",\"0101,b\"\r\n", 1, true},
        {"quote never closed", "\"1\",\"K\",\"0101,a\",\"n\",\"\",\"0\"\r\n\"1\",\"K\",\"0101,b", 1, true},
        // The quote after "b" is missing: the text runs to the next quote and what follows it is
        // no field end, so the record is broken and nothing of it is listed.
        {"text after a closing quote",
         "\"1\",\"K\",\"0101,a\",\"n\",\"\",\"0\"\r\n\"1\",\"K\",\"0101,b,\"n2\",\"\",\"0\"\r\n"
         "\"1\",\"K\",\"0101,c\",\"n3\",\"\",\"0\"\r\n",
         1, true},
        {"code line of only a comma", "\"1\",\"K\",\",\",\"n\",\"\",\"0\"\r\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeRaw(u"Risk ithalati2026.dll"_s, c.bytes);
        const SearchOutcome o = search(u"0101"_s);
        // Subtracts a trailing archive row, if any, so only rows read from the risk file are
        // counted.
        EXPECT_EQ(static_cast<int>(o.risk.size()) - (o.risk.empty() || !o.risk.back().archive ? 0 : 1),
                  c.rows);
        EXPECT_EQ(!o.failures.isEmpty(), c.failure);
    }
}

// 1500 lines that all match 0101.21, and a note of 100000 lines of 12 characters each (1200000
// characters), check that long fields reach the rows whole.
TEST_F(RiskSearch, LongRecordsAndNotes) {
    QStringList lines;
    for (int i = 0; i < 1500; ++i)
        lines << u"0101.21.00.%1.00,satır %2"_s.arg(i % 100, 2, 10, QLatin1Char('0')).arg(i);
    QString note;
    for (int i = 0; i < 100000; ++i)
        note += u"not satırı\r\n"_s;
    data.writeRecords(u"Risk ithalati2026.dll"_s, {test::riskRecord(u"Uzun"_s, lines, note, {})});
    const SearchOutcome o = search(u"0101.21"_s);
    // 1500 line rows plus the archive row. Row 1499 holds the last line.
    ASSERT_EQ(o.risk.size(), 1501u); // every line of the record, then the archive row
    EXPECT_EQ(o.risk[1499].description, u"satır 1499"_s);
    EXPECT_EQ(o.risk[0].note.size(), note.size());
}

// Twenty queries, with 0101.21 twice and unknown codes such as 9999, go through one runBatch call.
// Each outcome must equal a single search field by field.
TEST_F(RiskSearch, BatchGivesTheRowsOfSingleRuns) {
    const QStringList list{u"0101.21"_s,
                           u"0101"_s,
                           u"0101.21.00.00.10"_s,
                           u"8471.30"_s,
                           u"8471.30.00.00.00"_s,
                           u"0102.21"_s,
                           u"0102.21.10.00.00"_s,
                           u"9999"_s,
                           u"0101.29.10.00.00"_s,
                           u"0101.29"_s,
                           u"8471"_s,
                           u"0101.21.00"_s,
                           u"0101.21.00.00"_s,
                           u"0102"_s,
                           u"0101.90"_s,
                           u"8501.10"_s,
                           u"0101.21"_s,
                           u"2203.00"_s,
                           u"8517.13.00.00.00"_s,
                           u"0101.30.00.10.00"_s};
    std::vector<gtip::Boxes> boxes;
    for (const QString& c : list)
        boxes.push_back(gtip::split(gtip::plain(c)));
    const BatchOutcome outcome =
        runBatch(data.root(), planSearch(Mode::Import, u"2026"_s), boxes, false, u"ali"_s);
    ASSERT_EQ(outcome.size(), static_cast<size_t>(list.size()));
    std::vector<SearchOutcome> batch;
    for (size_t i = 0; i < outcome.size(); ++i)
        batch.push_back(outcome.outcome(i));
    for (qsizetype i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].toStdString());
        const SearchOutcome single = search(list[i]);
        EXPECT_EQ(codes(batch[i].risk), codes(single.risk));
        EXPECT_EQ(codes(batch[i].rate), codes(single.rate));
        ASSERT_EQ(batch[i].risk.size(), single.risk.size());
        for (size_t k = 0; k < single.risk.size(); ++k) {
            EXPECT_EQ(batch[i].risk[k].group, single.risk[k].group);
            EXPECT_EQ(batch[i].risk[k].criterion, single.risk[k].criterion);
            EXPECT_EQ(batch[i].risk[k].note, single.risk[k].note);
            EXPECT_EQ(batch[i].risk[k].firstOfRecord, single.risk[k].firstOfRecord);
            EXPECT_EQ(batch[i].risk[k].description, single.risk[k].description);
            EXPECT_EQ(batch[i].risk[k].archive, single.risk[k].archive);
        }
        EXPECT_EQ(batch[i].codeFound, single.codeFound);
        EXPECT_EQ(batch[i].wrongCode(), single.wrongCode());
        // rowCount for the risk list must agree with the single search's row count.
        EXPECT_EQ(outcome.rowCount(ListKind::Risk, static_cast<size_t>(i)), single.risk.size());
    }
}

// Chapter "01" keeps 0101.21.00.00.00, 0102.21.10.00.00 and 01.01, and skips 8471.30. Record 1's
// note stays "N1" despite its " HÖ.doc" reference. Groups advance once per record that matches, so
// the two matching records get 1 and 2.
TEST_F(RiskSearch, ChapterRatesKeepTheNoteAsItStands) {
    data.writeRecords(u"VergiRejimi2026.dll"_s,
                      {test::rateRecord({u"0101.21.00.00.00;a"_s, u"0102.21.10.00.00;b"_s}, u"N1"_s,
                                        u"Dosyalar\\x HÖ.doc"_s),
                       test::rateRecord({u"8471.30.00.00.00;c"_s}, u"N2"_s),
                       test::rateRecord({u"01.01;d"_s}, u"N3"_s)});
    const Result<std::vector<RiskRow>> r = scanChapterRates(data.path(u"VergiRejimi2026.dll"_s), u"01"_s);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(codes(r.value), (QStringList{u"0101.21.00.00.00"_s, u"0102.21.10.00.00"_s, u"01.01"_s}));
    EXPECT_EQ(r.value[0].note, u"N1"_s);
    EXPECT_EQ(r.value[1].group, 1);
    EXPECT_EQ(r.value[2].group, 2);
}

// The callback returns false once it has taken three records, and the reader then stops without
// reporting a failure.
TEST_F(RiskSearch, RecordsStreamWithTheirCodeLinesSplit) {
    std::vector<RiskKaydi> records;
    const auto failure = RiskKayitlariniOku(data.path(u"Risk ithalati2026.dll"_s), [&](const RiskKaydi& r) {
        records.push_back(r);
        return records.size() < 3; // the reader stops when asked
    });
    EXPECT_FALSE(failure.has_value());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].criterion, u"Gözetim"_s);
    ASSERT_EQ(records[2].lines.size(), 2u);
    EXPECT_EQ(records[2].lines[1].code, u"0101.21.00.00.90"_s);
    EXPECT_EQ(records[2].lines[1].description, u"ÖTV %25, ek, açıklama"_s); // the first comma splits
    EXPECT_EQ(records[2].reference, test::tariffRef());

    std::vector<RiskKaydi> rates;
    EXPECT_FALSE(OranKayitlariniOku(data.path(u"VergiRejimi2026.dll"_s), [&](const RiskKaydi& r) {
                     rates.push_back(r);
                     return true;
                 }).has_value());
    ASSERT_EQ(rates.size(), 3u);
    // The rate reader keeps the tab as it stands and leaves the criterion empty. A missing file
    // gives ErrFileNotFound.
    EXPECT_EQ(rates[0].lines[0].description, u"- - Damızlıklar\t%0 (a)"_s); // as it stands in the file
    EXPECT_TRUE(rates[0].criterion.isEmpty());
    EXPECT_EQ(OranKayitlariniOku(data.path(u"yok.dll"_s), [](const RiskKaydi&) { return true; })->number,
              ErrFileNotFound);
}

// A quote that does not close where its field ends: the failure names the line where the quote
// opened, in a risk file and in a rate file alike, and nothing of the broken record is listed.
TEST_F(RiskSearch, UnclosedQuoteIsReportedWhereItOpened) {
    struct Case {
        const char* name;
        ListKind kind;
        QByteArray bytes;
        int rows;
        int line;
    } cases[] = {
        {"risk: text after the quote", ListKind::Risk,
         "\"1\",\"K1\",\"0101,a\",\"n1\",\"\",\"0\"\r\n"
         "\"1\",\"K2\",\"0101,b\r\n0101.21,c,\"n2\",\"\",\"0\"\r\n"
         "\"1\",\"K3\",\"0101,d\",\"n3\",\"\",\"0\"\r\n",
         1, 2},
        {"risk: the file ends inside the quote", ListKind::Risk,
         "\"1\",\"K1\",\"0101,a\",\"n1\",\"\",\"0\"\r\n\"1\",\"K2\",\"0101,b\",\"n2\r\nsatır\r\nsatır\","
         "\"\",\"0\r\n",
         1, 4},
        {"rate: the next record would vanish", ListKind::Rate,
         "\"0101.21.00.00.00;%10\",\"n1\",\"\",\"0\"\r\n"
         "\"0101.29.10.00.00;%35,\"n2\",\"\",\"0\"\r\n"
         "\"0101.29.90.00.00;%35\",\"n3\",\"\",\"0\"\r\n",
         1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeRaw(u"dosya.dll"_s, c.bytes);
        std::vector<std::vector<RiskRow>> rows;
        const std::optional<Failure> f = scanRecordFile(data.path(u"dosya.dll"_s), c.kind,
                                                        {GtipSorgu(gtip::split(u"0101"_s))}, false, {}, rows);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->line, c.line);
        EXPECT_TRUE(f->file.endsWith(u"dosya.dll"));
        EXPECT_EQ(static_cast<int>(rows[0].size()), c.rows);
        // Both readers share a signature, so one test drives either. Each must report the same
        // line as the scanner after handing over only the first record.
        const auto reader = c.kind == ListKind::Risk ? RiskKayitlariniOku : OranKayitlariniOku;
        int records = 0;
        // The callback counts records and always asks for more.
        const auto g = reader(data.path(u"dosya.dll"_s), [&](const RiskKaydi&) { return ++records > 0; });
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(g->line, c.line);
        EXPECT_EQ(records, 1);
    }
}

// "Hatalı GTİP" only when the rate file was read whole and no row begins with the code.
TEST_F(RiskSearch, WrongCodeOnlyAfterAWholeRateFile) {
    struct Case {
        const char* name;
        const char* code;
        QByteArray rates; // empty: the file is removed
        bool wrongCode;
        int failures;
    } cases[] = {
        {"read whole, no row", "9999", "\"0101.21.00.00.00;%10\",\"n\",\"\",\"0\"\r\n", true, 0},
        {"read whole, a row", "0101.21", "\"0101.21.00.00.00;%10\",\"n\",\"\",\"0\"\r\n", false, 0},
        {"missing rate file", "9999", {}, false, 1},
        {"broken after the rows", "9999", "\"0101.21.00.00.00;%10\",\"n\",\"\",\"0\"\r\n\"9999;x\",\"n\"\r\n",
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rates.isEmpty())
            QFile::remove(data.path(u"VergiRejimi2026.dll"_s));
        else
            data.writeRaw(u"VergiRejimi2026.dll"_s, c.rates);
        const SearchOutcome o = search(QString::fromLatin1(c.code));
        EXPECT_EQ(o.wrongCode(), c.wrongCode);
        EXPECT_EQ(o.failures.size(), c.failures);
        // rateReadWhole holds only when the search recorded no failure.
        EXPECT_EQ(o.rateReadWhole, c.failures == 0);
        // The batch runs with an empty user and takes the code with its dots removed. Its
        // wrong-code flag must match the single search's.
        const BatchOutcome b = runBatch(data.root(), planSearch(Mode::Import, u"2026"_s),
                                        {gtip::split(QString::fromLatin1(c.code).remove(u'.'))}, false, {});
        EXPECT_EQ(b.wrongCode(0), c.wrongCode);
    }
}

// A broken declaration archive is said (file, line); the records read before the fault still
// give the archive row, and a lookup goes on in the second archive.
TEST_F(RiskSearch, BrokenArchiveIsSaidAndWhatWasReadCounts) {
    // Builds one quoted CSV line: the code followed by filler fields up to the given count.
    auto record = [](const QString& code, int fields) {
        QStringList r{code};
        while (r.size() < fields)
            r << u"alan"_s;
        return u"\""_s + r.join(u"\",\""_s) + u"\"\r\n"_s;
    };
    struct Case {
        const char* name;
        QString first;  // kiymetithalat.dll
        QString second; // kiymetithalat2.dll ("" = none)
        bool row;
        int line;           // of the failure
        int singleFailures; // the single search stops reading at its hit
    } cases[] = {
        {"hit before the break", record(u"0101.21.00.00.00"_s, 16) + u"\"8471\",\"kırık"_s, {}, true, 2, 0},
        {"break before the hit", u"\"8471\",\"a\r\n"_s + record(u"0101.21.00.00.00"_s, 16), {}, false, 1, 1},
        {"second archive after a broken first", u"\"8471\",\"a\r\n"_s, record(u"0101.21.00.00.00"_s, 15),
         true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.writeRaw(u"kiymetithalat.dll"_s, c.first.toUtf8());
        QFile::remove(data.path(u"kiymetithalat2.dll"_s));
        if (!c.second.isEmpty())
            data.writeRaw(u"kiymetithalat2.dll"_s, c.second.toUtf8());
        const SearchOutcome o = search(u"0101.21"_s);
        EXPECT_EQ(!o.risk.empty() && o.risk.back().archive, c.row);
        ASSERT_EQ(o.failures.size(), c.singleFailures);
        if (c.singleFailures) {
            EXPECT_TRUE(o.failures[0].file.endsWith(u"kiymetithalat.dll"));
            EXPECT_EQ(o.failures[0].line, c.line);
        }
        const BatchOutcome b =
            runBatch(data.root(), planSearch(Mode::Import, u"2026"_s), {gtip::split(u"010121"_s)}, false, {});
        EXPECT_EQ(b.inArchive(0), c.row);
        // Each case has exactly one broken archive, so the batch reports one failure at its line.
        ASSERT_EQ(b.failures.size(), 1);
        EXPECT_EQ(b.failures[0].line, c.line);
    }
}

// ---- Byte scans against a plain reading ------------------------------------------------------

namespace {

// Risk or rate records with code lines in every spelling (dotted, plain digits, the heading form,
// blanks, lines without a separator, empty lines, LF alone), codes inside notes and descriptions,
// and now and then a broken record.
QByteArray randomRiskFile(std::mt19937& random, ListKind kind, int count) {
    // Chooses an entry by taking the generator's value modulo the list size.
    const auto pick = [&](std::initializer_list<const char*> list) {
        return QString::fromUtf8(list.begin()[random() % list.size()]);
    };
    // Risk code lines split at a comma and rate lines at a semicolon.
    const QString sep = kind == ListKind::Risk ? u","_s : u";"_s;
    QByteArray out;
    for (int n = 0; n < count; ++n) {
        QStringList lines;
        // Writes one to five lines per record, counting i down from 0 to 4.
        for (int i = static_cast<int>(random() % 5); i >= 0; --i) {
            const QString code = pick({"8471", "8471.30", "84.71", "8471.30.00.00.00", "8471300000",
                                       "8471.30.00.00.10", "8471.41", "01.01", "0101.21", "0101.21.00.00.00",
                                       "8471.3", " 8471.30", "84711", "8417.30", "847", "8471.30.00"});
            // One case in eight writes an empty line and one in eight a line with no separator.
            // The other six write code, separator and description.
            switch (random() % 8) {
            case 0:
                lines << QString(); // an empty line
                break;
            case 1:
                lines << code + u" 8471.30 yazan satır"_s; // no separator
                break;
            default:
                lines << code + sep +
                             pick({"", " ", "Taşınabilir 8471.30", "ÖTV %20, ek", "R.G. ile değişik",
                                   "\t%10 (a)", "- - Damızlıklar"});
            }
        }
        const QString note = pick({"Gözetim uygulanır.", "8471.30 için not\r\nikinci satır", "", "Karar"});
        const QString ref = pick({"Dosyalar\\Risk\\Not.doc", "Dosyalar\\Risk\\Kontrol HÖ.doc", ""});
        // One record in four joins its lines with a bare LF.
        const QString joined = lines.join(random() % 4 ? u"\r\n"_s : u"\n"_s);
        QStringList fields{joined, note, ref, u"0"_s};
        if (kind == ListKind::Risk)
            fields = QStringList{u"1"_s, pick({"Gözetim", "ÖTV", "8471 Kriteri"}), joined, note, ref, u"0"_s};
        for (qsizetype f = 0; f < fields.size(); ++f) {
            if (f)
                out += ',';
            // Each field is encoded with cp1254 and wrapped in quotes, matching the byte layout
            // the scanner reads.
            out += '"' + cp1254::encode(fields[f]) + '"';
        }
        out += "\r\n";
    }
    // One file in four ends with a record whose code field lacks its closing quote, followed by a
    // good record. One in four ends with a quote that never closes. The rest end cleanly.
    switch (random() % 4) {
    case 0: // text after a closing quote
        out += kind == ListKind::Risk ? "\"1\",\"K\",\"8471.30,b,\"n\",\"\",\"0\"\r\n"
                                      : "\"8471.30.00.00.00;%35,\"n\",\"\",\"0\"\r\n";
        out += kind == ListKind::Risk ? "\"1\",\"K\",\"8471.30,c\",\"n\",\"\",\"0\"\r\n"
                                      : "\"8471.30.00.00.00;%5\",\"n\",\"\",\"0\"\r\n";
        break;
    case 1: // a quote the file never closes
        out += "\"1\",\"8471.30";
        break;
    default:
        break;
    }
    return out;
}

// The row fields both readings fill. The defaulted operator== compares them all.
struct PlainRiskRow {
    QString code, description, criterion, note, reference;
    int group;
    bool first;
    bool operator==(const PlainRiskRow&) const = default;
};

PlainRiskRow plainOf(const RiskRow& r) {
    return {r.code, r.description, r.criterion, r.note, r.reference, r.group, r.firstOfRecord};
}

} // namespace

// The fixed seed makes every run generate the same files.
TEST_F(RiskSearch, ByteScanAgreesWithAPlainReadingOfEveryRecord) {
    std::mt19937 random(474);
    const QString queries[] = {u"8471"_s,    u"8471.30"_s, u"8471.30.00.00.10"_s, u"0101"_s,
                               u"0101.21"_s, u"8417"_s,    u"8471.41.00.00.00"_s, u"9999"_s};
    int rows = 0, failures = 0;
    for (int round = 0; round < 30; ++round) {
        for (const ListKind kind : {ListKind::Risk, ListKind::Rate}) {
            data.writeRaw(u"dosya.dll"_s, randomRiskFile(random, kind, 1 + static_cast<int>(random() % 200)));
            const QString path = data.path(u"dosya.dll"_s);
            for (const QString& code : queries) {
                for (const bool twelve : {false, true}) {
                    if (twelve && kind == ListKind::Rate)
                        continue;
                    const GtipSorgu query(gtip::split(gtip::plain(code)));
                    std::vector<PlainRiskRow> expected;
                    int group = 0;
                    // Mirrors the scanner with the per-line matchers. The group counter advances
                    // once per record with a match, and only the first matching row carries the
                    // criterion.
                    const auto each = [&](const RiskKaydi& r) {
                        bool first = true;
                        for (const KodSatiri& line : r.lines) {
                            const bool match = kind == ListKind::Risk
                                                   ? RiskSatiriUyar(query, line.code, twelve)
                                                   : OranSatiriUyar(query, line.code);
                            if (!match)
                                continue;
                            if (first)
                                group = (group + 1) % 5;
                            expected.push_back(
                                {line.code,
                                 kind == ListKind::Risk ? riskDescription(line.description, line.code)
                                                        : rateDescription(line.description),
                                 first ? r.criterion : QString(), NotuHazirla(r.note, r.reference, u"ali"_s),
                                 r.reference, group, first});
                            first = false;
                        }
                        return true;
                    };
                    const std::optional<Failure> expectedFailure = kind == ListKind::Risk
                                                                       ? RiskKayitlariniOku(path, each)
                                                                       : OranKayitlariniOku(path, each);

                    std::vector<std::vector<RiskRow>> out;
                    bool whole = false;
                    const std::optional<Failure> f =
                        scanRecordFile(path, kind, {query}, twelve, u"ali"_s, out, nullptr, &whole);
                    std::vector<PlainRiskRow> got;
                    for (const RiskRow& r : out[0])
                        got.push_back(plainOf(r));
                    const std::string what = "round " + std::to_string(round) + " " + code.toStdString() +
                                             (kind == ListKind::Risk ? " risk" : " rate") +
                                             (twelve ? " twelve" : "");
                    ASSERT_EQ(got.size(), expected.size()) << what;
                    EXPECT_TRUE(got == expected) << what;
                    ASSERT_EQ(f.has_value(), expectedFailure.has_value()) << what;
                    EXPECT_EQ(whole, !f.has_value()) << what;
                    // Rows without their prepared notes (the command line's) differ in nothing else.
                    std::vector<std::vector<RiskRow>> bare;
                    // RowNotes::Left leaves notes unprepared, so those rows must equal the
                    // expected ones with empty notes.
                    scanRecordFile(path, kind, {query}, twelve, u"ali"_s, bare, nullptr, nullptr,
                                   RowNotes::Left);
                    std::vector<PlainRiskRow> bareExpected = expected;
                    for (PlainRiskRow& r : bareExpected)
                        r.note.clear();
                    std::vector<PlainRiskRow> bareGot;
                    for (const RiskRow& r : bare[0])
                        bareGot.push_back(plainOf(r));
                    EXPECT_TRUE(bareGot == bareExpected) << what << " without notes";
                    if (f) {
                        EXPECT_EQ(f->number, expectedFailure->number) << what;
                        EXPECT_EQ(f->line, expectedFailure->line) << what;
                        ++failures;
                    }
                    rows += static_cast<int>(got.size());
                }
            }
        }
    }
    // Floors on the totals show the random files really produced matches and failures.
    EXPECT_GT(rows, 1000);
    EXPECT_GT(failures, 50);
}
