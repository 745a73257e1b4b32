/*
 * Parses the two command-line forms the program reads: the start window's four-character switch
 * followed by a free argument, and the main window's fixed-column form, where switch, mode, code
 * and word sit at set character positions. Both parsers only slice text; acting on the result is
 * left to their callers.
 */
#include "shell/command_line.h"

#include "core/paths.h"
#include "core/text_rules.h"

namespace velora {

namespace {

// Characters a..b (1-based, inclusive), fewer when the text is shorter.
QString chars(const QString& text, int a, int b) {
    // Example: chars("12345", 2, 3) gives "23"; a start past the end gives an empty string.
    return text.mid(a - 1, b - a + 1);
}

} // namespace

StartCommand parseStartCommand(const QString& commandLine) {
    StartCommand out;
    const QString line = commandLine.trimmed();
    // Example: "  /PTC0101 " trims to "/PTC0101", giving the switch "/ptc" and the argument
    // "0101".
    out.switchText = line.left(4).toLower();
    out.argument = line.mid(4);
    if (out.switchText.isEmpty())
        out.kind = StartSwitch::None;
    else if (out.switchText == QLatin1String("/pef"))
        out.kind = StartSwitch::Pef;
    else if (out.switchText == QLatin1String("/ptc"))
        out.kind = StartSwitch::Ptc;
    else if (out.switchText == QLatin1String("/pri"))
        out.kind = StartSwitch::Pri;
    else if (out.switchText == QLatin1String("/pbt"))
        out.kind = StartSwitch::Pbt;
    else if (out.switchText == QLatin1String("/pon"))
        out.kind = StartSwitch::Pon;
    else
        out.kind = StartSwitch::Unknown;

    // The leading-zero test also counts codes whose number reads as zero, such as "0000".
    out.argumentIsCode = out.argument.startsWith(QLatin1Char('0')) || leadingNumber(out.argument) > 0;

    const QString& a = out.argument;
    // Filled for every switch. Example: argument "T0101020304050" gives boxes "0101", "02", "03",
    // "04", "05", and its first letter "T" sets riskImport.
    out.riskBoxes = {chars(a, 2, 5), chars(a, 6, 7), chars(a, 8, 9), chars(a, 10, 11), chars(a, 12, 13)};
    out.riskImport = a.left(1).toLower() == QLatin1String("t");
    return out;
}

MainCommand parseMainCommand(const QString& commandLine) {
    MainCommand out;
    out.switchText = chars(commandLine, 1, 5).trimmed();
    out.mode = chars(commandLine, 7, 9);
    // A switch outside these four leaves the kind at None.
    if (out.switchText == QLatin1String("/risk"))
        out.kind = MainSwitch::Risk;
    else if (out.switchText == QLatin1String("/tari"))
        out.kind = MainSwitch::Tari;
    else if (out.switchText == QLatin1String("/btbl"))
        out.kind = MainSwitch::Btbl;
    else if (out.switchText == QLatin1String("/mevz"))
        out.kind = MainSwitch::Mevz;

    const QString code = chars(commandLine, 11, 26);
    if (!code.isEmpty())
        out.codeParts = code.split(QLatin1Char('.')).mid(0, 5);
    // /mevz takes its word from column 7 and the other switches from column 11; either way it is
    // at most 30 characters.
    out.word = out.kind == MainSwitch::Mevz ? chars(commandLine, 7, 36) : chars(commandLine, 11, 40);
    return out;
}

QString commandLineText(const QStringList& argumentsWithProgram) {
    // mid(1) drops the program name before the data-root pair is removed.
    return withoutDataRootOption(argumentsWithProgram.mid(1)).join(QLatin1Char(' '));
}

} // namespace velora
