#include "core/codepage.h"
#include "core/cpu_features.h"
#include "core/folded_search.h"
#include "core/text_rules.h"

#include <gtest/gtest.h>
#include <random>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

TEST(FoldedSearch, ByteTableAgreesWithTextFolding) {
    // For each of the 256 byte values, folding the byte through the table must give the same
    // character as decoding it and folding the text. firstVariants().count is the number of raw
    // spellings of the needle's first character.
    const auto& table = cp1254FoldTable();
    for (int b = 0; b < 256; ++b) {
        const char raw = static_cast<char>(b);
        EXPECT_EQ(QString(cp1254::toUnicode(table[b])),
                  turkishFold(cp1254::decode(std::string_view(&raw, 1))))
            << b;
        // At most two spellings fold together (the vector filter keeps up to eight).
        EXPECT_LE(FoldedNeedle(QString(cp1254::toUnicode(table[b]))).firstVariants().count, 2) << b;
    }
    // The same two checks for the loose table, against looseFold and a Loose needle.
    const auto& loose = cp1254LooseFoldTable();
    for (int b = 0; b < 256; ++b) {
        const char raw = static_cast<char>(b);
        EXPECT_EQ(QString(cp1254::toUnicode(loose[b])), looseFold(cp1254::decode(std::string_view(&raw, 1))))
            << b;
        // "i" gathers the most spellings (i I İ ı î Î): still within the vector filter.
        EXPECT_LE(FoldedNeedle(QString(cp1254::toUnicode(loose[b])), Folding::Loose).firstVariants().count, 8)
            << b;
    }
}

// Loose folding drops the Turkish marks: Ü matches u, Ş matches s, â matches a, ğ matches g and ç
// matches c. A term longer than the text is still not found.
TEST(FoldedSearch, LooseFoldingForgivesMissingTurkishLetters) {
    struct Case {
        QString text, term;
        qsizetype at; // -1: not found
    };
    const Case cases[] = {
        {u"GÜMRÜK MÜŞAVİRİ"_s, u"gumruk musaviri"_s, 0},
        {u"gumruk"_s, u"GÜMRÜK"_s, 0},
        {u"ITHALAT"_s, u"ithalat"_s, 0}, // I and i agree once ı and i do
        {u"Kâğıt"_s, u"kagit"_s, 0},
        {u"çay"_s, u"cay"_s, 0},
        {u"çay"_s, u"çaya"_s, -1},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = cp1254::encode(c.text);
        const size_t at = findFolded(std::string_view(bytes.constData(), bytes.size()),
                                     FoldedNeedle(c.term, Folding::Loose));
        EXPECT_EQ(at == std::string_view::npos ? -1 : qsizetype(at), c.at)
            << c.text.toStdString() << " / " << c.term.toStdString();
    }
}

TEST(FoldedSearch, Cases) {
    struct Case {
        QString text, term;
        qsizetype at; // -1: not found
    };
    const Case cases[] = {
        {u"CANLI HAYVANLAR"_s, u"hayvan"_s, 6},
        {u"Canlı Hayvanlar"_s, u"CANLI"_s, 0},
        {u"İTHALAT REJİMİ"_s, u"ithalat"_s, 0},
        {u"ITHALAT"_s, u"ithalat"_s, -1}, // I folds to ı, not i
        {u"IŞIK"_s, u"ışık"_s, 0},
        {u"Işık"_s, u"IŞIK"_s, 0},
        {u"(Mülga) Tebliğ"_s, u"MÜLGA"_s, 1},
        {u"abc"_s, u""_s, 0},
        {u""_s, u"a"_s, -1},
        {u"ab"_s, u"abc"_s, -1},
        {u"x Ğğ y"_s, u"ğğ"_s, 2},
        {u"€ 100"_s, u"€"_s, 0},
        {u"aЖb"_s, u"Ж"_s, -1}, // not in the code page: never found
    };
    for (const Case& c : cases) {
        const QByteArray bytes = cp1254::encode(c.text);
        const size_t at = findFolded(std::string_view(bytes.constData(), bytes.size()), FoldedNeedle(c.term));
        EXPECT_EQ(at == std::string_view::npos ? -1 : qsizetype(at), c.at)
            << c.text.toStdString() << " / " << c.term.toStdString();
    }
}

TEST(FoldedSearch, AgreesWithFoldedTextSearchOnRandomText) {
    // Long random texts over a small Turkish alphabet exercise the vector path, its tail and
    // near-miss candidates; the reference is the plain folded QString search.
    const QString alphabet = u"aAıIiİîşŞsgğĞ -"_s;
    const QString terms[] = {u"ıi"_s, u"Ağ"_s,     u"şa-"_s,
                             u"i"_s,  u"IİŞ ğa"_s, u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"_s};
    // setFoldedSearchPath is process-wide state. Each pass forces one path and reseeds the
    // generator with 12345, so all three paths see the same texts, starts and terms.
    for (auto path :
         {detail::FoldedSearchPath::Best, detail::FoldedSearchPath::Sse2, detail::FoldedSearchPath::Scalar}) {
        detail::setFoldedSearchPath(path);
        std::mt19937 random(12345);
        for (int round = 0; round < 300; ++round) {
            const int length = static_cast<int>(random() % 200);
            QString text;
            for (int i = 0; i < length; ++i)
                text += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
            const QByteArray bytes = cp1254::encode(text);
            const std::string_view view(bytes.constData(), bytes.size());
            for (const QString& term : terms) {
                for (const Folding folding : {Folding::Turkish, Folding::Loose}) {
                    const FoldedNeedle needle(term, folding);
                    // The start is random below the length, or 0 for an empty text. The QString
                    // index is a valid reference only because every alphabet character encodes to
                    // one byte.
                    const size_t from = length ? random() % length : 0;
                    const auto fold = folding == Folding::Loose ? looseFold : turkishFold;
                    const qsizetype expected = fold(text).indexOf(fold(term), qsizetype(from));
                    const size_t at = findFolded(view, needle, from);
                    ASSERT_EQ(at == std::string_view::npos ? -1 : qsizetype(at), expected)
                        << text.toStdString() << " / " << term.toStdString() << " from " << from;
                }
            }
        }
    }
    // Puts back the Best path so that the tests that follow search the normal way.
    detail::setFoldedSearchPath(detail::FoldedSearchPath::Best);
}

TEST(ExactNeedle, FindsTheBytesAsTheyStandWhicheverScanItTakes) {
    // Codes take the vector scan, needles with letters memmem; both answer as a plain find does.
    const std::string alphabet = "8471.30 \"\r\nIıiİaA,";
    // Some needles hold only digits and punctuation and others hold letters, so both scans named
    // in the comment above are reached.
    const std::string needles[] = {"8471", "8471.30", "84.71", "\"8471", "0", " .", "Iı", "aA", "İ"};
    std::mt19937 random(77);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = static_cast<int>(random() % 300); i > 0; --i)
            text += alphabet[random() % alphabet.size()];
        // The text is built as UTF-8 and re-encoded to code page 1254, so ı and İ become one byte
        // each and offsets in the view are 1254 byte offsets.
        const QByteArray bytes = cp1254::encode(QString::fromUtf8(text));
        const std::string_view view(bytes.constData(), static_cast<size_t>(bytes.size()));
        for (const std::string& n : needles) {
            const QByteArray encoded = cp1254::encode(QString::fromUtf8(n));
            const ExactNeedle needle(encoded.toStdString());
            // Needle and start are drawn per needle, and any start below the text size is compared
            // against std::string_view::find from the same start.
            const size_t from = view.empty() ? 0 : random() % view.size();
            ASSERT_EQ(needle.find(view, from),
                      view.find(std::string_view(encoded.constData(), encoded.size()), from))
                << text << " / " << n << " from " << from;
        }
    }
    // An empty needle finds nothing, where string_view::find with an empty needle would return 0.
    EXPECT_EQ(ExactNeedle(std::string()).find("abc"), std::string_view::npos);
}

// The vector paths are chosen by our own processor check: it must answer as the compiler's does.
TEST(FoldedSearch, TheProcessorCheckAgreesWithTheCompilers) {
#if defined(__x86_64__)
    // On x86-64, cpuHasAvx2 must match __builtin_cpu_supports("avx2"); on other targets it must
    // report false.
    EXPECT_EQ(cpuHasAvx2(), static_cast<bool>(__builtin_cpu_supports("avx2")));
#else
    EXPECT_FALSE(cpuHasAvx2());
#endif
}
