/*
 * Checks parseCommandOptions, which turns an argument list into an action (Help, Version, Run or
 * BadUse) and the text to print for it. Each test passes its arguments through a helper that puts
 * a program path first, as a real argument list has. Help and version return ready output. The
 * program's own slash switches, and the words after them, come back as Run with no output. Unknown
 * dash options, or an option missing its value, give BadUse with a message that starts with the
 * program name and points to --help.
 */
#include "core/command_options.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using Action = CommandOptions::Action;

namespace {
// Passed in as the help text: every Help case expects exactly this string back, so the parser
// returns the given text unchanged.
const QString kHelp = u"Kullanım: Deneme [SEÇENEK]...\n"_s;

// The first element stands for the program path and is never read as an option; "Deneme" is the
// name that the version line and the error messages print.
CommandOptions parse(const QStringList& arguments) {
    QStringList withProgram{u"/usr/bin/Deneme"_s};
    withProgram << arguments;
    return parseCommandOptions(withProgram, u"Deneme"_s, kHelp);
}
} // namespace

// --help still answers when it follows a --data-root pair, and the single-dash -version works like
// --version; the version output is the program name, a space, VELORA_VERSION and a newline.
TEST(CommandOptions, HelpAndVersionAnswerBeforeTheProgramRuns) {
    struct Case {
        QStringList arguments;
        Action action;
        QString output;
    };
    const Case cases[] = {
        {{u"--help"_s}, Action::Help, kHelp},
        {{u"-h"_s}, Action::Help, kHelp},
        {{u"--data-root"_s, u"/veri"_s, u"--help"_s}, Action::Help, kHelp},
        {{u"--version"_s}, Action::Version, u"Deneme " VELORA_VERSION "\n"_s},
        {{u"-version"_s}, Action::Version, u"Deneme " VELORA_VERSION "\n"_s},
    };
    for (const Case& c : cases) {
        const CommandOptions o = parse(c.arguments);
        EXPECT_EQ(o.action, c.action) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(o.output, c.output) << c.arguments.join(u' ').toStdString();
    }
}

// An empty list is Run. A leading "-" inside a switch's words is not read as an option.
// --data-root, in both its spaced and its "=" form, is taken without changing the action.
TEST(CommandOptions, TheProgramsSwitchesAndWordsRunUnchanged) {
    const QStringList lines[] = {
        {},
        {u"/ptc010121000000"_s},
        {u"/tari"_s, u"klm"_s, u"-elma"_s}, // a search word may start with "-"
        {u"/mevz"_s, u"--help"_s},          // after a switch everything is the switch's
        {u"--data-root"_s, u"/veri"_s, u"/pon"_s},
        {u"--data-root=/veri"_s, u"/auto"_s},
        {u"/auto"_s},
    };
    for (const QStringList& line : lines) {
        const CommandOptions o = parse(line);
        EXPECT_EQ(o.action, Action::Run) << line.join(u' ').toStdString();
        EXPECT_TRUE(o.output.isEmpty());
    }
}

// "--data-root" alone lacks its value; "-x" is unknown even when a valid switch follows it.
TEST(CommandOptions, UnknownOptionsAndMissingValuesAreBadUse) {
    for (const QStringList& line :
         {QStringList{u"--yok"_s}, QStringList{u"--data-root"_s}, QStringList{u"-x"_s, u"/pon"_s}}) {
        const CommandOptions o = parse(line);
        EXPECT_EQ(o.action, Action::BadUse) << line.join(u' ').toStdString();
        EXPECT_TRUE(o.output.startsWith(u"Deneme: "_s)) << o.output.toStdString();
        EXPECT_TRUE(o.output.contains(u"Deneme --help"_s)) << o.output.toStdString();
    }
}
