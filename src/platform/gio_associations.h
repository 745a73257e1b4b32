#pragma once

#include <QString>

namespace velora::gio {

// Full path of the desktop's default application for files named like this (type guessed from
// the name), or "" when no application is associated or its program cannot be found.
QString defaultApplicationForFileName(const QString& fileName);
// True when the desktop has a default application for files named like this.
bool hasDefaultApplicationForFileName(const QString& fileName);

} // namespace velora::gio
