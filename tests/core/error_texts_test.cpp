// Every failure a reader reports reads in Turkish, from one table.
#include "core/error_texts.h"
#include "core/errors.h"
#include "core/record_file.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

// errorDescription maps each error number to one fixed Turkish text; a number outside the table,
// such as 999 here, gives a generic text with the number in parentheses.
TEST(ErrorTexts, EachNumberHasOneTurkishText) {
    const struct {
        int number;
        QString text;
    } cases[] = {
        {ErrTypeMismatch, u"Değer okunamadı (tür uyuşmazlığı)"_s},
        {ErrFileNotFound, u"Dosya bulunamadı"_s},
        {ErrPastEndOfFile, u"Kayıt tamamlanmadan dosyanın sonuna gelindi"_s},
        {ErrFileAccess, u"Dosyaya erişilemedi"_s},
        {ErrNoApplication, u"İlişkili uygulama bulunamadı"_s},
        {999, u"Beklenmeyen hata (999)"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorDescription(c.number), c.text) << c.number;
}

// The first case cuts the second record short; the second has a date with month 13. Each reader
// must fail with the table's number and the table's text, with no English word "file" mixed into
// the text.
TEST(ErrorTexts, ReaderFailuresUseTheTable) {
    const struct {
        const char* name;
        QByteArray bytes;
        int number;
    } cases[] = {
        {"cut record", QByteArray("\"1\",\"a\"\r\n\"2\"\r\n"), ErrPastEndOfFile},
        {"unreadable date", QByteArray("#2026-13-45#\r\n"), ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        RecordReader reader(c.bytes, u"x.dll"_s);
        std::vector<FieldView> fields;
        // Empty body: the loop only drains the reader until readFields returns false, either at
        // the end or at the failure.
        while (reader.readFields(2, fields)) {
        }
        EXPECT_EQ(reader.failure().number, c.number) << c.name;
        EXPECT_EQ(reader.failure().description, errorDescription(c.number)) << c.name;
        EXPECT_FALSE(reader.failure().description.contains(u"file"_s)) << c.name;
    }
    // open fails on a missing path with the file-not-found text from the same table.
    const Result<RecordReader> missing = RecordReader::open(u"/nonexistent-velora/yok.dll"_s);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure->description, u"Dosya bulunamadı"_s);
}
