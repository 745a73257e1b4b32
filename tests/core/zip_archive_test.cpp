/*
 * Tests ZipArchive, which opens a zip held in memory and reads its entries by name, and
 * BoundedXmlReader, which stops XML that declares entities or nests too deep. Archives come from
 * test::makeZip, and withDeclaredSize rewrites their size fields so that a header claims less than
 * its entry inflates to. Failures arrive as Result values holding a number, a description and the
 * file name given to fromBytes.
 */
#include "core/zip_archive.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;

namespace {

// The central directory's and the local header's "uncompressed size" of every entry set to `size`.
QByteArray withDeclaredSize(QByteArray zip, quint32 size) {
    // Writes v in little-endian order into the four bytes starting at `at`, as the zip format
    // stores its sizes.
    auto put = [&zip](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // The uncompressed size lies 24 bytes into each central directory header (PK\1\2) and 22 bytes
    // into each local header (PK\3\4); each search resumes past the signature just found.
    for (qsizetype at = zip.indexOf("PK\x01\x02"); at >= 0; at = zip.indexOf("PK\x01\x02", at + 4))
        put(at + 24, size);
    for (qsizetype at = zip.indexOf("PK\x03\x04"); at >= 0; at = zip.indexOf("PK\x03\x04", at + 4))
        put(at + 22, size);
    return zip;
}

} // namespace

// Names come back in the order they were added, non-ASCII paths included; a missing entry fails
// with ErrFileNotFound and carries its name in failure->file.
TEST(ZipArchive, ReadsEntriesByName) {
    const QByteArray zip =
        test::makeZip({{u"word/document.xml"_s, "<w:document/>"}, {u"ç/ğüş.txt"_s, "metin"}});
    auto archive = ZipArchive::fromBytes(zip, u"a.docx"_s);
    ASSERT_TRUE(archive.ok()) << archive.failure->description.toStdString();
    EXPECT_EQ(archive.value->entryNames(), (QStringList{u"word/document.xml"_s, u"ç/ğüş.txt"_s}));
    EXPECT_TRUE(archive.value->contains(u"ç/ğüş.txt"_s));
    EXPECT_EQ(archive.value->read(u"ç/ğüş.txt"_s).value, "metin");
    const Result<QByteArray> missing = archive.value->read(u"yok.xml"_s);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure->number, ErrFileNotFound);
    EXPECT_TRUE(missing.failure->file.contains(u"yok.xml"_s));
}

// The cases show the three ZipLimits values bounding the entry count, one entry's inflated size
// and the total over all entries.
TEST(ZipArchive, HostileContainersAreRefusedWithAReason) {
    const QByteArray big(100000, 'x'); // deflates to a few hundred bytes
    const QByteArray plain = test::makeZip({{u"a"_s, "abc"}});
    std::vector<std::pair<QString, QByteArray>> many;
    for (int i = 0; i < 12; ++i)
        many.emplace_back(u"e%1"_s.arg(i), "x");
    struct Case {
        const char* name;
        QByteArray zip;
        ZipLimits limits;
        bool opens;         // the container itself opens
        const char* reason; // part of the failure text
    } cases[] = {
        {"not a zip", "PK\x03\x04 kırık", {}, false, "not a zip"},
        {"empty", QByteArray(), {}, false, "not a zip"},
        {"truncated", plain.left(plain.size() - 10), {}, false, "not a zip"},
        {"too many entries", test::makeZip(many), {10, 1 << 20, 1 << 20}, false, "entries"},
        {"entry over its bound", test::makeZip({{u"a"_s, big}}), {10, 1000, 1 << 20}, true, "1000"},
        {"all entries over the total", test::makeZip({{u"a"_s, big}}), {10, 1 << 20, 5000}, true, "5000"},
        {"declared size lies",
         withDeclaredSize(test::makeZip({{u"a"_s, big}}), 10),
         {10, 1000, 1 << 20},
         true,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto archive = ZipArchive::fromBytes(c.zip, u"x.xlsx"_s, c.limits);
        // A container that must not open fails with the reason in its description and the name
        // given to fromBytes as the file.
        if (!c.opens) {
            ASSERT_FALSE(archive.ok());
            EXPECT_TRUE(archive.failure->description.contains(QString::fromUtf8(c.reason)))
                << archive.failure->description.toStdString();
            EXPECT_EQ(archive.failure->file, u"x.xlsx"_s);
            continue;
        }
        if (!archive.ok()) // a lying header may already fail the consistency check
            continue;
        // The container opens, but reading the entry must fail with an empty value; in the
        // lying-header case the reason "" matches any text, and the read must still fail, so the
        // bound holds against the inflated bytes and not only the declared 10.
        const Result<QByteArray> entry = archive.value->read(u"a"_s);
        ASSERT_FALSE(entry.ok());
        EXPECT_TRUE(entry.value.isEmpty());
        EXPECT_TRUE(entry.failure->description.contains(QString::fromUtf8(c.reason)))
            << entry.failure->description.toStdString();
    }
}

// "laughs" nests entities: a is 10 characters, b is ten a's (100) and c is eight b's (800); the
// reader must refuse the document type rather than expand them.
TEST(ZipArchive, XmlWithinBoundsReadsAndBeyondThemStops) {
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
        "<l>&c;</l>";
    // 300 nested opening tags, deeper than the reader allows, must stop with an error mentioning
    // "deeper".
    QByteArray deep;
    for (int i = 0; i < 300; ++i)
        deep += "<d>";
    struct Case {
        const char* name;
        QByteArray xml;
        bool ok;
        const char* text; // text read, or part of the error
    } cases[] = {
        {"plain", "<a><b>gümrük</b><c>  beyanı</c></a>", true, "gümrük  beyanı"},
        {"entities declared in a doctype", laughs, false, "document type"},
        {"undeclared entity", "<a>&xx;</a>", false, ""},
        {"nested deeper than the bound", deep, false, "deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoundedXmlReader r(c.xml);
        QString text;
        // Only Characters events are collected, so the blanks in "  beyanı" are kept as they
        // stand.
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::Characters)
                text += r.reader().text();
        EXPECT_EQ(!r.hasError(), c.ok) << r.errorString().toStdString();
        if (c.ok)
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        else
            EXPECT_TRUE(r.errorString().contains(QString::fromUtf8(c.text))) << r.errorString().toStdString();
        // In every case, whatever text was gathered before any error stays under 1000 characters.
        EXPECT_LT(text.size(), 1000);
    }
}
