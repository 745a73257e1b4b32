#include "core/record_lines.h"

#include "core/cpu_features.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velora {
namespace {

// One bit per byte of a 64-byte block for each byte that shapes a record.
struct Masks {
    uint64_t quote = 0, comma = 0, cr = 0, lf = 0, hash = 0;
};

#if defined(__x86_64__)
__attribute__((target("avx2"))) inline Masks masksAvx2(const unsigned char* p) {
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    uint64_t bits[5];
    const char wanted[5] = {'"', ',', '\r', '\n', '#'};
    for (int i = 0; i < 5; ++i) {
        const __m256i c = _mm256_set1_epi8(wanted[i]);
        const auto low = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c)));
        const auto high = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)));
        bits[i] = static_cast<uint64_t>(low) | static_cast<uint64_t>(high) << 32;
    }
    return {bits[0], bits[1], bits[2], bits[3], bits[4]};
}

std::atomic<bool> g_avx2Allowed{true};

bool haveAvx2() {
    return cpuHasAvx2() && g_avx2Allowed.load(std::memory_order_relaxed);
}
#endif

inline Masks masksPortable(const unsigned char* p) {
    Masks m;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n'), hash = _mm_set1_epi8('#');
    for (int part = 0; part < 4; ++part) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * part));
        const auto bits = [&b](__m128i c) {
            return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, c))));
        };
        const int shift = 16 * part;
        m.quote |= bits(quote) << shift;
        m.comma |= bits(comma) << shift;
        m.cr |= bits(cr) << shift;
        m.lf |= bits(lf) << shift;
        m.hash |= bits(hash) << shift;
    }
#else
    for (int i = 0; i < 64; ++i) {
        const uint64_t bit = uint64_t{1} << i;
        switch (p[i]) {
        case '"':
            m.quote |= bit;
            break;
        case ',':
            m.comma |= bit;
            break;
        case '\r':
            m.cr |= bit;
            break;
        case '\n':
            m.lf |= bit;
            break;
        case '#':
            m.hash |= bit;
            break;
        default:
            break;
        }
    }
#endif
    return m;
}

// Bit i set when an odd number of bits 0..i are set: with quote bits, the bytes from an opening
// quote up to (not including) its closing quote.
inline uint64_t prefixXor(uint64_t x) {
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
}

// The test itself, built once per way of finding the bytes (inlined into each, so the masks
// stay in registers).
template <Masks (*masksOf)(const unsigned char*)>
[[gnu::always_inline]] inline bool scanLines(std::string_view content, int fieldCount) {
    const auto* data = reinterpret_cast<const unsigned char*>(content.data());
    const size_t n = content.size();
    const int commasPerLine = fieldCount - 1;
    uint64_t inQuotes = 0;   // the block before ended inside quotes (all ones) or not
    uint64_t fieldStart = 1; // the byte before the block ends a field (a comma, a line end, the start)
    bool closeAtEnd = false; // the block before ended with a closing quote
    bool crAtEnd = false;    // the block before ended with a CR
    int commas = 0;          // commas outside quotes on the current line so far
    unsigned char tail[64];
    for (size_t at = 0; at < n; at += 64) {
        const size_t length = n - at < 64 ? n - at : 64;
        const unsigned char* block = data + at;
        if (length < 64) {
            std::memset(tail, 0, sizeof tail);
            std::memcpy(tail, block, length);
            block = tail;
        }
        const Masks m = masksOf(block);
        const uint64_t valid = length == 64 ? ~uint64_t{0} : (uint64_t{1} << length) - 1;
        const uint64_t inside = prefixXor(m.quote) ^ inQuotes; // opening quote .. before closing quote
        const uint64_t opening = m.quote & inside;
        const uint64_t closing = m.quote & ~inside;
        const uint64_t lineEnd = m.cr | m.lf;
        const uint64_t ends = m.comma | lineEnd; // what may follow a closing quote
        // A line break or a "#" date field outside quotes, a quote not at a field's start or not
        // followed by the field's end, a lone CR: the lines are not plain records.
        if (lineEnd & inside)
            return false;
        if (m.hash & ~inside)
            return false;
        const uint64_t starts = ((m.comma | m.lf) << 1) | fieldStart;
        if (opening & ~starts)
            return false;
        if (closeAtEnd && !(ends & 1))
            return false;
        if (crAtEnd && !(m.lf & 1))
            return false;
        const uint64_t lastByte = uint64_t{1} << (length - 1);
        const uint64_t followed = (ends >> 1) | (length < 64 ? lastByte : 0);
        if (closing & ~followed & ~lastByte)
            return false;
        const uint64_t crFollowed = (m.lf >> 1) | (length < 64 ? lastByte : 0);
        if (m.cr & ~crFollowed & ~lastByte)
            return false;
        closeAtEnd = length == 64 && (closing >> 63);
        crAtEnd = length == 64 && (m.cr >> 63);
        // Each line holds exactly the record's commas: the commas outside quotes and the line
        // ends, in their order.
        const uint64_t lfs = m.lf & valid;
        for (uint64_t marks = (m.comma & ~inside & valid) | lfs; marks; marks &= marks - 1) {
            if (!(lfs >> __builtin_ctzll(marks) & 1)) {
                ++commas;
            } else if (commas != commasPerLine) {
                return false;
            } else {
                commas = 0;
            }
        }
        inQuotes = (inside >> 63) ? ~uint64_t{0} : 0;
        fieldStart = ((m.comma | m.lf) >> 63) & 1;
    }
    // The content ends inside quotes (the reader reports that), or its last line is short.
    if (inQuotes)
        return false;
    return n == 0 || commas == commasPerLine;
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) bool scanLinesAvx2(std::string_view content, int fieldCount) {
    return scanLines<masksAvx2>(content, fieldCount);
}
#endif

bool scanLinesPortable(std::string_view content, int fieldCount) {
    return scanLines<masksPortable>(content, fieldCount);
}

} // namespace

void detail::setRecordLinesAvx2(bool allowed) {
#if defined(__x86_64__)
    g_avx2Allowed = allowed;
#else
    (void)allowed;
#endif
}

bool linesAreRecords(std::string_view content, int fieldCount) {
    if (fieldCount < 1)
        return false;
#if defined(__x86_64__)
    if (haveAvx2())
        return scanLinesAvx2(content, fieldCount);
#endif
    return scanLinesPortable(content, fieldCount);
}

} // namespace velora
