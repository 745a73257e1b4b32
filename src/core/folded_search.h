#pragma once

#include <QStringView>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velora {

// Turkish search folding (see turkishFold) applied to raw Windows-1254 bytes: the byte of the
// folded character for every byte. Scans of record files fold their bytes with this table, so
// they never decode text they do not show.
const std::array<unsigned char, 256>& cp1254FoldTable();
// The same for loose folding (looseFold): "ç" and "c", "ı" and "i" give one byte.
const std::array<unsigned char, 256>& cp1254LooseFoldTable();

// Which folding a search applies: the Turkish one (the default everywhere), or the loose one
// for a broker typing without Turkish letters.
enum class Folding { Turkish, Loose };

// A search term prepared for byte scans: folded and encoded once.
class FoldedNeedle {
public:
    FoldedNeedle() = default;
    explicit FoldedNeedle(QStringView term, Folding folding = Folding::Turkish);

    bool isEmpty() const { return m_bytes.empty(); }
    // True when the folded term has a character outside the code page: no file text can match.
    bool isImpossible() const { return m_impossible; }
    const std::string& bytes() const { return m_bytes; } // folded Windows-1254 bytes
    Folding folding() const { return m_folding; }
    // The byte table of this term's folding: text bytes go through it before comparing.
    const std::array<unsigned char, 256>& table() const { return *m_table; }

    // The raw bytes that fold to the first / last byte of the term (count may exceed the eight
    // kept; then the vector filter is not used).
    struct Variants {
        std::array<unsigned char, 8> bytes{};
        int count = 0;
    };
    const Variants& firstVariants() const { return m_first; }
    const Variants& lastVariants() const { return m_last; }

private:
    std::string m_bytes;
    Variants m_first, m_last;
    Folding m_folding = Folding::Turkish;
    const std::array<unsigned char, 256>* m_table = &cp1254FoldTable();
    bool m_impossible = false;
};

// Offset of the first place at or after `from` where the folded bytes equal the folded term,
// or npos. An empty term is found at `from`.
size_t findFolded(std::string_view cp1254Bytes, const FoldedNeedle& needle, size_t from = 0);

// The folded text contains the folded term (an exact substring test after folding, with the
// needle's folding).
inline bool containsFolded(std::string_view cp1254Bytes, const FoldedNeedle& needle) {
    return findFolded(cp1254Bytes, needle) != std::string_view::npos;
}

// A byte string searched exactly, as a scan moves on. Bytes that fold from themselves alone
// (digits, dots, blanks: what codes are made of) go through the vector scan of findFolded;
// a needle with any other byte through memmem.
class ExactNeedle {
public:
    explicit ExactNeedle(std::string bytes);
    const std::string& bytes() const { return m_bytes; }
    // Offset of the first occurrence at or after `from`, npos when none (or the needle is empty).
    size_t find(std::string_view text, size_t from = 0) const;

private:
    std::string m_bytes;
    FoldedNeedle m_folded; // set when the vector scan finds exactly these bytes
    bool m_vector = false;
};

namespace detail {
// Which implementation findFolded uses (tests check that every one agrees).
enum class FoldedSearchPath { Best, Sse2, Scalar };
void setFoldedSearchPath(FoldedSearchPath path);
} // namespace detail

} // namespace velora
