#include "support/fixture_builder.h"
#include "update/updater_steps.h"

#include <gtest/gtest.h>

using namespace velora;

namespace {

TEST(UpdaterSteps, AutoModeIsExactlyTheWholeCommandLine) {
    EXPECT_TRUE(isAutoCommandLine({QStringLiteral("/auto")}));
    const QStringList others[] = {{},
                                  {QStringLiteral("/AUTO")},
                                  {QStringLiteral("/auto"), QStringLiteral("x")},
                                  {QStringLiteral(" /auto")}};
    for (const QStringList& args : others)
        EXPECT_FALSE(isAutoCommandLine(args)) << args.join(u'|').toStdString();
}

TEST(UpdaterSteps, LeadingNumber) {
    const std::pair<const char*, qint64> cases[] = {
        {"25", 25}, {" 25", 25}, {"25 ", 25}, {"7x", 7}, {"x7", 0}, {"", 0}, {"0", 0}, {"-3", -3}, {"+4", 4},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(text)), value) << text;
}

TEST(UpdaterSteps, InstalledUpdateRecord) {
    test::TempDataRoot root;
    ASSERT_TRUE(root.isValid());
    EXPECT_FALSE(readInstalledUpdateField(root.root()).ok()); // missing

    root.writeRaw(QStringLiteral("Guncel.dll"), "\"25\",\"12.03.2019\"\r\n\"24\",\"01.01.2019\"\r\n");
    EXPECT_EQ(readInstalledUpdateField(root.root()).value, QStringLiteral("25"));

    root.writeRaw(QStringLiteral("Guncel.dll"), " 26 ,12.03.2019\r\n");
    EXPECT_EQ(readInstalledUpdateField(root.root()).value, QStringLiteral("26"));

    root.writeRaw(QStringLiteral("Guncel.dll"), "");
    EXPECT_FALSE(readInstalledUpdateField(root.root()).ok());
}

TEST(UpdaterSteps, InstalledUpdateRecordNameIgnoresCase) {
    test::TempDataRoot root;
    root.writeRaw(QStringLiteral("GUNCEL.DLL"), "\"31\",\"12.03.2019\"\r\n");
    EXPECT_EQ(readInstalledUpdateField(root.root()).value, QStringLiteral("31"));
}

TEST(UpdaterSteps, NewestUpdateFromStatusAnswer) {
    auto answer = [](const char* text, bool ok = true, int status = 200) {
        HttpText t;
        t.ok = ok;
        t.status = status;
        t.text = QString::fromLatin1(text);
        return t;
    };
    struct Case {
        const char* name;
        HttpText answer;
        std::optional<QString> expected;
    } cases[] = {
        {"plain", answer("1-26"), QStringLiteral("26")},
        {"line end", answer("1-26\r\n"), QStringLiteral("26")},
        {"blanks", answer("  1- 28 "), QStringLiteral("28")},
        {"more parts", answer("1-26-x"), QStringLiteral("26")},
        {"no dash", answer("126"), std::nullopt},
        {"no information", answer("0-26"), std::nullopt},
        {"empty", answer(""), std::nullopt},
        {"error page", answer("1-26", true, 500), std::nullopt},
        {"no answer", answer("", false, 0), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newestUpdateFromStatus(c.answer), c.expected) << c.name;
}

TEST(UpdaterSteps, Addresses) {
    EXPECT_EQ(updateStatusUrl(QUrl(QStringLiteral("https://www.velora.example/"))).toString(),
              QStringLiteral("https://www.velora.example/lisans_v2/con_test.php"));
    EXPECT_EQ(updateStatusUrl(QUrl(QStringLiteral("http://127.0.0.1:8080"))).toString(),
              QStringLiteral("http://127.0.0.1:8080/lisans_v2/con_test.php"));
    EXPECT_EQ(updateProgramUrl(QUrl(QStringLiteral("https://guncelleme.velora.example")), 26).toString(),
              QStringLiteral("https://guncelleme.velora.example/Data26.exe"));
    EXPECT_EQ(updateProgramUrl(QUrl(QStringLiteral("http://127.0.0.1:9/updates/")), 7).toString(),
              QStringLiteral("http://127.0.0.1:9/updates/Data7.exe"));
    EXPECT_EQ(updateSignatureUrl(QUrl(QStringLiteral("https://h.example")), 26).toString(),
              QStringLiteral("https://h.example/Data26.exe.sig"));
}

} // namespace
