/*
 * Checks the update check against its own files and answers. The fixture writes the
 * installed-update record into a fresh temporary folder, encoded in Windows-1254, and
 * readInstalledUpdate reads it back. The text helpers turn the record's date into the status line,
 * the window caption and the list title. newestUpdateNumber takes the newest number out of a
 * server answer. decideUpdate is driven by a table of built answers and records, so each row sets
 * the offline flag, the answer and the record without any network or disk.
 */
#include "core/codepage.h"
#include "update/update_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Builds a QString from UTF-8, so the Turkish letters in these literals arrive intact.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Each test gets its own empty temporary folder, so a test that writes no record sees the file as
// missing.
class UpdateRecord : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root() const { return dir.path() + QLatin1Char('/'); }
    // Each call overwrites the record with new text. An ASSERT inside this void helper leaves only
    // the helper, not the test.
    void writeRecord(const QString& text) {
        QDir().mkpath(root() + u("Guncelleme"));
        QFile f(root() + u("Guncelleme/Guncel.dll"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The record is written in Windows-1254, so the reader is checked against that encoding
        // rather than UTF-8.
        f.write(cp1254::encode(text));
    }
};

// A successful 200 answer. The table uses a default-built HttpText for a request that gave no
// answer.
HttpText answered(const QString& text) {
    HttpText t;
    t.ok = true;
    t.status = 200;
    t.text = text;
    return t;
}

// An installed record that read without failure, with a fixed date, so only the number varies
// between rows.
Result<InstalledUpdate> installed(const QString& number) {
    Result<InstalledUpdate> r;
    r.value = {number, u("12.03.2019")};
    return r;
}

// A record that could not be read because its file is absent, as readInstalledUpdate reports it.
Result<InstalledUpdate> missing() {
    Result<InstalledUpdate> r;
    r.failure = Failure{ErrFileNotFound, u("Guncelleme\\Guncel.dll"), 0, u("File not found")};
    return r;
}

} // namespace

TEST_F(UpdateRecord, FirstRecordGivesNumberAndDate) {
    // Two records are written; only the first one's number and date are expected back.
    writeRecord(u("\"26\",\"12.03.2019\"\r\n\"25\",\"01.01.2019\"\r\n"));
    auto r = readInstalledUpdate(root());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.number, u("26"));
    EXPECT_EQ(r.value.date, u("12.03.2019"));

    // An unquoted number followed by a blank. Only the trimmed value is checked, so the reader may
    // keep the blank.
    writeRecord(u("26 ,\"12.03.2019\"\r\n")); // a bare number with a blank after it
    r = readInstalledUpdate(root());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.number.trimmed(), u("26"));
}

TEST_F(UpdateRecord, MissingAndBrokenRecords) {
    // Nothing has been written yet, so the read must fail with ErrFileNotFound.
    auto r = readInstalledUpdate(root());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure->number, ErrFileNotFound);
    // A record with only one field is refused.
    writeRecord(u("\"26\"\r\n")); // the date is missing
    r = readInstalledUpdate(root());
    EXPECT_FALSE(r.ok());
}

TEST(UpdateTexts, StatusCaptionAndListTitle) {
    const QString date = u("12.03.2019");
    // The date is followed by 14 blanks; without a date, 15 blanks stand in front of the version.
    EXPECT_EQ(updateStatusText(date), u("12.03.2019") + QString(14, QLatin1Char(' ')) + u("Sürüm 2.0.5"));
    EXPECT_EQ(updateStatusText(std::nullopt), QString(15, QLatin1Char(' ')) + u("Sürüm 2.0.5"));
    EXPECT_EQ(mainWindowCaption(date), u("Velora v2.0.5  (12.03.2019)"));
    EXPECT_EQ(mainWindowCaption(std::nullopt), u("Velora v2.0.5"));
    // The list title wraps the whole status text in parentheses after the heading word.
    EXPECT_EQ(updateListTitle(updateStatusText(date)),
              u("GÜNCELLEMELER (12.03.2019") + QString(14, QLatin1Char(' ')) + u("Sürüm 2.0.5)"));
}

TEST(UpdateStatusAnswer, NewestNumber) {
    EXPECT_EQ(newestUpdateNumber(u("1-26")), u("26"));
    EXPECT_EQ(newestUpdateNumber(u("  1-26 \r\n")), u("26"));
    EXPECT_EQ(newestUpdateNumber(u("1- 26 ")), u("26"));
    // Only characters 3 to 12 are kept: for "1-123456789012" that is the ten characters
    // "1234567890".
    EXPECT_EQ(newestUpdateNumber(u("1-123456789012")), u("1234567890")); // characters 3-12
    // A leading 0 means the server has no update information, so no number is given.
    EXPECT_FALSE(newestUpdateNumber(u("0-26")).has_value());
    EXPECT_FALSE(newestUpdateNumber(u("")).has_value());
    EXPECT_FALSE(newestUpdateNumber(u("  ")).has_value());
}

// Numbers are compared as text after trimming, so " 26" equals "26" but "026" does not. In these
// rows, being offline always skips. A missing record or a failed request forces an update, unless
// the answer carries no information.
TEST(UpdateDecisionTable, Cases) {
    struct Case {
        bool offline;
        HttpText answer;
        Result<InstalledUpdate> record;
        UpdateDecision expected;
        const char* what;
    };
    const Case cases[] = {
        {false, answered(u("1-26")), installed(u("26")), UpdateDecision::UpToDate, "same number"},
        {false, answered(u("1-26")), installed(u("25")), UpdateDecision::StartUpdater, "older installed"},
        {false, answered(u("1-26")), installed(u("26 ")), UpdateDecision::UpToDate, "blank after the number"},
        {false, answered(u("1-26")), installed(u(" 26")), UpdateDecision::UpToDate, "blank before"},
        {false, answered(u("1-26")), installed(u("026")), UpdateDecision::StartUpdater, "compared as text"},
        {false, answered(u("0-26")), installed(u("25")), UpdateDecision::Skip, "no update information"},
        {false, answered(u("")), installed(u("25")), UpdateDecision::Skip, "empty answer"},
        {true, answered(u("1-26")), installed(u("25")), UpdateDecision::Skip, "offline"},
        {false, answered(u("1-26")), missing(), UpdateDecision::MustUpdate, "record missing"},
        {false, answered(u("0-26")), missing(), UpdateDecision::Skip, "record missing, no information"},
        {false, HttpText{}, installed(u("25")), UpdateDecision::MustUpdate, "request failed"},
        {true, HttpText{}, installed(u("25")), UpdateDecision::Skip, "offline, no request"},
    };
    // Each row's label is printed with a failure, so the failing row can be named.
    for (const Case& c : cases)
        EXPECT_EQ(decideUpdate(c.offline, c.answer, c.record), c.expected) << c.what;
}

// The messages are compared exactly, including their \r\n line breaks.
TEST(UpdateTexts, Messages) {
    EXPECT_EQ(
        mustUpdateText(),
        u("GÜNCELLEME YAPMANIZ GEREKMEKTEDİR.\r\nGüncelleme yapabilmeniz için lütfen programı sağ tıklayarak "
          "yönetici olarak çalıştırınız ve anti-virus yazılımınızı devre dışı bırakınız."));
    EXPECT_EQ(updaterMissingText(),
              u("Sisteminizde güncelleme modülü bulunamadı.\r\nLütfen yetkili satıcınızla görüşünüz."));
    EXPECT_EQ(updaterMissingTitle(), u("Online Güncelleme"));
}
