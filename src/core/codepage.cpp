#include "core/codepage.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velora::cp1254 {
namespace {

// 0x80-0x9F differ from Latin-1; bytes the code page leaves undefined map to the C1 control of
// the same value so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh80{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::array<short, 256> fromLatin1{}; // U+0000..U+00FF → byte, -1 when not in the code page

    constexpr Tables() {
        for (int b = 0; b < 256; ++b)
            toUnicode[b] = static_cast<char16_t>(b);
        for (int b = 0x80; b < 0xA0; ++b)
            toUnicode[b] = kHigh80[b - 0x80];
        toUnicode[0xD0] = 0x011E; // Ğ
        toUnicode[0xDD] = 0x0130; // İ
        toUnicode[0xDE] = 0x015E; // Ş
        toUnicode[0xF0] = 0x011F; // ğ
        toUnicode[0xFD] = 0x0131; // ı
        toUnicode[0xFE] = 0x015F; // ş
        fromLatin1.fill(-1);
        for (int b = 0; b < 256; ++b)
            if (toUnicode[b] < 0x100)
                fromLatin1[toUnicode[b]] = static_cast<short>(b);
    }
};

// Built at compile time: the decoder's hot loop reads it without a first-use check.
constexpr Tables kTables;

#if defined(__SSE2__)
// Widens the bytes of `block` (the low `count` of them, 8 or 16) to UTF-16 at dst, then puts the
// code page's letter in place of each byte above 0x7F (bytes below are the same in Unicode).
inline void widenBlock(__m128i block, int count, const unsigned char* src, char16_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_unpacklo_epi8(block, zero));
    if (count == 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 8), _mm_unpackhi_epi8(block, zero));
    unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block)) & ((1u << count) - 1);
    for (; high != 0; high &= high - 1) {
        const int k = __builtin_ctz(high);
        dst[k] = kTables.toUnicode[src[k]];
    }
}
#endif

int encodeChar(char16_t c) {
    const Tables& t = kTables;
    if (c < 0x100)
        return t.fromLatin1[c];
    for (int b = 0x80; b < 0x100; ++b)
        if (t.toUnicode[b] == c)
            return b;
    return -1;
}

} // namespace

QChar toUnicode(unsigned char byte) {
    return QChar(kTables.toUnicode[byte]);
}

void decodeInto(std::string_view bytes, QString& out) {
    const qsizetype old = out.size();
    out.resize(old + static_cast<qsizetype>(bytes.size()));
    char16_t* dst = reinterpret_cast<char16_t*>(out.data()) + old;
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
#if defined(__SSE2__)
    // Most text is ASCII, which the code page leaves as it is: widen 16 (then 8) bytes at a time
    // and look up only the bytes above 0x7F. Loads never reach past the field.
    for (; i + 16 <= n; i += 16)
        widenBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), 16, src + i, dst + i);
    if (i + 8 <= n) {
        widenBlock(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + i)), 8, src + i, dst + i);
        i += 8;
    }
#endif
    for (; i < n; ++i)
        dst[i] = kTables.toUnicode[src[i]];
}

QString decode(std::string_view bytes) {
    QString out;
    decodeInto(bytes, out);
    return out;
}

QByteArray encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    const Tables& t = kTables;
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A character outside the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        int b = c < 0x100 ? t.fromLatin1[c] : encodeChar(c);
        dst[n++] = static_cast<char>(b < 0 ? '?' : b);
    }
    out.truncate(n);
    return out;
}

} // namespace velora::cp1254
