/*
 * Tests the shell helpers that open data-tree files through the desktop, fall back to a program
 * associated with the file's extension, start programs kept in the data tree, and keep search
 * histories and column widths as CRLF text files; it also tests exporting a workbook. Each test
 * builds a FakeContext whose data root is a real folder, creates files there with `makeFile`, and
 * calls one helper. It then inspects what the fake desktop recorded, which dialogs were shown, and
 * whether the busy pointer was restored. Callers pass paths with backslashes and in any letter
 * case, and the tests expect them to resolve to the real file on disk.
 */
#include "shell/document_opener.h"

#include "core/codepage.h"
#include "platform/workbook.h"
#include "support/fake_context.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace velora;
using velora::test::DialogCall;
using velora::test::FakeContext;
using velora::test::FakeDesktop;

namespace {

// Creates a file (and its folders) below `root`; returns its file-system path.
QString makeFile(const QString& root, const QString& relative, const QByteArray& bytes = "x") {
    // Plain concatenation, so `root` must already end with a separator. The `fake.dataRoot()`
    // values passed here are used that way throughout.
    const QString path = root + relative;
    // Creates any missing parent folders, so one call can set up a nested path such as
    // "Tebliğler/Seri 1.doc".
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Returns the raw bytes so that tests can check the CRLF line ends and the code-page encoding
// exactly.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Asserts that exactly one dialog call was made, which also proves no second dialog followed. The
// ASSERT returns from this helper only, and the calling test continues.
void expectOneMessage(const FakeContext& fake, const QString& text, MessageIcon icon, const QString& title) {
    ASSERT_EQ(fake.dialogs.calls.size(), 1u);
    const DialogCall& c = fake.dialogs.calls.front();
    EXPECT_EQ(c.kind, DialogCall::Kind::Message);
    EXPECT_EQ(c.text, text);
    EXPECT_EQ(c.icon, icon);
    EXPECT_EQ(c.title, title);
}

// Both texts are kept as objects because each NoApplicationCase points at one of them. The "\r\n"
// is part of the expected message.
const QString kWordMissing = QStringLiteral("Bu dosyayı açabilmeniz için sisteminizde Microsoft Word\r\nveya "
                                            "benzeri bir programın yüklü olması gerekmektedir.");
const QString kExcelMissing =
    QStringLiteral("Bu dosyayı açabilmeniz için sisteminizde Microsoft Excel\r\nveya benzeri bir programın "
                   "yüklü olması gerekmektedir.");

} // namespace

// ---- opening documents --------------------------------------------------------------------------

TEST(OpenDocumentTest, HandsAnExistingFileToTheDesktopWithTheBusyPointer) {
    FakeContext fake;
    const QString file = makeFile(fake.dataRoot(), QStringLiteral("Tebliğler/Seri 1.doc"));
    // The backslash path must resolve against the data root to the file created with forward
    // slashes.
    open_document(fake, QStringLiteral("Tebliğler\\Seri 1.doc"));
    EXPECT_EQ(fake.desktop.openedFiles, QStringList{file});
    EXPECT_TRUE(fake.dialogs.empty());
    // The busy pointer must be shown during the hand-over and restored afterwards.
    EXPECT_TRUE(fake.busyCursor.everShown());
    EXPECT_TRUE(fake.busyCursor.restored());
}

TEST(OpenDocumentTest, ReadOnlyFilesAndOtherLetterCasesStillOpen) {
    FakeContext fake;
    const QString file = makeFile(fake.dataRoot(), QStringLiteral("mevzuat/genelge.doc"));
    // Making the file read-only shows that opening a document does not require write access. Write
    // permission is restored at the end of the test.
    QFile::setPermissions(file, QFile::ReadOwner);
    // The upper-case folder and extension still find "mevzuat/genelge.doc", so the path lookup
    // ignores letter case.
    open_document(fake, QStringLiteral("MEVZUAT\\Genelge.DOC"));
    EXPECT_EQ(fake.desktop.openedFiles, QStringList{file});
    EXPECT_TRUE(fake.dialogs.empty());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(OpenDocumentTest, AMissingFileIsReportedAndNothingIsOpened) {
    FakeContext fake;
    open_document(fake, QStringLiteral("yok\\belge.doc"));
    // When the file is missing, the desktop is asked for nothing and only the "not found" error
    // appears.
    EXPECT_TRUE(fake.desktop.nothingDone());
    expectOneMessage(fake, QStringLiteral("Açmaya Çalışılan Dosya Bulunamadı..."), MessageIcon::Error,
                     QStringLiteral("Hata"));
    EXPECT_TRUE(fake.busyCursor.restored());
}

TEST(OpenDocumentTest, AFailedHandOverShowsTheErrorAndItsNumber) {
    FakeContext fake;
    makeFile(fake.dataRoot(), QStringLiteral("a.doc"));
    // The simulated hand-over error appears in two places: its text follows the fixed first line
    // after CRLF, and its number appears in the title as "Hata #75".
    fake.desktop.openFileResult = FakeDesktop::failed(75, QStringLiteral("Erişim reddedildi"));
    open_document(fake, QStringLiteral("a.doc"));
    expectOneMessage(fake, QStringLiteral("Dosya Açılırken Hata Oluştu\r\nErişim reddedildi"),
                     MessageIcon::Error, QStringLiteral("Hata #75"));
    EXPECT_TRUE(fake.busyCursor.restored());
}

// `open` points at the opener under test. `extension` is the one key that opener is expected to
// query for an associated program, and `message` points at the expected text.
struct NoApplicationCase {
    const char* file;
    void (*open)(AppContext&, const QString&);
    const char* extension;
    const QString* message;
    const char* title;
};

class NoApplicationTest : public ::testing::TestWithParam<NoApplicationCase> {};

// When the desktop reports no application and no association exists, the opener queries exactly
// one extension, starts no program and shows the missing-program error.
TEST_P(NoApplicationTest, WithoutAnAssociatedProgramTheUserIsTold) {
    const NoApplicationCase c = GetParam();
    FakeContext fake;
    makeFile(fake.dataRoot(), QString::fromLatin1(c.file));
    fake.desktop.openFileResult = FakeDesktop::noApplication();
    c.open(fake, QString::fromLatin1(c.file));
    EXPECT_EQ(fake.desktop.associationQueries, QStringList{QString::fromLatin1(c.extension)});
    EXPECT_TRUE(fake.desktop.startedPrograms.empty());
    expectOneMessage(fake, *c.message, MessageIcon::Error, QString::fromUtf8(c.title));
    EXPECT_TRUE(fake.busyCursor.restored());
}

// When an association exists, the program is started with the document's full file-system path as
// its only argument, and no dialog is shown.
TEST_P(NoApplicationTest, WithAnAssociatedProgramItIsStartedWithTheDocument) {
    const NoApplicationCase c = GetParam();
    FakeContext fake;
    const QString doc = makeFile(fake.dataRoot(), QString::fromLatin1(c.file));
    // The program has to exist as a real file, because `find_associated_program` returns only
    // programs found on disk.
    const QString program = makeFile(fake.dataRoot(), QStringLiteral("bin/office"));
    fake.desktop.openFileResult = FakeDesktop::noApplication();
    fake.desktop.associations.insert(QString::fromLatin1(c.extension), program);
    c.open(fake, QString::fromLatin1(c.file));
    ASSERT_EQ(fake.desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(fake.desktop.startedPrograms[0].program, program);
    EXPECT_EQ(fake.desktop.startedPrograms[0].arguments, QStringList{doc});
    EXPECT_TRUE(fake.dialogs.empty());
    EXPECT_TRUE(fake.busyCursor.restored());
}

// `open_by_type` chooses the opener from the path: "C.XLS" queries ".xls". "d.xlsx" is handled as
// a document and queries ".doc", because only the last three characters, here "lsx", are compared.
INSTANTIATE_TEST_SUITE_P(
    Openers, NoApplicationTest,
    ::testing::Values(NoApplicationCase{"a.doc", &open_document, ".doc", &kWordMissing, "Word Bulunamadı"},
                      NoApplicationCase{"b.xls", &open_spreadsheet, ".xls", &kExcelMissing,
                                        "Excel Bulunamadı"},
                      // The opener is chosen by the path: upper-case XLS is a spreadsheet.
                      NoApplicationCase{"C.XLS", &open_by_type, ".xls", &kExcelMissing, "Excel Bulunamadı"},
                      NoApplicationCase{"d.xlsx", &open_by_type, ".doc", &kWordMissing, "Word Bulunamadı"}));

// Even with an association found, a start that fails is reported as an error titled "Hata #53".
// Only the fixed first line of the text is checked.
TEST(OpenDocumentTest, AProgramThatCannotStartIsReportedNotIgnored) {
    FakeContext fake;
    makeFile(fake.dataRoot(), QStringLiteral("a.doc"));
    const QString program = makeFile(fake.dataRoot(), QStringLiteral("bin/office"));
    fake.desktop.openFileResult = FakeDesktop::noApplication();
    fake.desktop.associations.insert(QStringLiteral(".doc"), program);
    fake.desktop.startProgramResult = false;
    open_document(fake, QStringLiteral("a.doc"));
    ASSERT_EQ(fake.dialogs.messages().size(), 1u);
    EXPECT_EQ(fake.dialogs.last().title, QStringLiteral("Hata #53"));
    EXPECT_TRUE(fake.dialogs.last().text.startsWith(QStringLiteral("Dosya Açılırken Hata Oluştu\r\n")));
}

// A path counts as a spreadsheet when its last three characters equal "xls" in any case. So "xls"
// alone and "axls" qualify, while "a.xlsx", the two-character "xl" and the empty string do not.
TEST(IsSpreadsheetPathTest, LastThreeCharactersInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"a.xls", true},   {"Dosyalar\\A.XLS", true}, {"x.Xls", true}, {"xls", true},
        {"a.xlsx", false}, {"a.doc", false},          {"xl", false},   {"", false},
        {"axls", true}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(isSpreadsheetPath(QString::fromLatin1(path)), expected) << path;
}

// ---- associated programs ------------------------------------------------------------------------

TEST(FindAssociatedProgramTest, OpenCommandsGiveTheirProgramPart) {
    // For a quoted command, the text between the quotes is taken. For an unquoted one, the text up
    // to the first blank is taken. An unclosed quote yields the rest after it, and an empty
    // command yields an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"\"C:\\Program Files\\Office\\WINWORD.EXE\" \"%1\"", "C:\\Program Files\\Office\\WINWORD.EXE"},
        {"C:\\Office\\EXCEL.EXE /e %1", "C:\\Office\\EXCEL.EXE"},
        {"\"C:\\Office\\EXCEL.EXE", "C:\\Office\\EXCEL.EXE"},
        {"/usr/bin/soffice", "/usr/bin/soffice"},
        {"", ""},
    };
    for (const auto& [command, program] : cases)
        EXPECT_EQ(programFromOpenCommand(QString::fromLatin1(command)), QString::fromLatin1(program))
            << command;
}

// A bare answer that names an existing file is taken whole even when it contains blanks. Otherwise
// the program part is cut from the command, and an empty string is returned when that program does
// not exist.
TEST(FindAssociatedProgramTest, OnlyExistingProgramsAreReturned) {
    FakeContext fake;
    const QString spaced = makeFile(fake.dataRoot(), QStringLiteral("Program Files/Office/word"));
    const QString plain = makeFile(fake.dataRoot(), QStringLiteral("bin/calc"));
    struct Case {
        QString answer;
        QString expected;
    };
    const Case cases[] = {
        {QLatin1Char('"') + spaced + QStringLiteral("\" \"%1\""), spaced},
        {spaced, spaced}, // a bare path with blanks is taken whole
        {plain + QStringLiteral(" --open %U"), plain},
        {fake.dataRoot() + QStringLiteral("bin/missing --x"), QString()},
        {QStringLiteral("\"") + fake.dataRoot() + QStringLiteral("yok\" \"%1\""), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        // Each case sets the ".doc" association anew before the lookup, so the cases do not depend
        // on each other.
        fake.desktop.associations.insert(QStringLiteral(".doc"), c.answer);
        EXPECT_EQ(find_associated_program(fake, QStringLiteral(".doc")), c.expected)
            << c.answer.toStdString();
    }
}

// ---- programs of the data tree ------------------------------------------------------------------

TEST(RunProgramTest, StartsTheProgramWithOrWithoutExeInItsFolder) {
    // The program is asked for as "Kiymet.exe" but only "Kiymet" exists, and it is started anyway.
    // So the ".exe" is optional, no arguments are passed, and the working directory is the
    // program's own folder, here the data root.
    FakeContext fake;
    const QString bare = makeFile(fake.dataRoot(), QStringLiteral("Kiymet"));
    run_program(fake, QStringLiteral("Kiymet.exe"));
    ASSERT_EQ(fake.desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(fake.desktop.startedPrograms[0].program, bare);
    EXPECT_TRUE(fake.desktop.startedPrograms[0].arguments.isEmpty());
    // Both sides are compared as QDir, so a trailing separator on either path does not matter.
    EXPECT_EQ(QDir(fake.desktop.startedPrograms[0].workingDirectory), QDir(fake.dataRoot()));
    EXPECT_TRUE(fake.dialogs.empty());
}

TEST(RunProgramTest, AMissingProgramIsReported) {
    FakeContext fake;
    // When neither the name with ".exe" nor the name without it exists, the user sees the same
    // "not found" error as for documents.
    run_program(fake, QStringLiteral("Kiymet.exe"));
    EXPECT_TRUE(fake.desktop.startedPrograms.empty());
    expectOneMessage(fake, QStringLiteral("Açmaya Çalışılan Dosya Bulunamadı..."), MessageIcon::Error,
                     QStringLiteral("Hata"));
}

// The message quotes the path as it is spelled on disk ("Araclar/Kiymet.exe"), not as it was asked
// for. It has no icon and an empty title.
TEST(RunProgramTest, AFailedStartNamesTheProgram) {
    FakeContext fake;
    const QString program = makeFile(fake.dataRoot(), QStringLiteral("Araclar/Kiymet.exe"));
    fake.desktop.startProgramResult = false;
    run_program(fake, QStringLiteral("araclar\\kiymet.exe"));
    expectOneMessage(fake, QLatin1Char('"') + program + QStringLiteral("\" açılamadı"), MessageIcon::None,
                     QString());
}

// ---- search histories ---------------------------------------------------------------------------

TEST(SearchHistoryTest, APhraseWithBlanksAroundMovesToTheTopWithoutThem) {
    // Items are compared to the phrase after trimming blanks. Only the first match (" elma ") is
    // removed, and the phrase goes to the top. The list is changed in place, and each line is
    // written to logs/tarife.log followed by CRLF.
    FakeContext fake;
    QStringList items{QStringLiteral("armut"), QStringLiteral(" elma "), QStringLiteral("elma"),
                      QStringLiteral("kiraz")};
    EXPECT_TRUE(
        saveSearchHistory(fake.dataRoot(), QStringLiteral("tarife.log"), items, QStringLiteral("elma")));
    // Only the first equal item goes.
    EXPECT_EQ(items, (QStringList{QStringLiteral("elma"), QStringLiteral("armut"), QStringLiteral("elma"),
                                  QStringLiteral("kiraz")}));
    EXPECT_EQ(readAll(fake.path(QStringLiteral("logs/tarife.log"))),
              QByteArray("elma\r\narmut\r\nelma\r\nkiraz\r\n"));
}

// The list in memory grows to 31 entries: the phrase plus 30 items. The file keeps only 24 lines:
// the phrase, then "şeker 1" to "şeker 23", encoded in code page 1254. Loading it back decodes
// those same 24 entries.
TEST(SearchHistoryTest, WritesAtMost24LinesInTheTurkishCodePage) {
    FakeContext fake;
    QStringList items;
    for (int i = 1; i <= 30; ++i)
        items << QStringLiteral("şeker %1").arg(i);
    saveSearchHistory(fake.dataRoot(), QStringLiteral("esya.log"), items, QStringLiteral("ığdır çay"));
    EXPECT_EQ(items.size(), 31);
    const QByteArray bytes = readAll(fake.path(QStringLiteral("logs/esya.log")));
    EXPECT_EQ(bytes.count("\r\n"), 24);
    EXPECT_TRUE(bytes.startsWith(cp1254::encode(QStringLiteral("ığdır çay\r\nşeker 1\r\n"))));
    EXPECT_TRUE(bytes.endsWith(cp1254::encode(QStringLiteral("şeker 23\r\n"))));
    EXPECT_EQ(loadSearchHistory(fake.dataRoot(), QStringLiteral("esya.log")), items.mid(0, 24));
}

// A history file that does not exist loads as an empty list. A read-only file is still replaced
// and is left writable afterwards.
TEST(SearchHistoryTest, AReadOnlyFileIsReplacedAndAMissingFileGivesNothing) {
    FakeContext fake;
    EXPECT_TRUE(loadSearchHistory(fake.dataRoot(), QStringLiteral("btb.log")).isEmpty());
    const QString file = makeFile(fake.dataRoot(), QStringLiteral("logs/btb.log"), "eski\r\n");
    QFile::setPermissions(file, QFile::ReadOwner);
    QStringList items{QStringLiteral("eski")};
    EXPECT_TRUE(saveSearchHistory(fake.dataRoot(), QStringLiteral("btb.log"), items, QStringLiteral("yeni")));
    EXPECT_EQ(loadSearchHistory(fake.dataRoot(), QStringLiteral("btb.log")),
              (QStringList{QStringLiteral("yeni"), QStringLiteral("eski")}));
    EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner);
}

// ---- column widths ------------------------------------------------------------------------------

TEST(ColumnWidthsTest, FileNameAndContent) {
    // The file name is built as "logs\<form>.<list>(<index>).log", with an index of 0 when none is
    // given. Each width is written on its own CRLF line, and loading three values returns them
    // unchanged.
    EXPECT_EQ(columnWidthsFile(QStringLiteral("Teblig"), QStringLiteral("Liste")),
              QStringLiteral("logs\\Teblig.Liste(0).log"));
    EXPECT_EQ(columnWidthsFile(QStringLiteral("Arama"), QStringLiteral("Liste"), 2),
              QStringLiteral("logs\\Arama.Liste(2).log"));
    FakeContext fake;
    const QString file = columnWidthsFile(QStringLiteral("Teblig"), QStringLiteral("Liste"));
    EXPECT_TRUE(saveColumnWidths(fake.dataRoot(), file, {1440, 0, 5895}));
    EXPECT_EQ(readAll(fake.path(QStringLiteral("logs/Teblig.Liste(0).log"))),
              QByteArray("1440\r\n0\r\n5895\r\n"));
    EXPECT_EQ(loadColumnWidths(fake.dataRoot(), file, 3), (QList<int>{1440, 0, 5895}));
}

// Loading always returns exactly the count asked for. Missing lines repeat the last value read, an
// empty file gives zeros, a line that is not a number repeats the value before it, and surplus
// lines are ignored. For example, "100, abc, 300" gives 100, 100, 300, 300, 300, and a missing
// file gives nullopt.
TEST(ColumnWidthsTest, ShortFilesRepeatTheLastNumber) {
    FakeContext fake;
    struct Case {
        QByteArray content;
        QList<int> expected; // for five columns
    };
    const Case cases[] = {
        {"100\r\n200\r\n300\r\n", {100, 200, 300, 300, 300}},
        {"", {0, 0, 0, 0, 0}},
        {"100\r\nabc\r\n300\r\n", {100, 100, 300, 300, 300}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n", {1, 2, 3, 4, 5}},
    };
    const QString file = QStringLiteral("logs\\Genelge.Liste(0).log");
    for (const Case& c : cases) {
        // Opening for writing truncates the file, so each case fully replaces the previous
        // content.
        makeFile(fake.dataRoot(), QStringLiteral("logs/Genelge.Liste(0).log"), c.content);
        EXPECT_EQ(loadColumnWidths(fake.dataRoot(), file, 5), c.expected) << c.content.toStdString();
    }
    EXPECT_EQ(loadColumnWidths(fake.dataRoot(), QStringLiteral("logs\\Yok.Liste(0).log"), 5), std::nullopt);
}

// ---- spreadsheet exports ------------------------------------------------------------------------

TEST(WorkbookExportTest, WritesIntoTheExportFolderAndOpensTheFile) {
    // The fixed clock makes the time stamp 20240305-140709, and the "/" in the title becomes "_"
    // in the file name. The file lands in "exports" under the data root and is handed to the
    // desktop. Cell (1, 1) reads back as A1.
    FakeContext fake;
    fake.clock.set(QDate(2024, 3, 5), QTime(14, 7, 9));
    Workbook book;
    book.activeSheet().setText(1, 1, QStringLiteral("Seri No"));
    QString written;
    const OpenResult r =
        saveAndOpenWorkbook(fake, book, QStringLiteral("Velora - K.H.K./Tüzükler"), &written);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(written, fake.path(QStringLiteral("exports/Velora - K.H.K._Tüzükler 20240305-140709.xlsx")));
    EXPECT_EQ(fake.desktop.openedFiles, QStringList{written});
    EXPECT_EQ(velora::test::XlsxReader(written).cellText(QStringLiteral("A1")), QStringLiteral("Seri No"));
    // The next export at the same second gets its own file.
    EXPECT_EQ(newExportPath(fake, QStringLiteral("Velora - K.H.K./Tüzükler")),
              fake.path(QStringLiteral("exports/Velora - K.H.K._Tüzükler 20240305-140709 (2).xlsx")));
    EXPECT_TRUE(fake.busyCursor.restored());
}

TEST(WorkbookExportTest, NoApplicationAndWriteFailuresReachTheCaller) {
    FakeContext fake;
    Workbook book;
    book.activeSheet().setText(1, 1, QStringLiteral("x"));
    fake.desktop.openFileResult = FakeDesktop::noApplication();
    // A desktop with no application for the file is reported to the caller as the status
    // NoApplication.
    EXPECT_EQ(saveAndOpenWorkbook(fake, book, QStringLiteral("Liste")).status,
              OpenResult::Status::NoApplication);

    // The export folder cannot be created: a file stands in its place.
    fake.settings.setValue(QStringLiteral("paths/export_folder"),
                           makeFile(fake.dataRoot(), QStringLiteral("dosya")));
    // The list is cleared so the next check proves that the failed export opened nothing.
    fake.desktop.openedFiles.clear();
    const OpenResult failed = saveAndOpenWorkbook(fake, book, QStringLiteral("Liste"));
    // The export folder setting names an existing file, so the folder cannot be created. The
    // result is Failed with ErrFileAccess.
    EXPECT_EQ(failed.status, OpenResult::Status::Failed);
    EXPECT_EQ(failed.errorNumber, ErrFileAccess);
    EXPECT_TRUE(fake.desktop.openedFiles.isEmpty());
}
