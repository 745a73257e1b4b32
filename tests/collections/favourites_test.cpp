/*
 * Tests the favourites file Favorities.dll under the data root. appendFavourite writes one
 * six-field record per CR LF line in Windows-1254. readFavourites parses the records back and
 * stops at the first faulty one, keeping those before it. removeFavourites rewrites the file
 * without the records matching a caption and an added time. addFavourite drives the dialogs
 * through a FakeContext. A full disk is simulated with RLIMIT_FSIZE and another time zone with the
 * TZ variable, and destructors restore both.
 */
#include "collections/favourites.h"
#include "core/codepage.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sys/resource.h>

namespace velora {
namespace {

using test::FakeContext;
using test::TempDataRoot;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Simulates a full disk: files cannot grow past `bytes` while it lives.
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler, then ignores SIGXFSZ so that an oversized
    // write fails with an error instead of ending the process. Only the soft limit is lowered,
    // keeping the hard limit, so the destructor can raise it back. ok() reports whether setrlimit
    // accepted the change.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = m_saved;
        tiny.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    // Restores the limit and the handler, so later tests write without the cap.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    struct rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

// Gives empty details and a path built from the title: title A yields Dosyalar\\A.doc.
Favourite sample(const QString& title, const QString& caption, const QDateTime& added,
                 const QString& source = QStringLiteral("Tebliğler - İthalat")) {
    return Favourite{title, source, caption,
                     {},    added,  QStringLiteral("Dosyalar\\") + title + QStringLiteral(".doc")};
}

QStringList titlesOf(const std::vector<Favourite>& favourites) {
    QStringList out;
    for (const auto& f : favourites)
        out << f.title;
    return out;
}

// A record is four quoted strings (title, source, caption and details), the added time between #
// signs, and the quoted path. 09:07:03 is written as #2024-03-05 09:07:03#, while exact midnight
// becomes #2024-03-06#. Reading back restores the midnight time and the details field.
TEST(Favourites, AppendWritesTheSixFieldsInOrder) {
    TempDataRoot root;
    const Favourite record{QStringLiteral("Gözetim Tebliği"),
                           QStringLiteral("Tebliğler - İthalat"),
                           QStringLiteral("Gözetim (Seri No:12)"),
                           QStringLiteral("Seri No:12"),
                           {},
                           QStringLiteral("Dosyalar\\Diğer Tebliğler\\g.doc")};
    ASSERT_TRUE(appendFavourite(root.root(), record, QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))).ok());
    // At exactly midnight the date stands alone.
    ASSERT_TRUE(appendFavourite(root.root(), record, QDateTime(QDate(2024, 3, 6), QTime(0, 0))).ok());
    const QByteArray line = cp1254::encode(QStringLiteral(
        "\"Gözetim Tebliği\",\"Tebliğler - İthalat\",\"Gözetim (Seri No:12)\",\"Seri No:12\","));
    const QByteArray path = cp1254::encode(QStringLiteral("\"Dosyalar\\Diğer Tebliğler\\g.doc\"\r\n"));
    EXPECT_EQ(fileBytes(root.path(QStringLiteral("Favorities.dll"))),
              line + "#2024-03-05 09:07:03#," + path + line + "#2024-03-06#," + path);

    const Result<std::vector<Favourite>> read = readFavourites(root.root());
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.size(), 2u);
    EXPECT_EQ(read.value[1].added, QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
    EXPECT_EQ(read.value[0].details, QStringLiteral("Seri No:12"));
}

TEST(Favourites, AppendAfterALastRecordWithoutLineEndStartsANewLine) {
    TempDataRoot root;
    // The existing record has no CR LF after it, so the append must start a new line first; the
    // read then gives A and B as two records.
    root.writeText(QStringLiteral("Favorities.dll"),
                   QStringLiteral("\"A\",\"S\",\"C\",\"\",#2024-01-01 10:00:00#,\"a.doc\""));
    ASSERT_TRUE(appendFavourite(root.root(), sample(QStringLiteral("B"), QStringLiteral("D"), {}),
                                QDateTime(QDate(2024, 1, 2), QTime(11, 0)))
                    .ok());
    const Result<std::vector<Favourite>> read = readFavourites(root.root());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(titlesOf(read.value), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// The limit is 10 bytes past the current size, which is less than one record. The append must fail
// with ErrFileAccess and leave the file exactly as before, with no partial record.
TEST(Favourites, FailedAppendLeavesNoHalfRecord) {
    TempDataRoot root;
    const Favourite record = sample(QStringLiteral("A"), QStringLiteral("C"), {});
    ASSERT_TRUE(appendFavourite(root.root(), record, QDateTime(QDate(2024, 1, 1), QTime(10, 0))).ok());
    const QByteArray before = fileBytes(root.path(QStringLiteral("Favorities.dll")));
    Result<bool> appended;
    {
        // Scoped to this block, so the checks below run with the normal limit again.
        const FileSizeLimit fullDisk(before.size() + 10);
        ASSERT_TRUE(fullDisk.ok());
        appended = appendFavourite(root.root(), record, QDateTime(QDate(2024, 1, 2), QTime(10, 0)));
    }
    ASSERT_FALSE(appended.ok());
    EXPECT_EQ(appended.failure->number, ErrFileAccess);
    EXPECT_EQ(fileBytes(root.path(QStringLiteral("Favorities.dll"))), before);
}

// Without details the caption is the title alone. With details, the pipe-separated parts are
// joined by a comma and a space inside parentheses. cleanFavouriteTitle trims the outer spaces and
// turns double quotes into single ones.
TEST(Favourites, CaptionAndTitleRules) {
    EXPECT_EQ(favouriteCaption(QStringLiteral("Konu"), {}), QStringLiteral("Konu"));
    EXPECT_EQ(favouriteCaption(QStringLiteral("Konu"), QStringLiteral("Yıl:2020|No:15")),
              QStringLiteral("Konu (Yıl:2020, No:15)"));
    EXPECT_EQ(cleanFavouriteTitle(QStringLiteral("  \"Önemli\" genelge  ")),
              QStringLiteral("'Önemli' genelge"));
}

TEST(Favourites, BrokenFileKeepsTheRecordsBeforeTheFault) {
    const struct {
        const char* name;
        const char* tail;
        int number;
    } cases[] = {
        {"cut short", "\"B\",\"S\",\"C\",\"\"\r\n", ErrPastEndOfFile},
        {"added is not a date", "\"B\",\"S\",\"C\",\"\",\"dün\",\"b.doc\"\r\n", ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        TempDataRoot root;
        root.writeText(QStringLiteral("Favorities.dll"),
                       QStringLiteral("\"A\",\"S\",\"C\",\"\",#2024-01-01 10:00:00#,\"a.doc\"\r\n") +
                           QString::fromUtf8(c.tail));
        const Result<std::vector<Favourite>> read = readFavourites(root.root());
        ASSERT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.failure->number, c.number) << c.name;
        EXPECT_EQ(read.failure->line, 2) << c.name; // where the broken record starts
        EXPECT_EQ(titlesOf(read.value), QStringList{QStringLiteral("A")}) << c.name;
    }
}

TEST(Favourites, MissingFile) {
    TempDataRoot root;
    EXPECT_FALSE(favouritesFileExists(root.root()));
    EXPECT_EQ(readFavourites(root.root()).failure->number, ErrFileNotFound);
}

// Five records are written, with Beş repeating İki's caption and second and Dört set at midnight.
// original keeps the file bytes for the comparisons.
class FavouritesRemoval : public ::testing::Test {
protected:
    void SetUp() override {
        const QDateTime t(QDate(2024, 5, 1), QTime(8, 30, 15));
        records = {sample(QStringLiteral("Bir"), QStringLiteral("Konu 1"), t),
                   sample(QStringLiteral("İki"), QStringLiteral("Konu 2"), t.addSecs(60)),
                   sample(QStringLiteral("Üç"), QStringLiteral("Konu 3"), t.addSecs(120)),
                   sample(QStringLiteral("Dört"), QStringLiteral("Konu 4"),
                          QDateTime(QDate(2024, 5, 2), QTime(0, 0))),
                   sample(QStringLiteral("Beş"), QStringLiteral("Konu 2"), t.addSecs(60))};
        for (const Favourite& f : records)
            ASSERT_TRUE(appendFavourite(root.root(), f, f.added).ok());
        original = fileBytes(path());
    }
    QString path() const { return root.path(QStringLiteral("Favorities.dll")); }

    TempDataRoot root;
    std::vector<Favourite> records;
    QByteArray original;
};

// Two keys remove three records. Konu 2 at 08:31:15 matches both İki and Beş, and Dört matches by
// its midnight time.
TEST_F(FavouritesRemoval, KeepsEveryOtherRecordInOrder) {
    // "Konu 2" at that second names two records: both go.
    const Result<int> removed = removeFavourites(
        root.root(), {{records[1].caption, records[1].added}, {records[3].caption, records[3].added}});
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value, 3);
    const Result<std::vector<Favourite>> read = readFavourites(root.root());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(titlesOf(read.value), (QStringList{QStringLiteral("Bir"), QStringLiteral("Üç")}));
    // The kept records are written as they were: the whole file is the original's lines 1 and 3.
    EXPECT_TRUE(original.startsWith(fileBytes(path()).left(fileBytes(path()).indexOf('\n') + 1)));
    // Splitting at \n leaves the CR on each line; joining parts 0 and 2 rebuilds the Bir and Üç
    // lines exactly.
    const QList<QByteArray> lines = original.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(fileBytes(path()), lines[0] + '\n' + lines[2] + '\n');
}

// A match needs both the caption and the second. One second later matches nothing, returns 0 and
// leaves the file untouched.
TEST_F(FavouritesRemoval, SameCaptionAnotherSecondStays) {
    const Result<int> removed =
        removeFavourites(root.root(), {{records[0].caption, records[0].added.addSecs(1)}});
    ASSERT_TRUE(removed.ok());
    EXPECT_EQ(removed.value, 0);
    EXPECT_EQ(fileBytes(path()), original);
}

// With a 16-byte limit the rewrite cannot finish. The old file must stay unchanged, and no other
// file may be left beside it in the folder.
TEST_F(FavouritesRemoval, OldFileIntactWhenWritingFails) {
    Result<int> removed;
    {
        const FileSizeLimit fullDisk(16);
        ASSERT_TRUE(fullDisk.ok());
        removed = removeFavourites(root.root(), {{records[0].caption, records[0].added}});
    }
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(removed.failure->number, ErrFileAccess);
    EXPECT_EQ(fileBytes(path()), original);
    EXPECT_EQ(QDir(root.root()).entryList(QDir::Files), QStringList{QStringLiteral("Favorities.dll")});
}

// A half record appended after the valid ones makes the read fail, so the removal fails too and
// the file keeps its broken tail.
TEST_F(FavouritesRemoval, BrokenFileIsNotRewritten) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("\"Yarım\",\"S\"\r\n");
    f.close();
    const QByteArray broken = fileBytes(path());
    const Result<int> removed = removeFavourites(root.root(), {{records[0].caption, records[0].added}});
    ASSERT_FALSE(removed.ok());
    EXPECT_EQ(fileBytes(path()), broken);
}

// The repeated source is dropped, and the rest follow the Turkish alphabet ignoring case: cam,
// çevre, Genelgeler, ılık, İhracat, Tebliğler, Ürün. So c comes before ç, and dotless ı before
// dotted İ.
TEST(Favourites, DistinctSourcesInTurkishOrderIgnoringCase) {
    const QDateTime t(QDate(2024, 1, 1), QTime(1, 0));
    std::vector<Favourite> all;
    for (const char* source : {"Genelgeler - Tarife", "çevre", "Tebliğler - İhracat", "cam",
                               "Genelgeler - Tarife", "ılık", "İhracat", "Ürün"})
        all.push_back(sample(QStringLiteral("x"), QStringLiteral("c"), t, QString::fromUtf8(source)));
    EXPECT_EQ(
        distinctSources(all),
        (QStringList{QStringLiteral("cam"), QStringLiteral("çevre"), QStringLiteral("Genelgeler - Tarife"),
                     QStringLiteral("ılık"), QStringLiteral("İhracat"), QStringLiteral("Tebliğler - İhracat"),
                     QStringLiteral("Ürün")}));
}

// (Tümü) or an empty source lets every source through. The search is matched against title and
// caption, folded for case, and "15 ithalat" finds words spread over both fields. The star,
// question mark and # patterns match as well, # standing for one digit as in 2024/#5 against
// 2024/15. The repealed favourite is listed only when showRepealed is set.
TEST(Favourites, FilterBySourceSearchTextAndRepealed) {
    const QDateTime t(QDate(2024, 1, 1), QTime(1, 0));
    const Favourite plain = sample(QStringLiteral("İthalat Rejimi"), QStringLiteral("Karar 2024/15"), t,
                                   QStringLiteral("Genelgeler - İthalat"));
    const Favourite repealed = sample(QStringLiteral("Eski"), QStringLiteral("(MÜLGA) Gözetim"), t);
    const struct {
        const char* name;
        const Favourite& favourite;
        const char* source;
        const char* search;
        bool showRepealed;
        bool listed;
    } cases[] = {
        {"everything", plain, "(Tümü)", "", false, true},
        {"no source chosen", plain, "", "", false, true},
        {"other source", plain, "Tebliğler - İthalat", "", false, false},
        {"same source", plain, "Genelgeler - İthalat", "", false, true},
        {"title, folded", plain, "", "İTHALAT", false, true},
        {"caption and title together", plain, "", "15 ithalat", false, true},
        {"star", plain, "", "karar*rejim", false, true},
        {"question mark", plain, "", "2024/1?", false, true},
        {"digit sign", plain, "", "2024/#5", false, true},
        {"not found", plain, "", "tarife", false, false},
        {"repealed hidden", repealed, "", "", false, false},
        {"repealed shown", repealed, "", "gözetim", true, true},
    };
    for (const auto& c : cases) {
        const FavouriteMatcher matcher(
            FavouriteFilter{QString::fromUtf8(c.source), QString::fromUtf8(c.search), c.showRepealed});
        EXPECT_EQ(matcher(c.favourite), c.listed) << c.name;
    }
}

class AddFavourite : public ::testing::Test {
protected:
    FakeContext context;
    FavouriteCandidate candidate{QStringLiteral("Gümrük Genelgesi"), QStringLiteral("Yıl:2023|No:7"),
                                 QStringLiteral("Genelgeler - Tarife"),
                                 QStringLiteral("Dosyalar\\Genelgeler\\g7.doc")};
};

// With the clock at midnight the record stores #2024-02-29#. The input dialog offers the caption
// as the default text. The typed title is stored cleaned, and an information dialog follows.
TEST_F(AddFavourite, AsksWithTheCaptionAndStoresTheCleanTitle) {
    context.clock.set(QDate(2024, 2, 29), QTime(0, 0));
    context.dialogs.inputs.push_back(QStringLiteral("  \"Yeni\" başlık "));
    EXPECT_TRUE(addFavourite(context, candidate));

    ASSERT_EQ(context.dialogs.calls.size(), 2u);
    const auto& input = context.dialogs.calls[0];
    EXPECT_EQ(input.kind, test::DialogCall::Kind::Input);
    EXPECT_EQ(input.text, QStringLiteral("Sık kullanılanlara eklenecek dosya için mevcut başlığı değiştirmek "
                                         "istiyorsanız, aşağıdaki bölüme yazabilirsiniz."));
    EXPECT_EQ(input.title, QStringLiteral("Sık Kullanılanlara Ekle"));
    EXPECT_EQ(input.defaultText, QStringLiteral("Gümrük Genelgesi (Yıl:2023, No:7)"));
    EXPECT_EQ(context.dialogs.calls[1].text, QStringLiteral("Sık Kullanılanlara Eklendi."));
    EXPECT_EQ(context.dialogs.calls[1].icon, MessageIcon::Information);

    EXPECT_EQ(fileBytes(context.path(QStringLiteral("Favorities.dll"))),
              cp1254::encode(QStringLiteral(
                  "\"'Yeni' başlık\",\"Genelgeler - Tarife\",\"Gümrük Genelgesi (Yıl:2023, "
                  "No:7)\",\"Yıl:2023|No:7\",#2024-02-29#,\"Dosyalar\\Genelgeler\\g7.doc\"\r\n")));
}

TEST_F(AddFavourite, CancelOrEmptyAnswerAddsNothingAndSaysNothing) {
    // A cancelled dialog (nullopt), an empty answer and an answer of only spaces each give false,
    // without any message, and the file is never created.
    context.dialogs.inputs = {std::nullopt, QString(), QStringLiteral("   ")};
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(addFavourite(context, candidate));
    EXPECT_EQ(context.dialogs.messages().size(), 0u);
    EXPECT_FALSE(QFile::exists(context.path(QStringLiteral("Favorities.dll"))));
}

TEST_F(AddFavourite, WriteFailureIsReported) {
    // A folder where the file should be: it cannot be opened for appending.
    ASSERT_TRUE(QDir(context.dataRoot()).mkdir(QStringLiteral("Favorities.dll")));
    context.dialogs.inputs.push_back(QStringLiteral("Başlık"));
    // The folder in the file's place makes the append fail. The message must carry more text after
    // its fixed first line.
    EXPECT_FALSE(addFavourite(context, candidate));
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    const auto message = context.dialogs.messages()[0];
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("Sık Kullanılanlara Eklenirken Hata Oluştu.\r\n")));
    EXPECT_GT(message.text.size(), QStringLiteral("Sık Kullanılanlara Eklenirken Hata Oluştu.\r\n").size());
    EXPECT_EQ(message.icon, MessageIcon::Error);
    EXPECT_EQ(message.title, QStringLiteral("Hata"));
}

// Runs with the process in another time zone, restoring the old one after.
class ScopedTimeZone {
public:
    // Records whether TZ was set at all, so the destructor can unset it instead of leaving it
    // empty. tzset makes the C library pick up each change.
    explicit ScopedTimeZone(const char* zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Record times are wall-clock values: one that does not exist where the reader lives (the hour
// skipped when clocks go forward) is read as written.
TEST(Favourites, WallClockTimesReadInAnyTimeZone) {
    // Each stored time must read back unchanged in its zone. Removing the second record must then
    // rewrite the first line byte for byte.
    const struct {
        const char* zone;
        const char* stored;
        const char* expected;
    } cases[] = {
        {"Europe/Berlin", "2024-03-31 02:30:00", "2024-03-31 02:30:00"},
        {"America/New_York", "2024-03-10 02:15:00", "2024-03-10 02:15:00"},
        {"Europe/Istanbul", "2024-10-27 03:30:00", "2024-10-27 03:30:00"},
        {"Europe/Berlin", "2024-10-27 02:30:00", "2024-10-27 02:30:00"}, // the hour that happens twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        TempDataRoot root;
        root.writeText(
            QStringLiteral("Favorities.dll"),
            QStringLiteral("\"A\",\"S\",\"C\",\"\",#") + QString::fromLatin1(c.stored) +
                QStringLiteral("#,\"a.doc\"\r\n\"B\",\"S\",\"D\",\"\",#2024-01-01#,\"b.doc\"\r\n"));
        const Result<std::vector<Favourite>> read = readFavourites(root.root());
        ASSERT_TRUE(read.ok()) << read.failure->description.toStdString();
        ASSERT_EQ(read.value.size(), 2u);
        EXPECT_EQ(read.value[0].added.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                  QLatin1String(c.expected));
        // Removing the other record writes this one back unchanged.
        const QByteArray before = fileBytes(root.path(QStringLiteral("Favorities.dll")));
        // The key uses caption D and the time as read back, so exactly the second record goes.
        ASSERT_EQ(
            removeFavourites(root.root(), {FavouriteKey{QStringLiteral("D"), read.value[1].added}}).value, 1);
        EXPECT_EQ(fileBytes(root.path(QStringLiteral("Favorities.dll"))),
                  before.left(before.indexOf('\n') + 1));
    }
}

// Sub-second parts are dropped when writing: 00:00:00.250 and .999 count as midnight and give the
// date alone. 00:00:01 is written in full, and 12:30:05.500 is written to the second.
TEST(Favourites, MidnightWithMillisecondsIsWrittenAsTheDateAlone) {
    const struct {
        QTime time;
        const char* written;
    } cases[] = {
        {QTime(0, 0, 0, 250), "#2024-05-01#"},
        {QTime(0, 0, 0, 999), "#2024-05-01#"},
        {QTime(0, 0, 1, 0), "#2024-05-01 00:00:01#"},
        {QTime(12, 30, 5, 500), "#2024-05-01 12:30:05#"},
    };
    for (const auto& c : cases) {
        TempDataRoot root;
        ASSERT_TRUE(appendFavourite(root.root(), sample(QStringLiteral("A"), QStringLiteral("C"), {}),
                                    QDateTime(QDate(2024, 5, 1), c.time))
                        .ok());
        EXPECT_TRUE(fileBytes(root.path(QStringLiteral("Favorities.dll"))).contains(c.written)) << c.written;
    }
}

TEST_F(AddFavourite, BrokenFileIsNotAddedToAndTheFaultIsNamed) {
    const QByteArray broken = "\"A\",\"S\",\"C\",\"\",#2024-01-01 10:00:00#,\"a.doc\"\r\n"
                              "\"B\",\"S\",\"C\",\"\",\"dün\",\"b.doc\"\r\n";
    QFile f(context.path(QStringLiteral("Favorities.dll")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(broken);
    f.close();
    context.dialogs.inputs.push_back(QStringLiteral("Başlık"));
    EXPECT_FALSE(addFavourite(context, candidate));
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.messages()[0].text,
              QStringLiteral("Sık Kullanılanlara Eklenirken Hata Oluştu.\r\nFavorities.dll, satır 2: "
                             "The added date is not a date"));
    EXPECT_EQ(context.dialogs.messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(fileBytes(context.path(QStringLiteral("Favorities.dll"))), broken);
}

} // namespace
} // namespace velora
