// Files whose lines are their records: the test a scan relies on to go straight to a line.
#include "core/record_file.h"
#include "core/record_lines.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <random>

using namespace velora;

namespace {

// Hands linesAreRecords only the first reader.contentEnd() bytes of the file, the same span the
// reader reads in the random test below, so both judge the same content; fieldCount is the number
// of fields every line must hold.
bool linesAreRecordsOf(const QByteArray& file, int fieldCount) {
    const RecordReader reader(file);
    return linesAreRecords(std::string_view(file.constData(), static_cast<size_t>(reader.contentEnd())),
                           fieldCount);
}

} // namespace

namespace {
// Runs a check with AVX2 allowed and with SSE2 alone.
template <class Check> void bothWays(Check check) {
    // Each check runs twice, first with AVX2 allowed and then with SSE2 alone, so both code paths
    // must give the same answers; SCOPED_TRACE names the pass in any failure message.
    for (const bool avx2 : {true, false}) {
        SCOPED_TRACE(avx2 ? "AVX2 where the processor has it" : "SSE2");
        detail::setRecordLinesAvx2(avx2);
        check();
    }
    // Leaves AVX2 allowed after both passes, so the tests that follow see the setting they would
    // have had without this helper.
    detail::setRecordLinesAvx2(true);
}
} // namespace

// Each row holds a file, its field count and whether its lines are exactly its records; the true
// rows show what is allowed, and each false row breaks one rule, such as a quoted line break, a
// short or long line, an inner empty line, a #…# field or a blank beside a quote.
TEST(RecordLines, TableOfShapes) {
    // 150 bytes is longer than two 64-byte blocks, so a quote opened in one block closes two
    // blocks later, and in the last row a quoted line break lies far from both quotes.
    const QByteArray longText(150, 'x');
    const struct {
        const char* name;
        QByteArray file;
        int fields;
        bool lines;
    } cases[] = {
        {"quoted fields, CR LF", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n", 2, true},
        {"LF alone, no line end at the end", "\"a\",\"b\"\n\"c\",\"d\"", 2, true},
        {"bare fields with blanks", "1,\"x\",  y z \r\n2,\"w\",v\r\n", 3, true},
        {"empty fields", "\"a\",,\r\n,,\r\n", 3, true},
        {"commas and a # inside quotes", "\"a, b\",\"No #5\"\r\n", 2, true},
        {"trailing blank lines and Ctrl-Z", "\"a\",\"b\"\r\n\r\n  \x1A", 2, true},
        {"long fields across blocks", "\"" + longText + "\",\"" + longText + ",\"\r\n\"a\",\"b\"\r\n", 2,
         true},
        {"empty file", "", 2, true},
        {"a line break inside quotes", "\"a\",\"b\r\nc\"\r\n", 2, false},
        {"a short line", "\"a\"\r\n\"b\",\"c\"\r\n", 2, false},
        {"a long line", "\"a\",\"b\",\"c\"\r\n", 2, false},
        {"an empty line inside", "\"a\",\"b\"\r\n\r\n\"c\",\"d\"\r\n", 2, false},
        {"a date field", "#2020-01-01#,\"a\"\r\n", 2, false},
        {"a blank before a quote", "\"a\", \"b\"\r\n", 2, false},
        {"a blank after a closing quote", "\"a\" ,\"b\"\r\n", 2, false},
        {"a quote inside a bare field", "ab\"c\",\"d\"\r\n", 2, false},
        {"two quoted texts in one field", "\"a\"\"b\",\"c\"\r\n", 2, false},
        {"a lone CR", "\"a\",\"b\"\r\"c\",\"d\"\r\n", 2, false},
        {"an unclosed quote", "\"a\",\"b\r\n", 2, false},
        {"a long line break inside quotes", "\"" + longText + "\r\n" + longText + "\",\"b\"\r\n", 2, false},
    };
    // The whole table runs once under each instruction set.
    bothWays([&] {
        for (const auto& c : cases)
            EXPECT_EQ(linesAreRecordsOf(c.file, c.fields), c.lines) << c.name;
    });
}

namespace {

// Random files of good and bad pieces, long enough to cross the 64-byte blocks: whenever the
// test says the lines are the records, the reader agrees record by record.
void oneRecordPerLineWhenItSaysSo() {
    // The fixed seed 12 builds the same 4000 files on every run, so a failure repeats.
    std::mt19937 random(12);
    // Good fields are mixed with pieces that break the rules: a quoted line break, a #…# date, a
    // blank before or after a quote, a quote inside a bare field and Ctrl-Z.
    const char* const pieces[] = {
        "\"Gümrük\"", "\"a, b\"", "\"\"",   "bare", "  12 ", "",     "\"x\r\ny\"",
        "#1.2.2020#", " \"q\"",   "\"q\" ", "a\"b", "\"#\"", "\x1A", "\"long text of the field\""};
    // Four lines in five take ends[0]; the fifth picks any of the five, so CR LF comes out about
    // 0.8 + 0.2 × 2/5 = 88% of the time.
    const char* const ends[] = {"\r\n", "\r\n", "\n", "\r", "\r\n\r\n"};
    int regular = 0, other = 0;
    for (int round = 0; round < 4000; ++round) {
        const int fields = 1 + static_cast<int>(random() % 4);
        QByteArray file;
        for (int line = 0, lines = 1 + static_cast<int>(random() % 6); line < lines; ++line) {
            // One line in eight shifts its field count by random() % 3 - 1, that is by -1, 0 or
            // +1, so some lines are short or long.
            const int count = fields + (random() % 8 == 0 ? static_cast<int>(random() % 3) - 1 : 0);
            for (int f = 0; f < count; ++f) {
                // Mostly plain quoted and bare fields, so that many files are regular.
                const size_t choice = random() % 3 ? random() % 6 : random() % std::size(pieces);
                file += (f ? "," : "") + QByteArray(pieces[choice]);
            }
            file += ends[random() % 5 == 0 ? random() % std::size(ends) : 0];
        }
        // Files judged irregular are only counted; the reader is checked only where the test said
        // yes.
        if (!linesAreRecordsOf(file, fields)) {
            ++other;
            continue;
        }
        ++regular;
        RecordReader reader(file);
        std::vector<FieldView> values;
        const std::string_view content(file.constData(), static_cast<size_t>(reader.contentEnd()));
        while (!reader.atEnd()) {
            const auto start = static_cast<size_t>(reader.position());
            // A record must start either at the start of the content or just after a LF.
            ASSERT_TRUE(start == 0 || content[start - 1] == '\n') << file.toStdString();
            // Reading exactly `fields` fields must succeed on every line.
            ASSERT_TRUE(reader.readFields(fields, values)) << file.toStdString();
            const auto end = static_cast<size_t>(reader.position());
            // The record must end just past the next LF, or at the end of the content when the
            // last line has no LF.
            const size_t lineEnd = content.find('\n', start);
            if (lineEnd == std::string_view::npos)
                ASSERT_GE(end, content.size()) << file.toStdString();
            else
                ASSERT_EQ(end, lineEnd + 1) << file.toStdString();
        }
    }
    // Both counts above 500 prove that the random mix reached both outcomes, not only one.
    EXPECT_GT(regular, 500);
    EXPECT_GT(other, 500);
}

} // namespace

// The random check runs once with AVX2 allowed and once with SSE2 alone.
TEST(RecordLines, WhenItSaysSoTheReaderReadsOneRecordPerLine) {
    bothWays([] { oneRecordPerLineWhenItSaysSo(); });
}
