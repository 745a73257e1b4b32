#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace velora {

// Switches read by the start window once its sequence ends.
enum class StartSwitch { None, Pef, Ptc, Pri, Pbt, Pon, Unknown };

struct StartCommand {
    StartSwitch kind = StartSwitch::None;
    QString switchText; // first four characters of the trimmed line, lower-cased
    QString argument;   // the trimmed line from its fifth character on, as it stands
    // /ptc, /pbt: the argument is a code (it begins with "0" or reads as a number above 0);
    // otherwise it is a word for the view's word search.
    bool argumentIsCode = false;
    // /pri: the risk window's five code fields and which search runs.
    std::array<QString, 5> riskBoxes;
    bool riskImport = false;
    // Any non-blank command line goes to the clipboard, whole.
    bool putsLineOnClipboard() const { return !switchText.isEmpty(); }
};

StartCommand parseStartCommand(const QString& commandLine);

// Switches read at the end of the main window's load sequence.
enum class MainSwitch { None, Risk, Tari, Btbl, Mevz };

struct MainCommand {
    MainSwitch kind = MainSwitch::None;
    QString switchText; // characters 1-5, trimmed
    QString mode;       // characters 7-9
    // Characters 11-26 split at "." into at most five parts, for Gtip(0).. in order; a field
    // without a part keeps its content.
    QStringList codeParts;
    // /tari, /btbl "klm": characters 11-40; /mevz: characters 7-36.
    QString word;
    bool riskImport() const { return mode == QLatin1String("ihr"); }
    bool codeMode() const { return mode == QLatin1String("gtp"); }
    bool wordMode() const { return mode == QLatin1String("klm"); }
};

MainCommand parseMainCommand(const QString& commandLine);

// The program's command line as one text: the arguments after the program name, without the
// --data-root DIR pair, joined with single blanks.
QString commandLineText(const QStringList& argumentsWithProgram);

} // namespace velora
