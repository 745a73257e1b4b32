#pragma once

// velora-cli is two programs. velora-cli itself loads QtCore only, so a script that calls it once per
// line of a list pays little start-up; what needs more (page drawing with QtGui, workbooks,
// signatures, the full-text index) runs in the full program, velora-cli-full, to which velora-cli
// hands the whole command line over before it has printed anything. Output and exit codes are
// therefore the same whichever program answers.

#include <QString>

namespace velora::cli {

// The command line as main() received it, and whether this is the full program.
void setCommandLine(int argc, char** argv, bool fullProgram);
bool isFullProgram();

// The folder of the running program, from the kernel (argv[0] may be a bare name found on PATH).
QString programFolder();

// The full program: beside this program (a build tree), else in the installed library-exec folder.
QString fullProgramPath();

// Replaces this process with the full program run on the same command line. Returns only when that
// cannot be done, with the reason on standard error and ExitBadUse.
int handOverToFullProgram();

} // namespace velora::cli
