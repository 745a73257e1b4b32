#include "core/mapped_files.h"
#include "core/record_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Records of a large file: "n","text" lines up to `size` bytes (a line cut at the end).
QByteArray largeRecords(qint64 size) {
    QByteArray out;
    out.reserve(size);
    for (int n = 0; out.size() < size; ++n)
        out += "\"" + QByteArray::number(n) +
               "\",\"Bilgisayar aksam\xFD ve par\xE7"
               "alar\xFD\"\r\n";
    out.truncate(size);
    return out;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// In a child process (mapping is switched on for a whole process): 0 when all holds.
int mapsLargeFilesOnly(const QString& large, const QString& small, const QString& filled,
                       const QByteArray& bytes) {
    QFile f(large);
    f.open(QIODevice::ReadOnly);
    if (!mapWholeFile(f.handle(), f.size(), large).isNull())
        return 3; // off until switched on
    mapLargeFilesInThisProcess();
    const QByteArray mapped = mapWholeFile(f.handle(), f.size(), large);
    if (mapped.isNull() || mapped != bytes || mapped.constData()[mapped.size()] != '\0')
        return 4;
    QFile s(small);
    QFile p(filled);
    s.open(QIODevice::ReadOnly);
    p.open(QIODevice::ReadOnly);
    if (!mapWholeFile(s.handle(), s.size(), small).isNull() ||
        !mapWholeFile(p.handle(), p.size(), filled).isNull())
        return 5;
    // The record reader takes the mapping and reads the records as from a copy.
    Result<RecordReader> reader = RecordReader::open(large);
    std::vector<FieldView> fields;
    if (!reader.ok() || reader.value.data() != bytes || !reader.value.readFields(2, fields) ||
        fields[1].text() != u"Bilgisayar aksamı ve parçaları"_s)
        return 6;
    return filesCutWhileMapped().isEmpty() ? 0 : 7;
}

int readsZerosWhereAFileWasCut(const QString& path, const QByteArray& bytes) {
    mapLargeFilesInThisProcess();
    Result<RecordReader> reader = RecordReader::open(path);
    if (!reader.ok() || reader.value.data() != bytes)
        return 3;
    // Another program rewrites the file in place: its pages past the new end are gone.
    if (::truncate(QFile::encodeName(path).constData(), 4096) != 0)
        return 4;
    const QByteArray& data = reader.value.data();
    const volatile char last = data.constData()[data.size() - 1];
    if (last != '\0')
        return 5;
    return filesCutWhileMapped() == QStringList{path} ? 0 : 6;
}

} // namespace

TEST(MappedFiles, LargeFilesAreReadThroughTheMappingAndSmallOrPageFilledOnesAsBefore) {
    QTemporaryDir dir;
    const QString large = dir.filePath(u"Btbler.dll"_s);
    const QString small = dir.filePath(u"Kisa.dll"_s);
    const QString filled = dir.filePath(u"Dolu.dll"_s);
    const QByteArray bytes = largeRecords(3 * 1024 * 1024 + 77);
    ASSERT_TRUE(write(large, bytes));
    ASSERT_TRUE(write(small, bytes.left(4000)));
    ASSERT_TRUE(write(filled, bytes.left(2 * 1024 * 1024)));
    EXPECT_EXIT(_exit(mapsLargeFilesOnly(large, small, filled, bytes)), ::testing::ExitedWithCode(0), "");
}

TEST(MappedFiles, AFileCutShortWhileItIsMappedReadsAsZerosAndIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Risk ithalat2026.dll"_s);
    const QByteArray bytes = largeRecords(3 * 1024 * 1024 + 5);
    ASSERT_TRUE(write(path, bytes));
    EXPECT_EXIT(_exit(readsZerosWhereAFileWasCut(path, bytes)), ::testing::ExitedWithCode(0), "");
}
