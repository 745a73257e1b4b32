// The sample tree answers everyday descriptions of goods with the codes a broker expects first.
#include "support/built_programs.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample tree is generated once for the whole suite, since each generation may take up to 120
// s, and every test queries that one tree. When VELORA_BUILD_DIR is unset, SetUpTestSuite just
// returns, and each test's SetUp does the skipping. generated holds the result, so a failed
// generation fails every test instead of each test querying an empty folder.
class SuggestSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            return;
        // The folder is held by pointer so it lives across all tests of the suite;
        // TearDownTestSuite deletes it, and that removes the tree.
        folder = new QTemporaryDir;
        root = folder->path() + u"/Gümrük Mevzuatı/"_s;
        generated = velora::test::runBuiltProgram(u"velora-sample-data"_s, {root}, 120000).exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(generated);
    }
    // This returns the first column (the code) of each output line. Any nonzero exit gives an
    // empty list, so the tests' ASSERT_FALSE catches both "nothing matched" and a failed run.
    static QStringList suggest(const QStringList& args) {
        const velora::test::CliRun r = velora::test::runBuiltProgram(
            u"velora-cli"_s, QStringList{u"--data-root"_s, root, u"suggest"_s} + args, 60000);
        if (r.exitCode != 0)
            return {};
        QStringList codes;
        for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts))
            codes << line.section(u'\t', 0, 0);
        return codes;
    }

    // These statics are shared by every test of the suite and are set only in SetUpTestSuite.
    static inline QTemporaryDir* folder = nullptr;
    static inline QString root;
    static inline bool generated = false;
};

} // namespace

// Only the prefix of the first code is checked, so "64" accepts any heading of that chapter.
TEST_F(SuggestSample, EverydayPhrasesFindTheirHeadingFirst) {
    const struct {
        const char* phrase;
        const char* level;
        const char* firstStartsWith;
    } cases[] = {
        {"ayakkabı", "4", "64"},
        {"spor ayakkabısı", "12", "64"},
        {"dizüstü bilgisayar", "12", "8471.30"},
        {"dizüstü bilgisayar", "4", "8471"},
        {"bal", "4", "0409"},
        {"süzme bal", "12", "0409.00.00.00.11"},
        // Words that only the chapters' explanatory notes hold.
        {"sunucu", "4", "8471"},
        {"kamp karavanı", "4", "8703"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const QStringList codes =
            suggest({QString::fromUtf8(c.phrase), u"--level"_s, QString::fromUtf8(c.level)});
        ASSERT_FALSE(codes.isEmpty());
        EXPECT_TRUE(codes.front().startsWith(QString::fromUtf8(c.firstStartsWith)))
            << codes.join(u' ').toStdString();
    }
}

TEST_F(SuggestSample, AnExplanatoryNoteIsNamedAsTheEvidence) {
    const velora::test::CliRun r = velora::test::runBuiltProgram(
        u"velora-cli"_s, {u"--data-root"_s, root, u"suggest"_s, u"--level"_s, u"4"_s, u"kamp karavanı"_s},
        60000);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The first output line splits into code, score and evidence.
    const QStringList first = r.out.section(u'\n', 0, 0).split(u'\t');
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], u"8703"_s);
    // The evidence names the explanatory note by its heading number and then quotes the note's
    // text.
    EXPECT_TRUE(first[2].startsWith(u"İzahname 87.03: "_s)) << first[2].toStdString();
    EXPECT_TRUE(first[2].contains(u"karavan"_s));
}
