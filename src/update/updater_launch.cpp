/*
 * Chooses how the main program starts the updater, and supplies the updater's help text.
 * findUpdater asks installLayoutOf whether the executable folder belongs to an installed layout.
 * If it does, the installed updater runs with the data root passed as "--data-root". Otherwise the
 * tree's own updater is resolved and started without arguments. Either path yields nullopt when no
 * runnable program is found.
 */
#include "update/updater_launch.h"

#include "core/paths.h"
#include "update/update_check.h"

#include <QFileInfo>

namespace velora {

std::optional<UpdaterLaunch> findUpdater(const QString& dataRoot, const QString& executableFolder) {
    if (const auto layout = installLayoutOf(executableFolder)) {
        const QString installed = layout->libexecFolder + QStringLiteral("Guncelleme");
        if (!QFileInfo(installed).isExecutable())
            return std::nullopt;
        // The working folder is the tree's updater folder when it exists, so relative paths
        // behave as they do for an updater that lives there.
        const QString treeFolder = resolvePath(dataRoot, QStringLiteral("Guncelleme"));
        // When the tree has no updater folder, the working folder falls back to the data root
        // itself.
        return UpdaterLaunch{installed,
                             {QStringLiteral("--data-root"), dataRoot},
                             QFileInfo(treeFolder).isDir() ? treeFolder : dataRoot};
    }
    // kUpdaterPath is resolved against the data root, and an empty result means no updater is
    // there.
    const QString program = resolveProgram(dataRoot, QString::fromUtf8(kUpdaterPath));
    if (program.isEmpty())
        return std::nullopt;
    // The working folder is the updater's own folder, so relative paths resolve where it lives.
    return UpdaterLaunch{program, {}, QFileInfo(program).absolutePath()};
}

} // namespace velora

namespace velora {

QString updaterHelp() {
    return QStringLiteral(
        "Kullanım: Guncelleme [SEÇENEK]... [/auto]\n"
        "Velora veri güncellemelerini indirir ve kurar: kurulu güncellemeden sonraki güncellemeyi\n"
        "sunucudan alır, imzasını doğrular ve çalıştırır.\n"
        "\n"
        "Seçenekler:\n"
        "  -h, --help            bu yardımı gösterir ve çıkar\n"
        "      --version         sürümü gösterir ve çıkar\n"
        "      --data-root KLASÖR  güncellenecek veri klasörü; çalışma klasörü KLASÖR/Guncelleme/\n"
        "\n"
        "Anahtar:\n"
        "  /auto                 gözetimsiz çalışma: soru sormaz, bağlantı hatasını bildirmez\n");
}

} // namespace velora
