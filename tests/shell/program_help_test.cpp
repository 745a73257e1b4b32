/*
 * Checks that the main program's help text starts with its usage line and names each listed
 * command-line switch and option.
 */
#include "shell/program_help.h"

#include <gtest/gtest.h>

TEST(ProgramHelp, ListsEverySwitchOfTheProgram) {
    const QString help = velora::mainProgramHelp();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Kullanım: Velora")));
    for (const char* word : {"/pef", "/ptc", "/pri", "/pbt", "/pon", "/risk", "/tari", "/btbl", "/mevz",
                             "--data-root", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(word))) << word;
}
