/*
 * Tests parsing of the start switches into StartCommand and the main switches into MainCommand,
 * plus the joining of argv into one command line. StartCase and MainCase rows drive parameterized
 * suites through INSTANTIATE_TEST_SUITE_P. A few plain tests cover risk boxes, word length and the
 * removal of "--data-root".
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

using namespace velora;

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// One expected outcome for parseStartCommand. isCode is checked only for Ptc and Pbt, and
// clipboard for every row.
struct StartCase {
    const char* line;
    StartSwitch kind;
    const char* argument;
    bool isCode;
    bool clipboard;
};

// The first four characters pick the switch, case-insensitively, and the rest is the argument. So
// "/tari ..." is Unknown with argument "i gtp ...", and "/xyz" has an empty one. Only empty or
// blank lines leave the clipboard untouched.
const StartCase kStartCases[] = {
    {"", StartSwitch::None, "", false, false},
    {"   ", StartSwitch::None, "", false, false},
    {"/ptc010121000000", StartSwitch::Ptc, "010121000000", true, true},
    {"/ptc0101", StartSwitch::Ptc, "0101", true, true},
    {"/PTC8471", StartSwitch::Ptc, "8471", true, true}, // switch lower-cased
    {"/ptcelma", StartSwitch::Ptc, "elma", false, true},
    {"/ptcElma Armut", StartSwitch::Ptc, "Elma Armut", false, true}, // argument as it stands
    {"  /pbt8471  ", StartSwitch::Pbt, "8471", true, true},          // line trimmed first
    {"/pbt 12 ", StartSwitch::Pbt, " 12", true, true},               // no further trimming
    {"/pbtkahve", StartSwitch::Pbt, "kahve", false, true},
    {"/pbt0", StartSwitch::Pbt, "0", true, true},    // begins with "0"
    {"/pbt-5", StartSwitch::Pbt, "-5", false, true}, // not above 0
    {"/pefçay", StartSwitch::Pef, "çay", false, true},
    {"/pon", StartSwitch::Pon, "", false, true},
    {"/prit010121000000", StartSwitch::Pri, "t010121000000", false, true},
    {"/xyz", StartSwitch::Unknown, "", false, true},
    {"/tari gtp 0101.21.00.00.00", StartSwitch::Unknown, "i gtp 0101.21.00.00.00", false, true},
};

class StartSwitches : public ::testing::TestWithParam<StartCase> {};

// One expected outcome for parseMainCommand. Parts are not compared for Mevz or None, and the word
// is not compared for None.
struct MainCase {
    const char* line;
    MainSwitch kind;
    const char* mode;
    QStringList parts;
    const char* word;
};

class MainSwitches : public ::testing::TestWithParam<MainCase> {};

} // namespace

TEST_P(StartSwitches, Parse) {
    const StartCase& c = GetParam();
    const StartCommand cmd = parseStartCommand(u(c.line));
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.argument, u(c.argument)) << c.line;
    if (c.kind == StartSwitch::Ptc || c.kind == StartSwitch::Pbt) {
        EXPECT_EQ(cmd.argumentIsCode, c.isCode) << c.line;
    }
    EXPECT_EQ(cmd.putsLineOnClipboard(), c.clipboard) << c.line;
}

INSTANTIATE_TEST_SUITE_P(Table, StartSwitches, ::testing::ValuesIn(kStartCases));

TEST(StartSwitches, RiskArgumentFillsFiveFieldsAndChoosesTheSearch) {
    // The argument's first letter chooses the search ("t" imports, "e" does not). The code
    // "010121000000" then fills the boxes as 4+2+2+2+2 characters.
    const StartCommand imp = parseStartCommand(u("/prit010121000000"));
    EXPECT_EQ(imp.riskBoxes, (std::array<QString, 5>{u("0101"), u("21"), u("00"), u("00"), u("00")}));
    EXPECT_TRUE(imp.riskImport);
    const StartCommand upper = parseStartCommand(u("/PRIT8471"));
    EXPECT_TRUE(upper.riskImport);
    // A short code fills boxes from the left and leaves the rest empty.
    EXPECT_EQ(upper.riskBoxes, (std::array<QString, 5>{u("8471"), u(""), u(""), u(""), u("")}));
    const StartCommand exp = parseStartCommand(u("/prie847130"));
    EXPECT_FALSE(exp.riskImport);
    EXPECT_EQ(exp.riskBoxes[0], u("8471"));
    EXPECT_EQ(exp.riskBoxes[1], u("30"));
}

// Fields are cut at fixed positions. The mode is characters 7-9 even for None, so "/ptc0101" gives
// "01". A switch in capitals is not recognised.
const MainCase kMainCases[] = {
    {"", MainSwitch::None, "", {}, ""},
    {"/ptc0101", MainSwitch::None, "01", {}, ""},
    {"/risk ihr 8471.30.00.00.00",
     MainSwitch::Risk,
     "ihr",
     {u("8471"), u("30"), u("00"), u("00"), u("00")},
     "8471.30.00.00.00"},
    {"/risk ith 8471.30.00.00.00",
     MainSwitch::Risk,
     "ith",
     {u("8471"), u("30"), u("00"), u("00"), u("00")},
     "8471.30.00.00.00"},
    {"/tari gtp 0101.21.00.00.00",
     MainSwitch::Tari,
     "gtp",
     {u("0101"), u("21"), u("00"), u("00"), u("00")},
     "0101.21.00.00.00"},
    {"/tari gtp 8471.30", MainSwitch::Tari, "gtp", {u("8471"), u("30")}, "8471.30"},
    // Only characters 11-26 carry the code; at most five parts.
    {"/tari gtp 0101.21.00.00.00.99",
     MainSwitch::Tari,
     "gtp",
     {u("0101"), u("21"), u("00"), u("00"), u("00")},
     "0101.21.00.00.00.99"},
    {"/tari klm canlı atlar", MainSwitch::Tari, "klm", {u("canlı atlar")}, "canlı atlar"},
    {"/tari gtp", MainSwitch::Tari, "gtp", {}, ""},
    {"/btbl gtp 8471.30.00", MainSwitch::Btbl, "gtp", {u("8471"), u("30"), u("00")}, "8471.30.00"},
    {"/btbl klm bilgisayar", MainSwitch::Btbl, "klm", {u("bilgisayar")}, "bilgisayar"},
    {"/mevz gümrük", MainSwitch::Mevz, "güm", {}, "gümrük"},
    // Positions count on the line as received: a leading blank shifts everything.
    {" /tari gtp 8471", MainSwitch::None, " gt", {}, ""},
    {"/TARI gtp 8471", MainSwitch::None, "gtp", {u("8471")}, "8471"},
};

TEST_P(MainSwitches, Parse) {
    const MainCase& c = GetParam();
    const MainCommand cmd = parseMainCommand(u(c.line));
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    EXPECT_EQ(cmd.mode, u(c.mode)) << c.line;
    // codeParts is not compared for Mevz or None.
    if (c.kind != MainSwitch::Mevz && c.kind != MainSwitch::None) {
        EXPECT_EQ(cmd.codeParts, c.parts) << c.line;
    }
    if (c.kind != MainSwitch::None) {
        EXPECT_EQ(cmd.word, u(c.word)) << c.line;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MainSwitches, ::testing::ValuesIn(kMainCases));

TEST(MainSwitches, WordIsCutAtItsLastPosition) {
    const QString longWord = QString(40, QLatin1Char('x'));
    // Both the code-search word and the mevz word are cut to 30 characters from a 40-character
    // input.
    EXPECT_EQ(parseMainCommand(u("/tari klm ") + longWord).word.size(), 30);
    EXPECT_EQ(parseMainCommand(u("/mevz ") + longWord).word.size(), 30);
    // "ihr" selects riskImport and "ith" does not; the mode match is case-sensitive, so "IHR" does
    // not either.
    EXPECT_TRUE(parseMainCommand(u("/risk ihr 8471")).riskImport());
    EXPECT_FALSE(parseMainCommand(u("/risk ith 8471")).riskImport());
    EXPECT_FALSE(parseMainCommand(u("/risk IHR 8471")).riskImport());
}

TEST(CommandLineText, JoinsArgumentsWithoutTheDataRoot) {
    // The first argument is dropped, so argv holding only the program name gives an empty line.
    EXPECT_EQ(commandLineText({u("Velora")}), QString());
    EXPECT_EQ(commandLineText({u("Velora"), u("/tari"), u("gtp"), u("8471.30")}), u("/tari gtp 8471.30"));
    // "--data-root" and the value after it are removed wherever they stand; the remaining
    // arguments are joined with single blanks.
    EXPECT_EQ(commandLineText({u("Velora"), u("--data-root"), u("/tmp/veri"), u("/ptc0101")}), u("/ptc0101"));
    EXPECT_EQ(commandLineText({u("Velora"), u("/mevz"), u("gümrük"), u("--data-root"), u("/d")}),
              u("/mevz gümrük"));
}
