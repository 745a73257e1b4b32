#include "core/paths.h"
#include "core/record_file.h"
#include "sample_data.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

// The program's first-start window writes the tree with the generator's own parts, linked in.
TEST(SampleTree, LinkedWriterGivesATreeTheProgramRecognises) {
    QTemporaryDir home;
    sample::SampleTree tree;
    tree.root = home.path() + u"/Velora/Gümrük Mevzuatı/"_s;
    ASSERT_FALSE(looksLikeDataTree(tree.root));
    ASSERT_TRUE(QDir().mkpath(tree.root));
    sample::writeSampleTree(tree);
    EXPECT_TRUE(tree.errors.isEmpty()) << tree.errors.join(u'\n').toStdString();
    EXPECT_GT(tree.filesWritten, 10);
    EXPECT_TRUE(looksLikeDataTree(tree.root));
    auto installed = readRecords(tree.root + u"Guncelleme/Guncel.dll"_s, 2);
    ASSERT_TRUE(installed.ok());
    ASSERT_FALSE(installed.value.empty());
    // Every part is linked in: each writes something below the root.
    EXPECT_GE(sample::parts().size(), 3u);
    // Nothing beside the tree: the offline page comes with the programs.
    EXPECT_EQ(
        QDir(home.path() + u"/Velora"_s).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{u"Gümrük Mevzuatı"_s});
}
