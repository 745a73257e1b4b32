#pragma once

#include "core/errors.h"
#include "core/paths.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velora {

// The bytes of a file read whole: one open, one size and the reads to its end (a file that grows
// meanwhile is read to its new end); large files mapped where the program allows it. Nothing for a
// file that cannot be opened or read, a folder or a device: `error` then holds the errno.
std::optional<QByteArray> readFileBytes(const QString& path, int* error = nullptr);

// One field as read: a view into the reader's buffer (valid while the reader lives).
struct FieldView {
    enum class Kind { Unquoted, Quoted, Date };
    Kind kind = Kind::Unquoted;
    std::string_view bytes; // raw Windows-1254 bytes (without quotes / "#")
    QDateTime date;         // when kind == Date

    QString text() const; // decoded; a date as "yyyy-MM-dd hh:mm:ss" (date alone at midnight)
};

// Date-time text between "#" signs: "yyyy-mm-dd hh:mm:ss", "yyyy-mm-dd", "d.m.yyyy" (optionally
// with a time), or a time alone (on 1899-12-30). Invalid QDateTime when unreadable.
QDateTime parseRecordDate(std::string_view text);
// "yyyy-MM-dd hh:mm:ss", or "yyyy-MM-dd" at exactly midnight.
QString formatRecordDate(const QDateTime& value);

// Sequential record file reader over a whole file held in memory.
// Field read: skips leading blanks; "…" runs to the next double quote (commas and line breaks
// kept, no escape); unquoted runs to the next comma or line end; #…# is a date-time; consumes
// the comma or line end that ends the field. Whole-line read: the rest of the line unchanged.
class RecordReader {
public:
    RecordReader() = default;
    RecordReader(QByteArray data, QString fileName = {});

    // Reads the whole file (53 when missing, 75 when unreadable).
    static Result<RecordReader> open(const QString& path);
    // Opens a stored path under the resolver's root as written, and matches its letter case only
    // when that file is missing: one open for most files of a search, not a check and an open.
    // A stored path leaving the tree is a missing file with an empty name.
    static Result<RecordReader> openStored(PathResolver& resolver, const QString& storedPath);

    // Strict quotes: text between a closing quote and the next comma or line end makes the record
    // broken (a quote that did not close where it should), and the failure names the line where
    // that quote opened, as it does for a quote the file never closes. Off by default: the
    // classic reads skip such text.
    void setStrictQuotes(bool on) { m_strictQuotes = on; }

    // Skips whole records of `count` fields written the plain way (every field quoted, a comma
    // between, a line end after the last) that end at or before byte offset `limit`, by the
    // positions of their quotes alone. Stops before a record written any other way (the field
    // reads take that one), so failures are found where the field reads find them. For scans that
    // know from a byte search that nothing before `limit` can match. Call at a record's start.
    void skipPlainRecords(int count, qsizetype limit);
    // The same skip up to the end, handing `see` the text of field `field` of each record skipped
    // (what readField() would give for it): for scans that look at one field of every record.
    template <class Fn> void skipPlainRecordsSeeing(int count, int field, Fn&& see) {
        using F = std::remove_reference_t<Fn>;
        skipPlain(count, std::numeric_limits<qsizetype>::max(), field, &Thunk<F>::call, &see);
    }

    bool atEnd() const;             // EOF: nothing left to read
    bool readField(FieldView& out); // false: failure() says why (62 past end, 13 bad value)
    bool readFields(int count, std::vector<FieldView>& out); // exactly `count` field reads
    // The same reads without building fields (dates are checked, not converted): for scans that
    // look at the record's bytes between position() before and after.
    bool skipFields(int count);
    bool readString(QString& out); // a field read, decoded
    bool readLine(QString& out);   // whole-line read (62 at end of file)
    // The same read without decoding: the line's raw bytes (a view into data()).
    bool readLineBytes(std::string_view& out);
    const Failure& failure() const { return m_failure; }
    int line() const;                            // current 1-based line (counted when asked)
    qsizetype position() const { return m_pos; } // byte offset of the next read
    // Where the content ends: trailing blanks, line ends and a Ctrl-Z are not part of it.
    qsizetype contentEnd() const { return m_contentEnd; }
    // Goes on reading at `position`, a record's start found by other means (a line start in a
    // file whose lines are its records, linesAreRecords()). Only forward of what was read.
    void seekRecord(qsizetype position);
    const QByteArray& data() const { return m_data; }
    const QString& fileName() const { return m_fileName; }

private:
    template <class Fn> struct Thunk {
        static void call(void* fn, std::string_view bytes) { (*static_cast<Fn*>(fn))(bytes); }
    };
    void skipPlain(int count, qsizetype limit, int field, void (*see)(void*, std::string_view),
                   void* context);
    bool fail(int number, const QString& description);
    bool failAt(qsizetype position, int number, const QString& description);
    template <bool Build> bool scanField(FieldView* out);
    void consumeLineEnd();
    void skipToSeparator();
    QByteArray m_data;
    QString m_fileName;
    qsizetype m_pos = 0;
    // End of the meaningful content: trailing blanks, line ends and a DOS end-of-file mark
    // (Ctrl-Z) do not count, so a file ending in CR LF does not yield a phantom record.
    qsizetype m_contentEnd = 0;
    bool m_afterComma = false; // the last read ended at a comma: a (possibly empty) field follows
    bool m_strictQuotes = false;
    // Line numbers are needed only for failures: counted lazily up to m_pos.
    mutable qsizetype m_linePos = 0;
    mutable int m_line = 1;
    Failure m_failure;
};

// Convenience: every record of `fieldCount` fields, decoded; on a failure the records read
// before it are kept and the failure is set.
Result<std::vector<QStringList>> readRecords(const QString& path, int fieldCount);

// Writer for the files the program writes: quoted strings, commas, CR LF, dates as
// #yyyy-mm-dd hh:mm:ss# or #yyyy-mm-dd# at midnight, Windows-1254.
class RecordWriter {
public:
    RecordWriter& string(const QString& value); // "value" (a " inside is written as ')
    RecordWriter& number(qint64 value);         // bare
    RecordWriter& raw(const QString& value);    // bare text, as is
    RecordWriter& date(const QDateTime& value);
    RecordWriter& endRecord();               // CR LF
    RecordWriter& line(const QString& text); // whole line + CR LF (no quoting)
    const QByteArray& bytes() const { return m_bytes; }
    // Writes to a temporary file in the same folder, then renames it over `path`, so a crash
    // never leaves a half-written file. Creates the folder when missing.
    Result<bool> saveAtomically(const QString& path) const;

private:
    void separator();
    QByteArray m_bytes;
    bool m_fieldOpen = false;
};

} // namespace velora
