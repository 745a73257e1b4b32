/*
 * Turns a chapter file's records into logical rows of raw bytes, with helpers that take the level,
 * digits and heading key before any decoding. ChapterScanner holds one pending row. A record that
 * starts a new row hands the pending row out through next() by swapping buffers, and a
 * continuation record is appended to it. readHeader consumes the two header fields that come ahead
 * of the records. At end of file, next() hands out the pending row once, if it has any text.
 */
#include "tariff/chapter_scan.h"

#include "core/codepage.h"

#include <algorithm>

namespace velora::tariff::detail {

namespace {
constexpr int kLevelScanLimit = 20000;

inline bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::string_view trimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isTrimmed(s[b]))
        ++b;
    while (e > b && isTrimmed(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

int rawLevel(std::string_view description) {
    const size_t limit = std::min<size_t>(description.size(), kLevelScanLimit);
    int level = 0;
    for (size_t i = 0; i < limit; ++i) {
        const char c = description[i];
        if (c == '-')
            ++level;
        else if (c != ' ')
            break;
    }
    return level;
}

// Example: "12.34.56" gives 6.
int rawDigits(std::string_view position) {
    return static_cast<int>(position.size() -
                            static_cast<size_t>(std::count(position.begin(), position.end(), '.')));
}

// Copies up to four bytes, skipping dots: "0101.10" gives "0101", and a shorter position gives
// fewer bytes. The view points into the buffer, so it holds only until the next call.
std::string_view rawHeadingKey(std::string_view position, std::array<char, 4>& buffer) {
    size_t n = 0;
    for (char c : position) {
        if (n == buffer.size())
            break;
        if (c != '.')
            buffer[n++] = c;
    }
    return std::string_view(buffer.data(), n);
}

// Empty columns stay null QStrings. Only non-empty columns are decoded from Windows-1254.
Columns decodeColumns(const RawRow& raw) {
    Columns out;
    for (size_t i = 0; i < out.size(); ++i)
        if (!raw.cols()[i].empty())
            out[i] = cp1254::decode(raw.cols()[i]);
    return out;
}

ChapterScanner::ChapterScanner(RecordReader& reader, Layout layout)
    : m_reader(reader), m_fieldCount(fieldCount(layout)) {}

bool ChapterScanner::readHeader(QString* notes) {
    FieldView field;
    if (!m_reader.readField(field))
        return false;
    if (notes)
        *notes = field.text();
    return m_reader.readField(field);
}

// kFourColumns places a four-field record in columns 0, 1, 2 and 5. f is cleared for each record,
// so columns 3 and 4 stay empty.
ChapterScanner::Status ChapterScanner::next(RawRow& out) {
    static constexpr std::array<int, 6> kSixColumns{0, 1, 2, 3, 4, 5};
    static constexpr std::array<int, 4> kFourColumns{0, 1, 2, 5};
    std::array<std::string_view, 6> f;
    for (;;) {
        // m_ended makes sure the pending row is handed out once; every later call returns End.
        if (m_reader.atEnd()) {
            if (!m_ended) {
                m_ended = true;
                if (!m_pending.allEmpty()) {
                    out.swap(m_pending);
                    return Status::Row;
                }
            }
            return Status::End;
        }
        if (!m_reader.readFields(m_fieldCount, m_record))
            return Status::Error;
        f = {};
        bool anyField = false;
        for (int i = 0; i < m_fieldCount; ++i) {
            const int col = m_fieldCount == 6 ? kSixColumns[static_cast<size_t>(i)]
                                              : kFourColumns[static_cast<size_t>(i)];
            f[static_cast<size_t>(col)] = trimBlanks(m_record[static_cast<size_t>(i)].bytes);
            anyField = anyField || !f[static_cast<size_t>(col)].empty();
        }
        // A record joins the pending row when it is the first one read, or when it has no
        // position, a description that is empty or does not start with '-', and at least one
        // field. An all-empty record instead starts a new, empty pending row.
        const bool continuation = m_first || (f[0].empty() && (f[1].empty() || f[1][0] != '-') && anyField);
        m_first = false;
        if (continuation) {
            ++m_pending.records;
            for (size_t c = 0; c < 6; ++c) {
                const std::string_view current = m_pending.cols()[c];
                const std::string_view add = f[c];
                // When the pending description is longer than 10 bytes and ends in '-', the hyphen
                // is dropped and the next part is appended with no blank, even if that part is
                // empty. Example: "woven fabr-" plus "ics" gives "woven fabrics". The retrim
                // removes a blank that was left before the hyphen.
                if (c == 1 && current.size() > 10 && current.back() == '-') {
                    // A word broken at a hyphen.
                    std::string& pending = m_pending.own(c);
                    pending.pop_back();
                    pending.append(add);
                    const std::string_view t = trimBlanks(pending);
                    if (t.size() != pending.size())
                        pending = std::string(t);
                    m_pending.ownChanged(c);
                    continue;
                }
                if (add.empty())
                    continue;
                // The first text in a column stays a view of the record's bytes; a copy is made
                // only on a real join.
                if (current.empty()) {
                    m_pending.set(c, add);
                    continue;
                }
                // A join copies the column into its own string, adds one blank and the new part,
                // then points the view at the copy.
                std::string& pending = m_pending.own(c);
                pending.push_back(' ');
                pending.append(add);
                m_pending.ownChanged(c);
            }
            continue;
        }
        // A pending row with no text is dropped by being overwritten rather than handed out.
        // Either way, this record becomes the new pending row with one record.
        const bool handOn = !m_pending.allEmpty();
        if (handOn)
            out.swap(m_pending);
        for (size_t c = 0; c < 6; ++c)
            m_pending.set(c, f[c]);
        m_pending.records = 1;
        if (handOn)
            return Status::Row;
    }
}

} // namespace velora::tariff::detail
