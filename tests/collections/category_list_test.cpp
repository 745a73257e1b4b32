/*
 * Checks readCategoryList against small files written under a temporary data root. Records are
 * split into current and repealed lists. A missing file fails with ErrFileNotFound and an empty
 * result. A record cut short fails with ErrPastEndOfFile but keeps the complete records read
 * before it. The file name is matched regardless of case. Each test builds its own TempDataRoot,
 * so no state is shared between tests.
 */
#include "collections/category_list.h"
#include "support/fixture_builder.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

using test::TempDataRoot;

// Collects only the title of each entry, in order, so whole lists can be compared at once; an
// empty vector gives an empty list.
QStringList titles(const std::vector<CategoryListEntry>& entries) {
    QStringList out;
    for (const auto& e : entries)
        out << e.title;
    return out;
}

// Records are counted by fields, not by lines: every three fields close a record. So the record
// whose third field sits alone on the next line is still one record, and the six-field line yields
// two records.
TEST(CategoryList, ReadsThreeFieldsPerRecordAndSetsRepealedAside) {
    TempDataRoot root;
    // The second record spans two lines, the third and fourth share one: records are field counts.
    root.writeText(
        QStringLiteral("İthalat.dll"),
        QStringLiteral(
            "\"İthalat Rejimi Kararı\",\"Dosyalar\\ithalat.doc\",\"karar 2024\"\r\n"
            "\"(MÜLGA) Eski Karar\",\"Dosyalar\\eski.doc\"\r\n\"\"\r\n"
            "\"Gözetim Tebliği\",\"Dosyalar\\gozetim.xls\",\"\",\"Mülga Tebliğ\",\"m.doc\",\"x\"\r\n"));
    const Result<CategoryList> read = readCategoryList(root.root(), QStringLiteral("İthalat.dll"));
    ASSERT_TRUE(read.ok()) << read.failure->description.toStdString();
    // The titles carrying the MÜLGA or Mülga word are expected in repealed, and all others in
    // current, each list keeping file order.
    EXPECT_EQ(titles(read.value.current),
              (QStringList{QStringLiteral("İthalat Rejimi Kararı"), QStringLiteral("Gözetim Tebliği")}));
    EXPECT_EQ(titles(read.value.repealed),
              (QStringList{QStringLiteral("(MÜLGA) Eski Karar"), QStringLiteral("Mülga Tebliğ")}));
    // The path and text fields come back verbatim, backslashes included.
    EXPECT_EQ(read.value.current[0].path, QStringLiteral("Dosyalar\\ithalat.doc"));
    EXPECT_EQ(read.value.current[0].text, QStringLiteral("karar 2024"));
    EXPECT_EQ(read.value.repealed[0].path, QStringLiteral("Dosyalar\\eski.doc"));
}

TEST(CategoryList, MissingFileFailsWith53) {
    TempDataRoot root;
    // No Kacak.dll is written, so the read must fail and leave value.current empty rather than
    // partly filled.
    const Result<CategoryList> read = readCategoryList(root.root(), QStringLiteral("Kacak.dll"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure->number, ErrFileNotFound);
    EXPECT_TRUE(read.value.current.empty());
}

TEST(CategoryList, IncompleteLastRecordKeepsTheCompleteOnes) {
    TempDataRoot root;
    // The third record ends after two of its three fields, yet the two complete records before it
    // are still sorted into current and repealed.
    root.writeText(QStringLiteral("tasfiye.dll"), QStringLiteral("\"Birinci\",\"a.doc\",\"\"\r\n"
                                                                 "\"Mülga İkinci\",\"b.doc\",\"\"\r\n"
                                                                 "\"Üçüncü\",\"c.doc\"\r\n"));
    const Result<CategoryList> read = readCategoryList(root.root(), QStringLiteral("tasfiye.dll"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.failure->number, ErrPastEndOfFile);
    EXPECT_EQ(read.failure->file, QStringLiteral("tasfiye.dll"));
    EXPECT_EQ(titles(read.value.current), QStringList{QStringLiteral("Birinci")});
    EXPECT_EQ(titles(read.value.repealed), QStringList{QStringLiteral("Mülga İkinci")});
}

TEST(CategoryList, FileNameMatchedIgnoringCase) {
    TempDataRoot root;
    // The file is stored as TARIFE.DLL and asked for as Tarife.dll, so the lookup must ignore case
    // even on a case-sensitive file system.
    root.writeRecords(QStringLiteral("TARIFE.DLL"),
                      {{QStringLiteral("Tarife"), QStringLiteral("t.doc"), {}}});
    const Result<CategoryList> read = readCategoryList(root.root(), QStringLiteral("Tarife.dll"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(titles(read.value.current), QStringList{QStringLiteral("Tarife")});
}

} // namespace
} // namespace velora
