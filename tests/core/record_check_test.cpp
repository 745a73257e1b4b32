/*
 * Checks RecordCheck, which reads data files under a root as records of a given field count. It
 * keeps a RecordFault, with shown path, line, error number and text, for each file that fails.
 * Stored paths resolve ignoring case, missing files are passed over and a file already read is not
 * read again. Faults name the file as it is on disk, with '/' separators. recordFaultLine renders
 * a fault as one tab-separated line, and checkDataTree runs the functions added with
 * registerRecordFiles.
 */
#include "core/record_check.h"
#include "support/fixture_builder.h"

#include <gtest/gtest.h>

using namespace velora;

namespace {

TEST(RecordCheck, ReadsEachFileWholeAndNamesTheLineOfTheBrokenRecord) {
    test::TempDataRoot root;
    root.writeRaw(QStringLiteral("Dosyalar\\Liste.dll"), "\"a\",\"b\",\"c\"\r\n\"d\",\"e\",\"f\"\r\n");
    root.writeRaw(QStringLiteral("Dosyalar\\Bozuk.dll"),
                  "\"a\",\"b\",\"c\"\r\n\"d\",#2024-13-40#,\"f\"\r\n\"g\",\"h\",\"i\"\r\n");
    root.writeRaw(QStringLiteral("Kısa.dll"), "\"a\",\"b\",\"c\"\r\n\"d\",\"e\"\r\n");
    root.writeRaw(QStringLiteral("Satırlar.dll"), "bir\r\niki, üç\r\n");
    root.writeRaw(QStringLiteral("Dosyalar\\IŞIK.DLL"), "\"a\",\"b\"\r\n");
    struct Case {
        const char* stored;
        int fields;
        bool whole;
        const char* shown;
        int line;
        int number;
    } cases[] = {
        {"Dosyalar\\Liste.dll", 3, true, "", 0, 0},
        {"DOSYALAR\\liste.DLL", 3, false, "", 0, 0}, // the same file: read once
        {"Dosyalar\\Bozuk.dll", 3, false, "Dosyalar/Bozuk.dll", 2, ErrTypeMismatch},
        {"Kısa.dll", 3, false, "Kısa.dll", 2, ErrPastEndOfFile},
        {"Satırlar.dll", 0, true, "", 0, 0},
        {"Yok.dll", 3, false, "", 0, 0}, // missing: not a fault
        // Found in another letter case (Turkish "I" is "ı") and named as it is on disk.
        {"dosyalar\\ışık.dll", 3, false, "Dosyalar/IŞIK.DLL", 1, ErrPastEndOfFile},
    };
    RecordCheck check(root.root());
    size_t faults = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(check.readFile(QString::fromUtf8(c.stored), c.fields), c.whole);
        // Cases that should add no fault must leave the count unchanged, including the repeated
        // file and the missing one.
        if (c.number == 0) {
            EXPECT_EQ(check.faults().size(), faults);
            continue;
        }
        // Each faulty file adds exactly one fault, which is the last in the list.
        ASSERT_EQ(check.faults().size(), ++faults);
        const RecordFault& f = check.faults().back();
        EXPECT_EQ(f.path, QString::fromUtf8(c.shown));
        EXPECT_EQ(f.line, c.line);
        EXPECT_EQ(f.number, c.number);
    }
    // Five files are read: the repeated Liste.dll and the missing Yok.dll add nothing.
    EXPECT_EQ(check.filesRead(), 5);
}

TEST(RecordCheck, FaultLineIsTabSeparatedWithTheTextKeptOnOneLine) {
    // The tab in the path becomes a space, and CR and LF each become a space, so
    // "Type\r\nmismatch" prints as "Type  mismatch" with two spaces.
    const RecordFault fault{QStringLiteral("Dosyalar/A\tB.dll"), 7, 13, QStringLiteral("Type\r\nmismatch")};
    EXPECT_EQ(recordFaultLine(fault), QStringLiteral("Dosyalar/A B.dll\t7\t13\tType  mismatch"));
}

// Counts how many times checkDataTree runs the registered function; the function adds one known
// fault.
int g_calls = 0;
void countingKind(RecordCheck& check) {
    ++g_calls;
    check.fault(QStringLiteral("x.dll"), 3, ErrFileNotFound, QStringLiteral("missing"));
}

// registerRecordFiles appends to a global list, so only its growth by one is checked. One
// checkDataTree call runs the new kind once, and its fault comes last; the line shows
// ErrFileNotFound as 53.
TEST(RecordCheck, RegisteredKindsRunOverTheDataTree) {
    const size_t before = recordFileKinds().size();
    registerRecordFiles("counting", countingKind);
    ASSERT_EQ(recordFileKinds().size(), before + 1);
    EXPECT_STREQ(recordFileKinds().back().name, "counting");
    test::TempDataRoot root;
    const std::vector<RecordFault> faults = checkDataTree(root.root());
    EXPECT_EQ(g_calls, 1);
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(recordFaultLine(faults.back()), QStringLiteral("x.dll\t3\t53\tmissing"));
}

} // namespace
