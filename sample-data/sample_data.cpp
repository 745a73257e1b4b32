/*
 * Collects the feature parts registered during static initialization and writes them, in name
 * order, into one sample data tree on disk, and provides the file helpers those parts call. Each
 * part gets the same SampleTree. Its helpers map backslash stored paths under root, create missing
 * folders and overwrite existing files. A failure does not stop the run: it is appended to errors,
 * and each file written successfully is counted in filesWritten. The record, text and RTF helpers
 * all end in writeRaw. realDataPath looks separately for optional real data files beside the
 * repository or the program.
 */
#include "sample_data.h"

#include "core/codepage.h"
#include "core/record_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace velora::sample {

namespace {
// Parts register from static initializers in other source files, so the list is created on first
// use inside a function rather than as a namespace object whose construction order across files is
// unspecified.
std::vector<SamplePart>& registry() {
    static std::vector<SamplePart> list;
    return list;
}

// Real data that must not ship in the sample tree (no licence to redistribute).
const char* const kNotForShipping[] = {"tr_schedule_hs2002_full.csv"};
} // namespace

bool registerPart(const SamplePart& part) {
    registry().push_back(part);
    return true;
}

const std::vector<SamplePart>& parts() {
    return registry();
}

void writeSampleTree(SampleTree& tree) {
    // Sorts a copy and leaves the registry in registration order; parts "shell" and "tariff" run
    // shell first, whichever registered first.
    std::vector<SamplePart> list = parts();
    std::sort(list.begin(), list.end(),
              [](const SamplePart& a, const SamplePart& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const SamplePart& part : list)
        part.write(tree);
}

QString SampleTree::fsPath(const QString& storedPath) const {
    QString p = storedPath;
    // Example: with root "/data/", "\Dosyalar\a.doc" becomes "Dosyalar/a.doc" and then
    // "/data/Dosyalar/a.doc"; root must end with "/" because it is joined by plain concatenation.
    p.replace(u'\\', u'/');
    while (p.startsWith(u'/'))
        p.remove(0, 1);
    return root + p;
}

void SampleTree::makeFolder(const QString& storedPath) {
    if (!QDir().mkpath(fsPath(storedPath)))
        errors << QStringLiteral("cannot create folder ") + fsPath(storedPath);
}

void SampleTree::writeRaw(const QString& storedPath, const QByteArray& bytes) {
    const QString file = fsPath(storedPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // A short write counts as a failure, so filesWritten only counts files whose every byte was
    // written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        errors << QStringLiteral("cannot write ") + file + QStringLiteral(": ") + f.errorString();
        return;
    }
    ++filesWritten;
}

void SampleTree::writeRecords(const QString& storedPath, const std::vector<QStringList>& records) {
    RecordWriter writer;
    for (const QStringList& record : records) {
        for (const QString& field : record)
            writer.string(field);
        writer.endRecord();
    }
    writeRaw(storedPath, writer.bytes());
}

void SampleTree::writeRecordFile(const QString& storedPath, const RecordWriter& writer) {
    writeRaw(storedPath, writer.bytes());
}

void SampleTree::writeText(const QString& storedPath, const QString& text) {
    writeRaw(storedPath, cp1254::encode(text));
}

void SampleTree::writeRtfDocument(const QString& storedPath, const QString& title,
                                  const QStringList& paragraphs) {
    writeRaw(storedPath, rtfDocument(title, paragraphs));
}

void SampleTree::copyFile(const QString& from, const QString& storedPath) {
    const QString to = fsPath(storedPath);
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy refuses to overwrite an existing file, so an earlier copy is removed first and
    // reruns still replace it.
    if (QFileInfo::exists(to) && !QFile::remove(to)) {
        errors << QStringLiteral("cannot replace ") + to;
        return;
    }
    if (!QFile::copy(from, to)) {
        errors << QStringLiteral("cannot copy ") + from + QStringLiteral(" to ") + to;
        return;
    }
    ++filesWritten;
}

QString SampleTree::realDataPath(const QString& name) {
    // Banned names are matched case-insensitively and return "" before any folder is searched, so
    // they are never found even when present.
    for (const char* banned : kNotForShipping)
        if (name.compare(QLatin1String(banned), Qt::CaseInsensitive) == 0)
            return {};
    // Candidate folders in priority order: the environment variable, the path relative to this
    // source file, then two paths relative to the running program's folder.
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("VELORA_REALDATA_DIR");
    if (!fromEnvironment.isEmpty())
        folders << fromEnvironment;
    // The repository sits beside the shared folder (<repo>/sample-data/this file); the build
    // folder is usually <repo>/build/bin.
    const QFileInfo source(QStringLiteral(__FILE__));
    // A relative __FILE__ would resolve against the current directory rather than the source tree,
    // so it is used only when absolute.
    if (source.isAbsolute())
        folders << source.absoluteDir().absoluteFilePath(QStringLiteral("../../shared/realdata"));
    const QDir programs(QCoreApplication::applicationDirPath());
    folders << programs.absoluteFilePath(QStringLiteral("../../../shared/realdata"))
            << programs.absoluteFilePath(QStringLiteral("../../shared/realdata"));
    QString folder;
    // The first folder that exists wins even if the file is missing there; later candidates are
    // not tried.
    for (const QString& candidate : folders) {
        if (QFileInfo(candidate).isDir()) {
            folder = candidate;
            break;
        }
    }
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).absoluteFilePath(name);
    return QFileInfo(path).isFile() ? QDir::cleanPath(path) : QString();
}

namespace {
// Text for RTF: controls escaped, everything beyond ASCII as the Turkish code page byte.
void appendRtfText(QByteArray& out, const QString& text) {
    // Characters below 0x20 other than newline and tab match no branch and are dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == u'\n') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0x80) {
            // Each QChar is encoded alone, and a literal "?" is below 0x80 and never reaches this
            // branch, so "?" here can only mean the code page has no byte for the character.
            const QByteArray b = cp1254::encode(QStringView(&c, 1));
            if (b != "?") {
                out +=
                    "\\'" + QByteArray::number(static_cast<unsigned char>(b[0]), 16).rightJustified(2, '0');
            } else {
                // Outside the code page: Unicode escape with "?" for readers without Unicode.
                out += "\\u" + QByteArray::number(static_cast<short>(u)) + "?";
            }
        }
    }
}
} // namespace

QByteArray rtfDocument(const QString& title, const QStringList& paragraphs) {
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1254\\deff0\\deflang1055"
        "{\\fonttbl{\\f0\\froman\\fcharset162 Times New Roman;}{\\f1\\fswiss\\fcharset162 Arial;}}\r\n"
        "\\paperw11906\\paperh16838\\margl1418\\margr1418\\margt1418\\margb1418\r\n";
    // \pard resets only paragraph settings, so \b0 must end bold before \par or the body
    // paragraphs would stay bold.
    out += "\\pard\\qc\\sa240\\f1\\fs28\\b ";
    appendRtfText(out, title);
    out += "\\b0\\par\r\n";
    for (const QString& p : paragraphs) {
        // An empty paragraph list yields a document holding only the title.
        out += "\\pard\\qj\\sa120\\f0\\fs24 ";
        appendRtfText(out, p);
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

} // namespace velora::sample
