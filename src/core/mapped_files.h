#pragma once

#include <QByteArray>
#include <QStringList>

namespace velora {

// Large record files mapped into memory instead of copied, for a program that reads a few files
// once and ends within moments (the command line): copying a 10 MB file into fresh memory costs
// more than the search over it. A mapping is never given back, so every QByteArray made of it
// stays valid until the program ends.
//
// A file cut short while it is mapped (rewritten in place by another program) would make reading
// its lost pages kill the program. The guard this installs maps zeros in their place instead, and
// filesCutWhileMapped() names the file, so the program says that what it read cannot be trusted.
void mapLargeFilesInThisProcess();

// The file's bytes (opened as `fd`, `size` bytes long) as a mapping, with a zero byte after the
// last as every QByteArray has; a null QByteArray when mapping is off, the file is under 256 KiB
// or it cannot be mapped: the caller reads it instead.
QByteArray mapWholeFile(int fd, qint64 size, const QString& name);

// The files cut short while they were mapped, in the order they were mapped.
QStringList filesCutWhileMapped();

} // namespace velora
