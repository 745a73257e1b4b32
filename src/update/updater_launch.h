#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velora {

// How the main program starts the updater.
struct UpdaterLaunch {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// The updater for the data tree at `dataRoot`, started from a main program in `executableFolder`.
// An installed main program starts the installed updater (its library-exec folder) and tells it
// the data root, so it works on the tree this program shows: a Windows "Guncelleme.exe" copied
// with the tree cannot run here. A main program run from a build folder starts the tree's own
// "Guncelleme\Guncelleme(.exe)" without arguments, as the tree was shipped. nullopt when there
// is none.
std::optional<UpdaterLaunch> findUpdater(const QString& dataRoot, const QString& executableFolder);

} // namespace velora

namespace velora {

// "Guncelleme --help": the options and the "/auto" switch.
QString updaterHelp();

} // namespace velora
