/*
 * Asks QStandardPaths::findExecutable for each known calculator name in list order and returns the
 * first hit; an empty folder list searches PATH.
 */
#include "tools/calculator.h"

#include <QStandardPaths>

namespace velora {

QStringList knownCalculators() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("xcalc")};
}

QString findCalculator(const QStringList& folders) {
    for (const QString& name : knownCalculators()) {
        const QString path = QStandardPaths::findExecutable(name, folders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace velora
