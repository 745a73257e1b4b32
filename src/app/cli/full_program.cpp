/*
 * Remembers the command line main received and, when this program cannot answer, replaces the
 * process with the full program through execv. programFolder reads the /proc/self/exe link, so the
 * folder is the real executable's even when the program was started by a bare name.
 * fullProgramPath looks beside it first, then in the install layout's library-exec folder.
 * setCommandLine must run before handOverToFullProgram, which otherwise reports bad use.
 */
#include "full_program.h"

#include "cli_command.h"
#include "core/error_texts.h"
#include "core/paths.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace velora::cli {

namespace {
int g_argc = 0;
char** g_argv = nullptr;
bool g_full = false;

constexpr const char kFullProgramName[] = "velora-cli-full";
} // namespace

QString programFolder() {
    char buffer[4096];
    // readlink adds no terminating null, so only the n bytes it returns are used; a failed or
    // empty read gives an empty folder.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return {};
    return QFileInfo(QFile::decodeName(QByteArray(buffer, n))).absolutePath();
}

void setCommandLine(int argc, char** argv, bool fullProgram) {
    g_argc = argc;
    g_argv = argv;
    g_full = fullProgram;
}

bool isFullProgram() {
    return g_full;
}

QString fullProgramPath() {
    const QString folder = programFolder();
    const QString beside = folder + u'/' + QLatin1String(kFullProgramName);
    if (QFileInfo(beside).isExecutable())
        return beside;
    if (const std::optional<InstallLayout> layout = installLayoutOf(folder))
        return layout->libexecFolder + QLatin1String(kFullProgramName);
    // With neither found, the path beside this program is returned, so the start failure names
    // where it was looked for.
    return beside;
}

int handOverToFullProgram() {
    if (g_full || !g_argv) // every part is linked into the full program: nothing to hand over to
        return badUse(QStringLiteral("this command is not part of this program"));
    const QByteArray program = QFile::encodeName(fullProgramPath());
    // Buffered output is flushed because execv replaces the process, and anything still buffered
    // would never be written.
    std::fflush(stdout);
    std::fflush(stderr);
    // The same arguments; argv[0] keeps the name the user typed, so messages read as before.
    execv(program.constData(), g_argv);
    // Reaching this line means execv failed; errno is saved at once, before building the message
    // can change it.
    const int error = errno;
    printErr(QStringLiteral("velora-cli: cannot start %1: %2\n")
                 .arg(QFile::decodeName(program), systemErrorText(error)));
    return ExitBadUse;
}

} // namespace velora::cli
