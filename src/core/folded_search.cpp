/*
 * Finds a search term in Windows-1254 bytes while ignoring the differences a folding rule removes.
 * ByteFold derives a 256-entry table that maps each byte to its folded byte. FoldedNeedle folds
 * and encodes the term once, and records which raw bytes fold to its first and to its last byte.
 * findFolded then picks a scalar, SSE2 or AVX2 scan; the vector scans only prefilter positions by
 * those variant bytes and confirm each candidate through the table. ExactNeedle takes the vector
 * path for ASCII terms that no fold touches, and uses memmem otherwise.
 */
#include "core/folded_search.h"

#include "core/codepage.h"
#include "core/cpu_features.h"
#include "core/text_rules.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__SSE2__)
#include <immintrin.h>
#define VELORA_HAVE_X86 1
#endif

namespace velora {
namespace {

struct ByteFold {
    std::array<unsigned char, 256> table{};
    explicit ByteFold(Folding folding) {
        // Derived from the one folding rule, so byte scans and text comparisons always agree.
        for (int b = 0; b < 256; ++b) {
            const char raw = static_cast<char>(b);
            const QString text = cp1254::decode(std::string_view(&raw, 1));
            const QString folded = folding == Folding::Loose ? looseFold(text) : turkishFold(text);
            const QByteArray back = cp1254::encode(folded);
            // A byte maps to itself unless its fold encodes back to exactly one byte that decodes
            // to the folded character; this covers folds that grow the text or leave the code
            // page.
            table[b] = back.size() == 1 && cp1254::toUnicode(static_cast<unsigned char>(back[0])) == folded[0]
                           ? static_cast<unsigned char>(back[0])
                           : static_cast<unsigned char>(b);
        }
    }
};

// Collects every byte whose fold equals folded. count keeps growing past the kept slots, so
// callers can tell that the list was cut.
FoldedNeedle::Variants variantsOf(unsigned char folded, const std::array<unsigned char, 256>& table) {
    FoldedNeedle::Variants v;
    for (int b = 0; b < 256; ++b) {
        if (table[b] == folded) {
            if (v.count < static_cast<int>(v.bytes.size()))
                v.bytes[v.count] = static_cast<unsigned char>(b);
            ++v.count; // more than kept: the vector filter is not used
        }
    }
    return v;
}

inline bool equalFolded(const unsigned char* hay, const unsigned char* needle, size_t k,
                        const std::array<unsigned char, 256>& table) {
    // needle already holds folded bytes, so only the text side is looked up.
    for (size_t i = 0; i < k; ++i)
        if (table[hay[i]] != needle[i])
            return false;
    return true;
}

size_t findScalar(const unsigned char* h, size_t n, size_t from, const FoldedNeedle& needle,
                  const std::array<unsigned char, 256>& table) {
    const auto* nd = reinterpret_cast<const unsigned char*>(needle.bytes().data());
    const size_t k = needle.bytes().size();
    const unsigned char first = nd[0];
    // Example: with n=10 and k=3 the start positions 0 to 7 are tried.
    for (size_t i = from; i + k <= n; ++i)
        if (table[h[i]] == first && equalFolded(h + i, nd, k, table))
            return i;
    return std::string_view::npos;
}

#ifdef VELORA_HAVE_X86
// Candidate filter over 32 bytes at a time: the first and the last byte of the term must both
// fold right; only candidates are compared in full.
__attribute__((target("avx2"))) size_t findAvx2(const unsigned char* h, size_t n, size_t from,
                                                const FoldedNeedle& needle,
                                                const std::array<unsigned char, 256>& table) {
    const auto* nd = reinterpret_cast<const unsigned char*>(needle.bytes().data());
    const size_t k = needle.bytes().size();
    const auto& fv = needle.firstVariants();
    const auto& lv = needle.lastVariants();
    __m256i f[8], l[8];
    // Slots past count repeat the first variant, so every register holds a real variant byte.
    for (int i = 0; i < 8; ++i) {
        f[i] = _mm256_set1_epi8(static_cast<char>(fv.bytes[i < fv.count ? i : 0]));
        l[i] = _mm256_set1_epi8(static_cast<char>(lv.bytes[i < lv.count ? i : 0]));
    }
    size_t i = from;
    // Both loads must fit, and the second starts k-1 bytes later. Example: with n=100 and k=5 the
    // loop runs while i+36 ≤ 100, so it covers i=0, 32 and 64, and the scalar tail starts at 96.
    for (; i + k - 1 + 32 <= n; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(h + i + k - 1));
        __m256i ma = _mm256_cmpeq_epi8(a, f[0]);
        __m256i mb = _mm256_cmpeq_epi8(b, l[0]);
        for (int v = 1; v < fv.count; ++v)
            ma = _mm256_or_si256(ma, _mm256_cmpeq_epi8(a, f[v]));
        for (int v = 1; v < lv.count; ++v)
            mb = _mm256_or_si256(mb, _mm256_cmpeq_epi8(b, l[v]));
        // Bit j is set when position i+j has an allowed first byte and an allowed last byte; only
        // those positions are compared in full.
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_and_si256(ma, mb)));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (equalFolded(h + i + bit, nd, k, table))
                return i + bit;
            mask &= mask - 1;
        }
    }
    // Positions left over, fewer than a block, go to the scalar scan from where the vector loop
    // stopped.
    return findScalar(h, n, i, needle, table);
}

size_t findSse2(const unsigned char* h, size_t n, size_t from, const FoldedNeedle& needle,
                const std::array<unsigned char, 256>& table) {
    const auto* nd = reinterpret_cast<const unsigned char*>(needle.bytes().data());
    const size_t k = needle.bytes().size();
    const auto& fv = needle.firstVariants();
    const auto& lv = needle.lastVariants();
    __m128i f[8], l[8];
    for (int i = 0; i < 8; ++i) {
        f[i] = _mm_set1_epi8(static_cast<char>(fv.bytes[i < fv.count ? i : 0]));
        l[i] = _mm_set1_epi8(static_cast<char>(lv.bytes[i < lv.count ? i : 0]));
    }
    size_t i = from;
    // Same filter as the AVX2 scan, with 16-byte blocks that SSE2 offers on every x86-64.
    for (; i + k - 1 + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + i + k - 1));
        __m128i ma = _mm_cmpeq_epi8(a, f[0]);
        __m128i mb = _mm_cmpeq_epi8(b, l[0]);
        for (int v = 1; v < fv.count; ++v)
            ma = _mm_or_si128(ma, _mm_cmpeq_epi8(a, f[v]));
        for (int v = 1; v < lv.count; ++v)
            mb = _mm_or_si128(mb, _mm_cmpeq_epi8(b, l[v]));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ma, mb)));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (equalFolded(h + i + bit, nd, k, table))
                return i + bit;
            mask &= mask - 1;
        }
    }
    return findScalar(h, n, i, needle, table);
}

bool haveAvx2() {
    return cpuHasAvx2();
}
#endif

// Any thread may change the path while searches only read it, so relaxed ordering is enough. The
// default is Best.
std::atomic<detail::FoldedSearchPath> g_path{detail::FoldedSearchPath::Best};

} // namespace

void detail::setFoldedSearchPath(FoldedSearchPath path) {
    g_path = path;
}

const std::array<unsigned char, 256>& cp1254FoldTable() {
    // Built once, on first use; static initialisation of a local is thread-safe in C++.
    static const ByteFold fold(Folding::Turkish);
    return fold.table;
}

const std::array<unsigned char, 256>& cp1254LooseFoldTable() {
    static const ByteFold fold(Folding::Loose);
    return fold.table;
}

FoldedNeedle::FoldedNeedle(QStringView term, Folding folding)
    : m_folding(folding), m_table(folding == Folding::Loose ? &cp1254LooseFoldTable() : &cp1254FoldTable()) {
    const QString folded = folding == Folding::Loose ? looseFold(term) : turkishFold(term);
    const QByteArray encoded = cp1254::encode(folded);
    // A "?" that did not come from a "?" is a character no Windows-1254 text can hold.
    for (qsizetype i = 0; i < folded.size(); ++i) {
        // encode writes one "?" for a whole surrogate pair, so a size mismatch also marks a
        // character outside the code page.
        if (encoded.size() != folded.size() || (encoded[i] == '?' && folded[i] != u'?')) {
            m_impossible = true;
            break;
        }
    }
    m_bytes.assign(encoded.constData(), static_cast<size_t>(encoded.size()));
    // An empty term has no variants; findFolded answers it before they are needed.
    if (!m_bytes.empty()) {
        const auto& table = *m_table;
        m_first = variantsOf(static_cast<unsigned char>(m_bytes.front()), table);
        m_last = variantsOf(static_cast<unsigned char>(m_bytes.back()), table);
        // A folded byte always folds from at least itself, except for bytes that are not the
        // fold of anything (an upper-case letter typed into a term cannot occur after folding).
        if (m_first.count == 0 || m_last.count == 0)
            m_impossible = true;
    }
}

size_t findFolded(std::string_view text, const FoldedNeedle& needle, size_t from) {
    if (from > text.size())
        return std::string_view::npos;
    // An empty term matches at from, including from equal to the text size.
    if (needle.isEmpty())
        return from;
    // The subtraction cannot wrap because from ≤ size was checked above.
    if (needle.isImpossible() || needle.bytes().size() > text.size() - from)
        return std::string_view::npos;
    const auto* h = reinterpret_cast<const unsigned char*>(text.data());
    const auto& table = needle.table();
#ifdef VELORA_HAVE_X86
    const detail::FoldedSearchPath path = g_path.load(std::memory_order_relaxed);
    constexpr int kept = static_cast<int>(FoldedNeedle::Variants{}.bytes.size());
    // A text shorter than a few vector steps (one description of a record) is searched byte by
    // byte: setting up the vector filter would cost more than the whole search.
    if (needle.firstVariants().count > kept || needle.lastVariants().count > kept ||
        path == detail::FoldedSearchPath::Scalar ||
        (path == detail::FoldedSearchPath::Best && text.size() - from < 64))
        return findScalar(h, text.size(), from, needle, table);
    // AVX2 is used only on Best and only when the processor and system support it; an SSE2 setting
    // or a machine without AVX2 uses SSE2.
    if (path == detail::FoldedSearchPath::Best && haveAvx2())
        return findAvx2(h, text.size(), from, needle, table);
    return findSse2(h, text.size(), from, needle, table);
#else
    return findScalar(h, text.size(), from, needle, table);
#endif
}

ExactNeedle::ExactNeedle(std::string bytes) : m_bytes(std::move(bytes)) {
    const auto& table = cp1254FoldTable();
    // An empty term never takes the vector path.
    m_vector = !m_bytes.empty();
    for (const char c : m_bytes) {
        const auto b = static_cast<unsigned char>(c);
        // The vector path is chosen only when every byte is ASCII, folds to itself and is the fold
        // of no other byte; a folded match is then the same as a byte-exact match.
        if (b >= 0x80 || table[b] != b || variantsOf(b, table).count != 1) {
            m_vector = false;
            break;
        }
    }
    if (m_vector)
        m_folded = FoldedNeedle(QString::fromLatin1(m_bytes.data(), static_cast<qsizetype>(m_bytes.size())));
}

size_t ExactNeedle::find(std::string_view text, size_t from) const {
    // Unlike findFolded, an empty term or from at the end gives no match.
    if (m_bytes.empty() || from >= text.size())
        return std::string_view::npos;
    if (m_vector)
        return findFolded(text, m_folded, from);
    // memmem finds the first exact occurrence at or after from, and the pointer is turned back
    // into an offset from the start of the text.
    const void* at = memmem(text.data() + from, text.size() - from, m_bytes.data(), m_bytes.size());
    return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
}

} // namespace velora
