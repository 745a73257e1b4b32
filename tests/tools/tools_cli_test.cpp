// velora-cli dict and meursing: output formats and exit codes.
#include "tools/tools_fixtures.h"

#include "support/built_programs.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Runs the built velora-cli against a temporary data root holding the Turkish "ti" and English
// "ei" letter files and the fixture Meursing table.
class ToolsCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is found through the build directory, so outside CTest the tests are skipped
        // rather than failed.
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        // The first meaning holds a CRLF, which the Turkish run must print as a literal
        // backslash-n so that each entry stays on one line.
        writeDictionaryFile(data, u"ti"_s,
                            {{u"İthalat"_s, u"import"_s, u"Eşyanın getirilmesi.\r\nİkinci satır."_s},
                             {u"ithalatçı"_s, u"importer"_s, u"İthal eden, kişi."_s}});
        writeDictionaryFile(data, u"ei"_s,
                            {{u"İthalat"_s, u"import"_s, u"Eşyanın getirilmesi."_s},
                             {u"Fatura"_s, u"invoice"_s, u"Belge."_s}});
        writeMeursingFixture(data);
    }
    // Both are prepended, the root first, so every run starts with "--data-root <root>" ahead of
    // the subcommand.
    CliRun run(QStringList args) {
        args.prepend(data.root());
        args.prepend(u"--data-root"_s);
        return runCli(args);
    }
    TempDataRoot data;
};

} // namespace

// Exit codes across the cases are 0 for a result, 1 when nothing is found or no code fits, and 2
// for bad or missing arguments or contents over 100 %. Meursing output is tab-separated key and
// value lines. The eur lines appear only with a weight and the tl lines only with a rate. Amounts
// use comma groups and point decimals, for example 250 × 48.50 prints "12,125.00".
TEST_F(ToolsCli, TableOfRuns) {
    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        QString out;
        // Left empty, the expected text matches any standard error, so only the usage check below
        // applies.
        QString err = {}; // held by standard error
    };
    const Case cases[] = {
        {"English by default", {u"dict"_s, u"im"_s}, 0, u"import\tİthalat\tEşyanın getirilmesi.\n"_s},
        {"Turkish, line breaks as \\n",
         {u"dict"_s, u"  ithalat"_s, u"--turkish"_s},
         0,
         u"İthalat\timport\tEşyanın getirilmesi.\\nİkinci satır.\nithalatçı\timporter\tİthal eden, kişi.\n"_s},
        {"loose Turkish: typed without Turkish letters",
         {u"dict"_s, u"ITHALATCI"_s, u"--turkish"_s, u"--loose"_s},
         0,
         u"ithalatçı\timporter\tİthal eden, kişi.\n"_s},
        {"the same without --loose", {u"dict"_s, u"ITHALATCI"_s, u"--turkish"_s}, 1, QString()},
        {"--loose only in Turkish",
         {u"dict"_s, u"im"_s, u"--loose"_s},
         2,
         QString(),
         u"--loose goes with --turkish"_s},
        {"one letter lists nothing", {u"dict"_s, u"i"_s}, 1, QString()},
        {"no such letter file", {u"dict"_s, u"zz"_s}, 1, QString()},
        {"dict without a term", {u"dict"_s}, 2, QString()},
        {"code and amounts",
         {u"meursing"_s, u"--fat"_s, u"1"_s, u"--protein"_s, u"1"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s},
         0,
         u"kod\t7051\nt1\t12.5\nt2\t4.75\n"_s},
        {"weight and rate, comma or point",
         {u"meursing"_s, u"--fat"_s, u"1,5"_s, u"--protein"_s, u"0"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s, u"--kg"_s, u"2000"_s, u"--rate"_s, u"2.5"_s},
         0,
         u"kod\t7071\nt1\t12.5\nt2\t4.75\neur1\t250.00\neur2\t95.00\ntl1\t625.00\ntl2\t237.50\n"_s},
        {"today's euro rate",
         {u"meursing"_s, u"--fat"_s, u"1"_s, u"--protein"_s, u"1"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s, u"--kg"_s, u"2000"_s, u"--rate"_s, u"48,50"_s},
         0,
         u"kod\t7051\nt1\t12.5\nt2\t4.75\neur1\t250.00\neur2\t95.00\ntl1\t12,125.00\ntl2\t4,607.50\n"_s},
        {"a rate of four whole digits",
         {u"meursing"_s, u"--fat"_s, u"1"_s, u"--protein"_s, u"1"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s, u"--rate"_s, u"1000"_s},
         2,
         QString(),
         u"--rate takes at most 3 digits"_s},
        {"no protein from 40 % fat on",
         {u"meursing"_s, u"--fat"_s, u"45"_s, u"--starch"_s, u"1"_s, u"--sugar"_s, u"1"_s},
         0,
         u"kod\t7081\nt1\t12.5\nt2\t4.75\n"_s},
        {"the protein is needed below 40 %",
         {u"meursing"_s, u"--fat"_s, u"39,99"_s, u"--starch"_s, u"1"_s, u"--sugar"_s, u"1"_s},
         2,
         QString(),
         u"--protein is needed"_s},
        {"contents over 100 %",
         {u"meursing"_s, u"--fat"_s, u"30"_s, u"--protein"_s, u"40"_s, u"--starch"_s, u"20"_s, u"--sugar"_s,
          u"20"_s},
         2,
         QString(),
         u"%100'ü aşan"_s},
        {"code without amounts",
         {u"meursing"_s, u"--fat"_s, u"60"_s, u"--protein"_s, u"0"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"10"_s, u"--kg"_s, u"100"_s},
         0,
         u"kod\t7092\nt1\t\nt2\t\neur1\t\neur2\t\n"_s},
        {"no code",
         {u"meursing"_s, u"--fat"_s, u"75"_s, u"--protein"_s, u"0"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s},
         1,
         QString(),
         u"Tabloda süt yağı %75.00 olan bir satır yok.\n"_s},
        {"letters in a number",
         {u"meursing"_s, u"--fat"_s, u"1a"_s, u"--protein"_s, u"0"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s},
         2,
         QString()},
        {"more than the box holds",
         {u"meursing"_s, u"--fat"_s, u"100"_s, u"--protein"_s, u"0"_s, u"--starch"_s, u"1"_s, u"--sugar"_s,
          u"1"_s},
         2,
         QString()},
        {"a part missing", {u"meursing"_s, u"--fat"_s, u"1"_s}, 2, QString()},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.name;
        // A usage error with no specific message must at least print the usage text.
        if (c.exitCode == 2 && c.err.isEmpty()) {
            EXPECT_TRUE(r.err.contains(u"usage"_s)) << c.name;
        }
        // contains with an empty text is true, so cases without an expected message pass this
        // line.
        EXPECT_TRUE(r.err.contains(c.err)) << c.name << ": " << r.err.toStdString();
    }
}

// A file that breaks off mid-record still prints what was read before it, then exits with 2 and
// "error 62".
TEST_F(ToolsCli, BrokenFilesPrintWhatWasReadThenTheFailure) {
    // One complete entry followed by a lone term line, which starts a record the file never
    // finishes.
    data.writeText(kDictionaryFolder + u"tf"_s,
                   dictionaryText({{u"Fatura"_s, u"invoice"_s, u"Belge."_s}}) + u"Fatura tarihi\r\n"_s);
    const CliRun dict = run({u"dict"_s, u"fa"_s, u"--turkish"_s});
    EXPECT_EQ(dict.exitCode, 2);
    EXPECT_EQ(dict.out, u"Fatura\tinvoice\tBelge.\n"_s);
    EXPECT_TRUE(dict.err.contains(u"error 62"_s)) << dict.err.toStdString();

    // A single record with only two fields, which cannot make a full table row.
    data.writeText(kMeursingFile, u"\"\t>=0\",\">=0\"\r\n"_s);
    const CliRun meursing = run({u"meursing"_s, u"--fat"_s, u"1"_s, u"--protein"_s, u"0"_s, u"--starch"_s,
                                 u"1"_s, u"--sugar"_s, u"1"_s});
    EXPECT_EQ(meursing.exitCode, 2);
    EXPECT_TRUE(meursing.err.contains(u"error 62"_s)) << meursing.err.toStdString();
}

// A search without --data-root finds the data folder the user chose in the settings (read before
// and without the application object a search runs without).
TEST_F(ToolsCli, TheDataFolderComesFromTheSettingsWhenNotGiven) {
    // A throwaway home folder, so the settings read are only the ones written here.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir().mkpath(home.path() + u"/.config/Velora"_s));
    QFile conf(home.path() + u"/.config/Velora/Velora.conf"_s);
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    // The data root is written under the "paths" group as data_root, encoded the way file names
    // are.
    conf.write("[paths]\ndata_root=" + QFile::encodeName(data.root()) + '\n');
    conf.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME and XDG_CONFIG_HOME both point into the temporary home, so the settings file written
    // above is the one found.
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.path() + u"/.config"_s);
    // Removed so the environment cannot supply the data folder instead of the settings.
    env.remove(u"VELORA_DATA_ROOT"_s);
    const CliRun r = runBuiltProgram(u"velora-cli"_s, {u"dict"_s, u"im"_s}, 30000, env);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"import\tİthalat\tEşyanın getirilmesi.\n"_s);
}
