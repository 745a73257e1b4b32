// The sample tree's favourites: readable, pointing at documents that exist, with the cases the
// favourites view shows (a repealed favourite, one added at midnight, several sources).
#include "collections/favourites.h"
#include "core/paths.h"
#include "support/built_programs.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace velora {
namespace {

TEST(SampleFavourites, ReadableAndEveryDocumentExists) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Gümrük Mevzuatı/");
    for (int run = 0; run < 2; ++run) { // a second run rewrites the same file
        ASSERT_EQ(
            velora::test::runBuiltProgram(QStringLiteral("velora-sample-data"), {root}, 120000).exitCode, 0);
    }
    const Result<std::vector<Favourite>> read = readFavourites(root);
    ASSERT_TRUE(read.ok()) << read.failure->description.toStdString();
    ASSERT_EQ(read.value.size(), 5u);
    for (const Favourite& f : read.value)
        EXPECT_TRUE(fileExists(root, f.path)) << f.path.toStdString();
    EXPECT_EQ(std::count_if(read.value.begin(), read.value.end(), isRepealedFavourite), 1);
    EXPECT_TRUE(std::any_of(read.value.begin(), read.value.end(),
                            [](const Favourite& f) { return f.added.time() == QTime(0, 0); }));
    EXPECT_GE(distinctSources(read.value).size(), 4);
}

} // namespace
} // namespace velora
