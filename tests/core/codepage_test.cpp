#include "core/codepage.h"

#include <gtest/gtest.h>

using namespace velora;

TEST(Codepage, EveryByteRoundTrips) {
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);
    const QString text = cp1254::decode(std::string_view(all.constData(), all.size()));
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b], cp1254::toUnicode(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(cp1254::encode(text), all);
}

TEST(Codepage, TurkishAndSpecialLetters) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    const Case cases[] = {
        {0xD0, u'Ğ'}, {0xF0, u'ğ'}, {0xDD, u'İ'}, {0xFD, u'ı'},   {0xDE, u'Ş'},   {0xFE, u'ş'},
        {0xC7, u'Ç'}, {0xE7, u'ç'}, {0xD6, u'Ö'}, {0xF6, u'ö'},   {0xDC, u'Ü'},   {0xFC, u'ü'},
        {0x80, u'€'}, {0x93, u'“'}, {0x96, u'–'}, {0x81, 0x0081}, {0x9E, 0x009E}, {0x41, u'A'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp1254::toUnicode(c.byte).unicode(), c.unicode) << int(c.byte);
        EXPECT_EQ(cp1254::encode(QString(QChar(c.unicode))), QByteArray(1, static_cast<char>(c.byte)));
    }
}

TEST(Codepage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // Latin-1 letters replaced by Turkish ones, a Cyrillic letter, an emoji (one "?" for a pair).
    EXPECT_EQ(cp1254::encode(u"ÐÝÞðýþ"), QByteArray("??????"));
    EXPECT_EQ(cp1254::encode(u"aЖb😀c"), QByteArray("a?b?c"));
}

TEST(Codepage, DecodeIntoAppends) {
    QString out = QStringLiteral("x");
    cp1254::decodeInto("\xDD\xFEte", out);
    EXPECT_EQ(out, u"xİşte");
}

// Long runs are decoded in blocks: every length and every place of a letter above 0x7F must give
// what decoding byte by byte gives.
TEST(Codepage, BlockDecodingMatchesByteByByteAtEveryLengthAndPlace) {
    for (int length = 0; length <= 48; ++length) {
        for (int place = -1; place < length; ++place) {
            QByteArray bytes(length, 'a');
            for (int i = 0; i < length; ++i)
                bytes[i] = char('a' + i % 26);
            // A Turkish letter at the place, and from there on every other byte above 0x7F in
            // turn (several in a block, each code page row).
            for (int i = place; place >= 0 && i < length; i += 2)
                bytes[i] = char(0x80 + (i * 37 + length) % 128);
            if (place >= 0)
                bytes[place] = char(0xFD); // ı
            QString expected;
            for (const char b : bytes)
                expected += cp1254::toUnicode(static_cast<unsigned char>(b));
            QString out = QStringLiteral(">");
            cp1254::decodeInto(std::string_view(bytes.constData(), size_t(bytes.size())), out);
            ASSERT_EQ(out, QStringLiteral(">") + expected) << length << " " << place;
        }
    }
}
