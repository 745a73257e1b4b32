#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace velora {
class RecordWriter;
}

namespace velora::sample {

// The data tree being written. Stored paths use "\" as in the data files; every helper creates
// the folders it needs and overwrites what is there, so running the generator again is safe.
struct SampleTree {
    QString root;        // absolute data root, ending with "/"
    int scale = 1;       // volume multiplier (benchmarks use real-world sizes)
    QString updaterPath; // the updater program to install, "" when none was given

    // File-system path of a stored path.
    QString fsPath(const QString& storedPath) const;

    void makeFolder(const QString& storedPath);
    // Records of quoted strings, commas, CR LF, Windows-1254.
    void writeRecords(const QString& storedPath, const std::vector<QStringList>& records);
    // A record file built with the program's own writer (bare numbers, dates, whole lines).
    void writeRecordFile(const QString& storedPath, const RecordWriter& writer);
    // Bytes as given.
    void writeRaw(const QString& storedPath, const QByteArray& bytes);
    // Text in Windows-1254 as it stands (no quoting).
    void writeText(const QString& storedPath, const QString& text);
    // A word-processor document: RTF content (what ".doc" files of the tree open as), Turkish
    // letters written as RTF escapes of the Turkish code page.
    void writeRtfDocument(const QString& storedPath, const QString& title, const QStringList& paragraphs);
    // Copies a file into the tree (keeps the executable bit).
    void copyFile(const QString& from, const QString& storedPath);

    // A file of the real public tariff data kept beside the repository ("" when unavailable,
    // or when its licence does not allow shipping it).
    static QString realDataPath(const QString& name);

    int filesWritten = 0;
    QStringList errors;
};

// RTF text for a document (also used by tests that need a document's content).
QByteArray rtfDocument(const QString& title, const QStringList& paragraphs);

// One feature's part of the tree. Parts run in name order.
struct SamplePart {
    const char* name;
    void (*write)(SampleTree& tree);
};

bool registerPart(const SamplePart& part);
const std::vector<SamplePart>& parts();
// Writes every part into tree.root (which must exist), in name order. Failures are collected in
// tree.errors; the generator and the program's first-start window both use it.
void writeSampleTree(SampleTree& tree);

// Adds a feature's part from its own source file:
//   static void writeTariff(SampleTree& tree) { ... }
//   VELORA_SAMPLE_PART(tariff, writeTariff);
#define VELORA_SAMPLE_PART(id, function)                                                                     \
    static const bool velora_sample_part_##id = ::velora::sample::registerPart({#id, function})

} // namespace velora::sample
