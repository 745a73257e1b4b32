#pragma once
// Byte-level assembly of logical rows from a chapter file (shared by the chapter reader and the
// word search, which decodes only the rows it shows).

#include "core/record_file.h"
#include "tariff/chapter.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velora::tariff::detail {

struct RawRow {
    // The trimmed Windows-1254 bytes of each column: a view of the file's bytes while the row is
    // one record (most rows), its own copy once records are joined, so a row is used while its
    // reader's bytes live. Held apart, so rows change hands (every record of a chapter is handed
    // on twice) by swapping one pointer.
    struct Held {
        std::array<std::string_view, 6> view;
        std::array<std::string, 6> joined;
    };
    std::unique_ptr<Held> held = std::make_unique<Held>();
    int records = 0; // physical records merged into this row
    const std::array<std::string_view, 6>& cols() const { return held->view; }
    // A column that is the record's own bytes (viewed, not copied: the file outlives the row).
    void set(size_t column, std::string_view bytes) { held->view[column] = bytes; }
    // The column's own copy, made from its view on the first join.
    std::string& own(size_t column) {
        std::string& out = held->joined[column];
        const std::string_view v = held->view[column];
        if (v.data() != out.data() || v.size() != out.size())
            out.assign(v);
        return out;
    }
    void ownChanged(size_t column) { held->view[column] = held->joined[column]; }
    void swap(RawRow& other) noexcept {
        held.swap(other.held);
        std::swap(records, other.records);
    }
    bool allEmpty() const {
        for (const std::string_view c : held->view)
            if (!c.empty())
                return false;
        return true;
    }
};

std::string_view trimBlanks(std::string_view s);
// Dashes in the leading run of "-" and blanks (at most 20000 characters looked at).
int rawLevel(std::string_view description);
// Length without dots.
int rawDigits(std::string_view position);
// First four characters without dots, written into `buffer`.
std::string_view rawHeadingKey(std::string_view position, std::array<char, 4>& buffer);
Columns decodeColumns(const RawRow& raw);

class ChapterScanner {
public:
    ChapterScanner(RecordReader& reader, Layout layout);
    // The two header values; the first decoded into `notes` when given.
    bool readHeader(QString* notes);
    enum class Status { Row, End, Error };
    // The next logical row (its buffers are swapped with the scanner's, so keep reusing `out`).
    Status next(RawRow& out);
    // Reads the remaining records as next() would, without building rows, handing
    // `seeDescription` each record's description bytes (untrimmed): false on the fault next()
    // would meet.
    template <class Fn> bool skipToEnd(Fn&& seeDescription) {
        // The same field reads as next(); only the description is built. Records written the
        // plain way are passed by their quotes alone.
        FieldView description;
        while (!m_reader.atEnd()) {
            m_reader.skipPlainRecordsSeeing(m_fieldCount, static_cast<int>(kDescriptionField),
                                            seeDescription);
            if (m_reader.atEnd())
                break;
            if (!m_reader.skipFields(static_cast<int>(kDescriptionField)) ||
                !m_reader.readField(description) ||
                !m_reader.skipFields(m_fieldCount - static_cast<int>(kDescriptionField) - 1))
                return false;
            seeDescription(description.bytes);
        }
        m_ended = true;
        m_pending = RawRow();
        return true;
    }

private:
    static constexpr size_t kDescriptionField = 1; // in both layouts
    RecordReader& m_reader;
    int m_fieldCount;
    std::vector<FieldView> m_record;
    RawRow m_pending;
    bool m_first = true;
    bool m_ended = false;
};

} // namespace velora::tariff::detail
