// "Kararlarım": a decision kept, counted as a precedent, deleted and exported; a damaged file
// keeps what was read and refuses changes with its file and line.
#include "suggest/suggest_decisions.h"
#include "suggest/suggest_index.h"
#include "suggest/suggest_test_data.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::suggest;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

// Tariff year used both to write the fixture tree and to build the Sources, so the two always
// describe the same period.
constexpr int kYear = 2026;
// A fixed clock value so that decision dates, the evidence text and the exported date cell are
// deterministic; the second decision uses this value plus one day, and that later day is the date
// the expected evidence shows.
const QDateTime kNow(QDate(2026, 3, 14), QTime(10, 30, 5));

Sources sourcesOf(const TempDataRoot& data) {
    return velora::test::suggestSources(data, kYear);
}

// Reads a whole file for a byte comparison; a file that cannot be opened yields an empty array
// rather than an error, so comparing it with non-empty expected bytes fails.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SuggestDecisions, ADecisionIsKeptCountsAsAPrecedentAndIsDeleted) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    SuggestIndex index = SuggestIndex::build(sourcesOf(data));
    const QString phrase = u"Kablosuz oyun kumandası"_s;
    // Nothing in the tariff knows these words: no suggestion for the phrase yet.
    ASSERT_TRUE(index.suggest(phrase, {Level::Position, 10, {}}).empty());

    // Before any decision is added the decisions file does not exist, and reading reports that as
    // a failure with ErrFileNotFound rather than as an empty list.
    EXPECT_EQ(readDecisions(data.root()).failure->number, ErrFileNotFound);
    ASSERT_TRUE(addDecision(data.root(), phrase, u"8471.70.00.00.00"_s, kNow).ok());
    // The same phrase decided again keeps only the newer code.
    ASSERT_TRUE(
        addDecision(data.root(), u"  kablosuz OYUN kumandası "_s, u"8517.62.00.00.00"_s, kNow.addDays(1))
            .ok());
    ASSERT_TRUE(addDecision(data.root(), u"Deri cüzdan"_s, u"4202.21.00.00.00"_s, kNow).ok());
    const Result<std::vector<Decision>> read = readDecisions(data.root());
    ASSERT_TRUE(read.ok());
    // Two records, not three: the phrase that differs only in case and surrounding spaces replaced
    // the first entry, and the stored phrase is the newer, trimmed spelling with its case kept.
    ASSERT_EQ(read.value.size(), 2u);
    EXPECT_EQ(read.value[0].phrase, u"kablosuz OYUN kumandası"_s);
    EXPECT_EQ(read.value[0].code, u"8517.62.00.00.00"_s);
    EXPECT_EQ(read.value[0].decided, kNow.addDays(1));
    // A private file of the user's data, beside the favourites.
    EXPECT_TRUE(QFile::exists(data.path(kDecisionsFile)));

    // Decisions are handed to an index that is already built; until this call the index knows
    // nothing of them, as the empty suggestion before the adds shows.
    index.setDecisions(read.value);
    EXPECT_EQ(index.decisionCount(), 2);
    for (Level level : {Level::Heading, Level::Position}) {
        // The query differs in word form from the decided phrase, yet the decision leads at both
        // levels, carries a ruling flagged own, and builds its evidence from the decision day and
        // the stored phrase.
        const std::vector<Suggestion> found = index.suggest(u"kablosuz kumanda"_s, {level, 10, {}});
        ASSERT_FALSE(found.empty());
        EXPECT_TRUE(found.front().code.startsWith(u"8517"_s)) << found.front().code.toStdString();
        ASSERT_FALSE(found.front().rulings.empty());
        EXPECT_TRUE(found.front().rulings.front().own);
        EXPECT_EQ(found.front().evidence, u"Kendi kararınız, 15.03.2026: kablosuz OYUN kumandası"_s);
    }

    // Removal takes Decision values as they were read and returns how many it removed, here one of
    // the two.
    const Result<int> removed = removeDecisions(data.root(), {read.value[0]});
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value, 1);
    const Result<std::vector<Decision>> after = readDecisions(data.root());
    ASSERT_EQ(after.value.size(), 1u);
    EXPECT_EQ(after.value[0].phrase, u"Deri cüzdan"_s);
    index.setDecisions(after.value);
    // With the decision gone nothing matches again, so the earlier hits came only from the user's
    // decision.
    EXPECT_TRUE(index.suggest(u"kablosuz kumanda"_s, {Level::Position, 10, {}}).empty());

    // Exported as a workbook: header, then phrase, code and date.
    const Workbook book = decisionsWorkbook(after.value);
    ASSERT_EQ(book.sheetCount(), 1);
    // Row 1 holds the header, so the first decision sits on row 2 in columns 1 to 3; the date cell
    // keeps only minutes, dropping the seconds of kNow.
    EXPECT_EQ(book.sheet(0).text(2, 1), u"Deri cüzdan"_s);
    EXPECT_EQ(book.sheet(0).text(2, 2), u"4202.21.00.00.00"_s);
    EXPECT_EQ(book.sheet(0).text(2, 3), u"14.03.2026 10:30"_s);
}

// Every case breaks the file on its second line; records are CRLF-ended lines of a quoted phrase,
// a quoted code and a date between # signs.
TEST(SuggestDecisions, ADamagedFileKeepsWhatWasReadAndRefusesChanges) {
    const struct {
        const char* name;
        QByteArray bytes;
        int line;
    } cases[] = {
        {"date that is no date",
         "\"Deri c\xFC"
         "zdan\",\"4202.21.00.00.00\",#2026-03-14 10:30:05#\r\n\"Bal\",\"0409.00.00.00.00\",yar\xFDn\r\n"
         "\"Kulakl\xFDk\",\"8518.30.00.00.00\",#2026-03-15#\r\n",
         2},
        {"quote never closed",
         "\"Deri c\xFC"
         "zdan\",\"4202.21.00.00.00\",#2026-03-14 10:30:05#\r\n\"Bal,0409.00.00.00.00,#2026-03-15#\r\n",
         2},
        {"record cut short",
         "\"Deri c\xFC"
         "zdan\",\"4202.21.00.00.00\",#2026-03-14 10:30:05#\r\n\"Bal\"",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh data root per case, so one damaged file cannot leak into the next.
        TempDataRoot data;
        data.writeRaw(kDecisionsFile, c.bytes);
        const Result<std::vector<Decision>> read = readDecisions(data.root());
        ASSERT_TRUE(read.failure.has_value());
        EXPECT_EQ(read.failure->file, kDecisionsFile);
        EXPECT_EQ(read.failure->line, c.line);
        // Reading stops at the bad line: only the record before it comes back, even in the first
        // case, where the third line is well formed.
        ASSERT_EQ(read.value.size(), 1u);
        EXPECT_EQ(read.value[0].phrase, u"Deri cüzdan"_s);

        // Adding to a damaged file fails and reports the same file and line as the read, instead
        // of rewriting the file from the partial list.
        const Result<bool> added = addDecision(data.root(), u"Kulaklık"_s, u"8518.30.00.00.00"_s, kNow);
        ASSERT_TRUE(added.failure.has_value());
        EXPECT_EQ(added.failure->file, kDecisionsFile);
        EXPECT_EQ(added.failure->line, c.line);
        // Removing the records that were read also fails, with a count of zero.
        const Result<int> removed = removeDecisions(data.root(), read.value);
        ASSERT_TRUE(removed.failure.has_value());
        EXPECT_EQ(removed.value, 0);
        // The file is as it was.
        EXPECT_EQ(fileBytes(data.path(kDecisionsFile)), c.bytes);
    }
}
