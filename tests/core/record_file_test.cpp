/*
 * Checks RecordReader, which parses comma-separated records from code page 1254 bytes: quoted
 * strings, bare values and #date# fields. It counts lines, including breaks inside quotes, and
 * keeps the first failure with file, line, number and Turkish text. readFields takes a fixed
 * number of fields regardless of how lines fall, and the skip paths must stop where the field
 * reads would and fail the same way. Also covered: readFileBytes on files, pipes, folders and
 * devices, readRecords keeping the records before a fault, RecordWriter's output and atomic save,
 * and the fixture builder's bytes.
 */
#include "core/codepage.h"
#include "core/error_texts.h"
#include "core/record_file.h"
#include "support/fixture_builder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

// One parse case: the bytes, the fields per record, the records expected before any failure, and
// the failure number and line.
struct ParseCase {
    const char* name;
    QByteArray bytes;
    int fieldCount;
    std::vector<QStringList> records;
    int error;     // 0 = none
    int errorLine; // when error
};

// Reads records until the end or the first failed readFields. Records read before a failure are
// kept, and a partly read record is dropped.
std::vector<QStringList> readAll(RecordReader& reader, int fieldCount) {
    std::vector<QStringList> out;
    std::vector<FieldView> fields;
    while (!reader.atEnd()) {
        if (!reader.readFields(fieldCount, fields))
            break;
        QStringList record;
        for (const FieldView& f : fields)
            record << f.text();
        out.push_back(record);
    }
    return out;
}

} // namespace

TEST(RecordReader, ParsesTableOfCases) {
    // Records ignore line layout and can span lines or share one. A file ending inside a record
    // fails on the line after its last line end (3 here). Unquoted fields are trimmed but quoted
    // blanks are kept, and text after a closing quote is skipped up to the comma. An empty line
    // counts as an empty field, and trailing blank lines and Ctrl-Z are ignored.
    const ParseCase cases[] = {
        {"quoted commas and line breaks",
         "\"a,b\",\"c\r\nd\"\r\n\"e\",\"f\"\r\n",
         2,
         {{u"a,b"_s, u"c\r\nd"_s}, {u"e"_s, u"f"_s}},
         0,
         0},
        {"record spans lines",
         "\"1\"\r\n\"a\"\r\n\"2\"\r\n\"b\"\r\n",
         2,
         {{u"1"_s, u"a"_s}, {u"2"_s, u"b"_s}},
         0,
         0},
        {"records share a line",
         "\"1\",\"a\",\"2\",\"b\"\r\n",
         2,
         {{u"1"_s, u"a"_s}, {u"2"_s, u"b"_s}},
         0,
         0},
        {"ends inside a record", "\"1\",\"a\"\r\n\"2\"\r\n", 2, {{u"1"_s, u"a"_s}}, ErrPastEndOfFile, 3},
        {"unterminated quote", "\"1\",\"a\r\nb\r\n", 2, {}, ErrPastEndOfFile, 3},
        {"blanks skipped, unquoted trimmed",
         "  12 ,\t abc  ,\"  x \"\r\n",
         3,
         {{u"12"_s, u"abc"_s, u"  x "_s}},
         0,
         0},
        {"text after closing quote skipped", "\"ab\"xy ,\"c\"\r\n", 2, {{u"ab"_s, u"c"_s}}, 0, 0},
        {"empty line is an empty field", "\"a\"\r\n\r\n\"b\"\r\n", 3, {{u"a"_s, u""_s, u"b"_s}}, 0, 0},
        {"LF alone ends lines", "\"a\",1\n\"b\",2\n", 2, {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}, 0, 0},
        {"no final line end", "\"a\",1", 2, {{u"a"_s, u"1"_s}}, 0, 0},
        {"trailing blank lines and Ctrl-Z", "\"a\",1\r\n\r\n  \r\n\x1A", 2, {{u"a"_s, u"1"_s}}, 0, 0},
        {"empty field after final comma", "\"a\",\r\n", 2, {{u"a"_s, u""_s}}, 0, 0},
        {"empty quoted field", "\"\",\"\"\r\n", 2, {{u""_s, u""_s}}, 0, 0},
        {"Turkish letters", "\"\xDD\xFE\xE7i \xD0\xFC\xF0\xFD\"\r\n", 1, {{u"İşçi Ğüğı"_s}}, 0, 0},
        {"dates",
         "#2026-03-12 14:05:09#,#2026-03-12#,#5.3.2026#\r\n",
         3,
         {{u"2026-03-12 14:05:09"_s, u"2026-03-12"_s, u"2026-03-05"_s}},
         0,
         0},
        {"unreadable date", "\"a\"\r\n#2026-13-45#\r\n", 2, {}, ErrTypeMismatch, 2},
        {"date without closing sign", "#2026-01-01\r\n", 1, {}, ErrTypeMismatch, 1},
        {"error line counts breaks in quotes",
         "\"x\r\ny\r\nz\",\"1\"\r\n\"2\"",
         2,
         {{u"x\r\ny\r\nz"_s, u"1"_s}},
         ErrPastEndOfFile,
         4},
        {"empty file", "", 1, {}, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordReader reader(c.bytes, QStringLiteral("x.dll"));
        const auto records = readAll(reader, c.fieldCount);
        EXPECT_EQ(records, c.records);
        EXPECT_EQ(reader.failure().number, c.error);
        // Skipping takes the same path through the file and fails the same way.
        RecordReader skipper(c.bytes, QStringLiteral("x.dll"));
        size_t skipped = 0;
        // Skipping stops at the end or at the first failed skip, so it must count the same records
        // as readAll.
        while (!skipper.atEnd() && skipper.skipFields(c.fieldCount))
            ++skipped;
        EXPECT_EQ(skipped, records.size());
        EXPECT_EQ(skipper.failure().number, c.error);
        EXPECT_EQ(skipper.failure().line, reader.failure().line);
        if (c.error) {
            EXPECT_EQ(reader.failure().line, c.errorLine);
            EXPECT_EQ(reader.failure().file, u"x.dll");
            EXPECT_EQ(reader.failure().description, errorDescription(c.error));
        }
    }
}

// Strict quotes (files written with every field quoted): a quote that does not close where its
// field ends breaks the record, and the failure names the line where that quote opened. The
// classic reads keep skipping such text.
TEST(RecordReader, StrictQuotesReportWhereTheQuoteOpened) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int strictRecords, strictLine; // records before the failure, its line (0 = none)
        int classicRecords;
    } cases[] = {
        {"text after the closing quote", "\"1\",\"a\"\r\n\"2\",\"b\r\nc,\"x\",\"y\"\r\n\"3\",\"z\"\r\n", 1, 2,
         3},
        {"file ends inside the quote", "\"1\",\"a\"\r\n\r\n\"2\",\"b\r\nc\r\n", 2, 3,
         2}, // a blank line is an empty field
        {"blanks and a line end after the quote", "\"1\",\"a\"  \r\n\"2\",\"b\" \x1A", 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool strict : {true, false}) {
            RecordReader reader(c.bytes, u"f.dll"_s);
            reader.setStrictQuotes(strict);
            const auto records = readAll(reader, 2);
            EXPECT_EQ(static_cast<int>(records.size()), strict ? c.strictRecords : c.classicRecords);
            if (strict) {
                EXPECT_EQ(reader.failure().number != 0, c.strictLine != 0);
                EXPECT_EQ(reader.failure().line, c.strictLine);
            }
        }
    }
}

TEST(RecordReader, FieldKindsAndDates) {
    RecordReader reader(QByteArray("\"q\",u,#2024-02-29 23:59:58#\r\n"));
    FieldView f;
    // readField reports the kind of each field and, for a date, the parsed date and time.
    ASSERT_TRUE(reader.readField(f));
    EXPECT_EQ(f.kind, FieldView::Kind::Quoted);
    ASSERT_TRUE(reader.readField(f));
    EXPECT_EQ(f.kind, FieldView::Kind::Unquoted);
    ASSERT_TRUE(reader.readField(f));
    EXPECT_EQ(f.kind, FieldView::Kind::Date);
    EXPECT_EQ(f.date, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readField(f));
    EXPECT_EQ(reader.failure().number, ErrPastEndOfFile);
    EXPECT_EQ(reader.failure().line, 2);
}

TEST(RecordReader, WholeLineKeepsQuotesAndCommas) {
    RecordReader reader(QByteArray("\"a\",\"b\"\r\n  \"c\", d \r\nlast"));
    QString line;
    // readLine returns the raw line without its line end, with quotes and commas kept.
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, u"\"a\",\"b\"");
    QString field;
    ASSERT_TRUE(reader.readString(field));
    EXPECT_EQ(field, u"c");
    // After readString, readLine returns the rest of the same line past the comma, with its
    // blanks: " d ".
    ASSERT_TRUE(reader.readLine(line)); // the rest of the line after a field read
    EXPECT_EQ(line, u" d ");
    // The last line is still read when it has no line end.
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, u"last");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_EQ(reader.failure().number, ErrPastEndOfFile);
}

TEST(RecordReader, OpenReportsMissingAndUnreadable) {
    TempDataRoot data;
    auto missing = RecordReader::open(data.path(QStringLiteral("yok.dll")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure->number, ErrFileNotFound);
    EXPECT_EQ(missing.failure->file, data.path(QStringLiteral("yok.dll")));

    // A folder named like a data file is refused with ErrFileAccess, not reported as missing.
    data.makeFolder(QStringLiteral("klasor.dll"));
    auto folder = RecordReader::open(data.path(QStringLiteral("klasor.dll")));
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.failure->number, ErrFileAccess);
}

// Files and pipes are read to their end; a folder or a device (which may never end) is refused.
TEST(RecordReader, WholeFilesAndPipesAreReadAndFoldersAndDevicesRefused) {
    TempDataRoot data;
    const QByteArray bytes("\"1\",\"bir\"\r\n");
    data.writeRaw(u"a.dll"_s, bytes);
    EXPECT_EQ(readFileBytes(data.path(u"a.dll"_s)), bytes);

    const QByteArray fifo = QFile::encodeName(data.path(u"pipe.dll"_s));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // open on the FIFO blocks until both ends are open, so the writer runs on its own thread while
    // readFileBytes opens the read end. All 3000 records must arrive, so reading continues to the
    // end and not only to the first pipe buffer.
    std::thread writer([&] {
        const int fd = ::open(fifo.constData(), O_WRONLY);
        for (int i = 0; i < 3000 && fd >= 0; ++i) // more than one pipe buffer
            (void)!::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
        ::close(fd);
    });
    const std::optional<QByteArray> piped = readFileBytes(QFile::decodeName(fifo));
    writer.join();
    ASSERT_TRUE(piped);
    EXPECT_EQ(piped->size(), 3000 * bytes.size());

    int error = 0;
    // The reason for each refusal comes back through the error pointer: ENODEV for the endless
    // device, EISDIR for a folder and ENOENT for a missing path.
    EXPECT_FALSE(readFileBytes(u"/dev/zero"_s, &error));
    EXPECT_EQ(error, ENODEV);
    data.makeFolder(u"klasor"_s);
    EXPECT_FALSE(readFileBytes(data.path(u"klasor"_s), &error));
    EXPECT_EQ(error, EISDIR);
    EXPECT_FALSE(readFileBytes(data.path(u"yok.dll"_s), &error));
    EXPECT_EQ(error, ENOENT);
}

TEST(RecordReader, ReadRecordsKeepsRecordsBeforeAFault) {
    TempDataRoot data;
    data.writeRaw(QStringLiteral("Dosyalar\\a.dll"),
                  QByteArray("\"1\",\"bir\"\r\n\"2\",\"iki\"\r\n\"3\"\r\n"));
    // The third record has one field where two are asked for. readRecords reports the failure and
    // still returns the two records read before it.
    auto result = readRecords(data.path(QStringLiteral("Dosyalar\\a.dll")), 2);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.failure->number, ErrPastEndOfFile);
    ASSERT_EQ(result.value.size(), 2u);
    EXPECT_EQ(result.value[1], (QStringList{u"2"_s, u"iki"_s}));
}

// Skipping plain records by their quotes hands over the same field text the field reads give, and
// stops before any record written otherwise, where the field reads go on (and meet its fault).
TEST(RecordReader, PlainRecordsAreSkippedSeeingOneFieldAndTheRestIsLeftToTheFieldReads) {
    // Records 01 and 02 are plain: quoted fields, commas, and a bare LF allowed inside a quote or
    // as a line end. Record 03 has a blank before a quote, so plain skipping stops before it.
    // Record 05 has only two fields.
    const QByteArray bytes("\"01\",\"canl\xFD\nhayvan\",\"x\"\r\n"
                           "\"02\",\"\",\"y\"\n"
                           "\"03\", \"blank before\",\"z\"\r\n"
                           "\"04\",\"after\",\"w\"\r\n"
                           "\"05\",\"broken\"\r\n");
    RecordReader reader(bytes, u"a.dll"_s);
    std::vector<std::string> seen;
    // The callback receives field 1 of each skipped record as raw bytes, not decoded.
    reader.skipPlainRecordsSeeing(3, 1, [&](std::string_view f) { seen.emplace_back(f); });
    EXPECT_EQ(seen, (std::vector<std::string>{"canl\xFD\nhayvan", ""}));
    std::vector<FieldView> fields;
    ASSERT_TRUE(reader.readFields(3, fields)); // the record with a blank is the field reads' own
    EXPECT_EQ(fields[1].text(), u"blank before"_s);
    reader.skipPlainRecordsSeeing(3, 1, [&](std::string_view f) { seen.emplace_back(f); });
    EXPECT_EQ(seen.back(), "after");
    EXPECT_FALSE(reader.atEnd());
    // After 04 is skipped, the reader is not at the end, and the field read fails on record 05.
    EXPECT_FALSE(reader.readFields(3, fields));
    RecordReader plain(bytes, u"a.dll"_s);
    // A reader using only field reads takes four records. Both readers must end with the same
    // failure, line and position.
    EXPECT_EQ(readAll(plain, 3).size(), 4u);
    EXPECT_EQ(reader.failure().number, plain.failure().number);
    EXPECT_EQ(reader.failure().line, plain.failure().line);
    EXPECT_EQ(reader.position(), plain.position());
}

TEST(RecordWriter, WritesQuotedFieldsDatesAndReadsBack) {
    RecordWriter w;
    // Inner double quotes in a string become single quotes, numbers and raw text are written bare,
    // and the text is encoded to code page 1254.
    w.string(u"Gümrük \"Kanunu\", madde"_s).number(-42).raw(u"bare"_s);
    // A midnight time writes the date alone; any other time writes date and time.
    w.date(QDateTime(QDate(2026, 3, 12), QTime(0, 0))).date(QDateTime(QDate(2026, 3, 12), QTime(9, 5, 7)));
    w.endRecord();
    // line writes the text as given, quotes and all, followed by CR LF.
    w.line(u"\"düz\" satır"_s);
    EXPECT_EQ(w.bytes(),
              QByteArray("\"G\xFCmr\xFCk 'Kanunu', madde\",-42,bare,#2026-03-12#,#2026-03-12 09:05:07#\r\n"
                         "\"d\xFCz\" sat\xFDr\r\n"));

    TempDataRoot data;
    const QString file = data.path(QStringLiteral("yeni\\klasor\\Favorities.dll"));
    // saveAtomically creates the missing folders "yeni" and "klasor" before writing.
    auto saved = w.saveAtomically(file);
    ASSERT_TRUE(saved.ok());
    auto read = RecordReader::open(file);
    ASSERT_TRUE(read.ok());
    std::vector<FieldView> fields;
    ASSERT_TRUE(read.value.readFields(5, fields));
    // Reading back gives the single-quoted text, since the writer changed the inner quotes.
    EXPECT_EQ(fields[0].text(), u"Gümrük 'Kanunu', madde");
    EXPECT_EQ(fields[3].date, QDateTime(QDate(2026, 3, 12), QTime(0, 0)));
    // Read as text, a date field shows as "yyyy-MM-dd hh:mm:ss".
    EXPECT_EQ(fields[4].text(), u"2026-03-12 09:05:07");
    // Only the target file is left: no temporary file beside it.
    EXPECT_EQ(QDir(data.path(QStringLiteral("yeni\\klasor"))).entryList(QDir::Files).size(), 1);
}

TEST(RecordWriter, SaveFailsWhenTheFolderCannotBeMade) {
    TempDataRoot data;
    // A file named "dosya" stands where a folder has to be made, so the save must fail with
    // ErrFileAccess.
    data.writeText(QStringLiteral("dosya"), QStringLiteral("x"));
    RecordWriter w;
    w.string(QStringLiteral("a")).endRecord();
    auto saved = w.saveAtomically(data.path(QStringLiteral("dosya\\alt\\b.dll")));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.failure->number, ErrFileAccess);
}

TEST(FixtureBuilder, WritesCp1254RecordsWithCrLf) {
    TempDataRoot data;
    // The root path ends with '/', so paths can be appended to it directly.
    EXPECT_TRUE(data.root().endsWith(u'/'));
    // writeRecords quotes every field, encodes it to code page 1254, ends each record with CR LF
    // and creates the folders along the backslash path.
    data.writeRecords(QStringLiteral("A\\B\\c.dll"), {{u"İş"_s, u"1"_s}, {u"ğ"_s, u""_s}});
    QFile f(data.path(QStringLiteral("A\\B\\c.dll")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"\xDD\xFE\",\"1\"\r\n\"\xF0\",\"\"\r\n"));
}
