#include "core/record_file.h"

#include "core/codepage.h"
#include "core/error_texts.h"
#include "core/mapped_files.h"
#include "core/shown_date.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace velora {
namespace {

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
inline bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Position of the first comma, CR or LF at or after `p` (`n` when none): the end of an unquoted
// field. Sixteen bytes at a time where the processor allows.
qsizetype findSeparator(const char* d, qsizetype p, qsizetype n) {
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; p + 16 <= n; p += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + p));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(block, comma),
                                         _mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (const int mask = _mm_movemask_epi8(hit))
            return p + __builtin_ctz(static_cast<unsigned>(mask));
    }
#endif
    while (p < n && d[p] != ',' && !isLineEnd(d[p]))
        ++p;
    return p;
}

// A quoted text that runs past its record: the quote opened on the failure's line never closed
// where a field ends.
QString unclosedQuote() {
    return QStringLiteral("Bu satırda açılan tırnak alanın sonunda kapanmıyor");
}

// Reads an unsigned decimal number at p; false when there is none.
bool number(std::string_view s, size_t& p, int& value) {
    const size_t start = p;
    value = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9' && p - start < 9)
        value = value * 10 + (s[p++] - '0');
    return p > start;
}

bool skipBlanks(std::string_view s, size_t& p) {
    const size_t start = p;
    while (p < s.size() && isBlank(s[p]))
        ++p;
    return p > start;
}

bool parseTime(std::string_view s, size_t& p, QTime& time) {
    int h = 0, m = 0, sec = 0;
    if (!number(s, p, h) || p >= s.size() || s[p] != ':')
        return false;
    ++p;
    if (!number(s, p, m))
        return false;
    if (p < s.size() && s[p] == ':') {
        ++p;
        if (!number(s, p, sec))
            return false;
    }
    time = QTime(h, m, sec);
    return time.isValid();
}

} // namespace

namespace {
// Date and time parts of a "#…#" value; false when unreadable.
bool parseDateParts(std::string_view s, QDate& date, QTime& time) {
    size_t p = 0;
    skipBlanks(s, p);
    const size_t first = p;
    int a = 0, b = 0, c = 0;
    if (!number(s, p, a))
        return false;
    time = QTime(0, 0);
    if (p < s.size() && s[p] == ':') {
        // A time alone sits on the classic day zero.
        p = first;
        if (!parseTime(s, p, time))
            return false;
        date = QDate(1899, 12, 30);
    } else {
        if (p >= s.size())
            return false;
        const char sep = s[p];
        if (sep != '-' && sep != '.' && sep != '/')
            return false;
        ++p;
        if (!number(s, p, b) || p >= s.size() || s[p] != sep)
            return false;
        ++p;
        if (!number(s, p, c))
            return false;
        date = sep == '-' ? QDate(a, b, c) : QDate(c, b, a);
        if (!date.isValid())
            return false;
        if (skipBlanks(s, p) && p < s.size() && !parseTime(s, p, time))
            return false;
    }
    skipBlanks(s, p);
    return p == s.size();
}

// Record date-times are wall-clock values: kept as written with no time zone (as Qt::UTC), so a
// time that does not exist locally (the hour skipped when clocks go forward) still reads, and no
// local rule shifts one. formatRecordDate writes the date alone at midnight to the second.
QDateTime wallClock(QDate date, QTime time) {
    return QDateTime(date, time, Qt::UTC);
}
} // namespace

QDateTime parseRecordDate(std::string_view s) {
    QDate date;
    QTime time;
    if (!parseDateParts(s, date, time))
        return {};
    return wallClock(date, time);
}

QString formatRecordDate(const QDateTime& value) {
    const QTime time = value.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return value.toString(QStringLiteral("yyyy-MM-dd"));
    return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString shownRecordDate(const QDateTime& value) {
    const QTime time = value.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return value.toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

std::optional<QByteArray> readFileBytes(const QString& path, int* error) {
    const auto failed = [error](int number) {
        if (error)
            *error = number;
        return std::optional<QByteArray>();
    };
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return failed(errno);
    struct stat info {};
    // A file or a pipe; a device (one that never ends, like /dev/zero) is no record file.
    const bool statted = ::fstat(fd, &info) == 0;
    if (!statted || !(S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode))) {
        const int number = !statted ? errno : S_ISDIR(info.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return failed(number);
    }
    const qint64 size = S_ISREG(info.st_mode) ? static_cast<qint64>(info.st_size) : 0;
    if (S_ISREG(info.st_mode)) {
        if (QByteArray mapped = mapWholeFile(fd, size, path); !mapped.isNull()) {
            ::close(fd);
            return mapped;
        }
    }
    if (size >= std::numeric_limits<qsizetype>::max() / 2) {
        ::close(fd);
        return failed(EFBIG);
    }
    QByteArray data(static_cast<qsizetype>(size), Qt::Uninitialized);
#if defined(MADV_HUGEPAGE)
    // A large buffer is fresh memory, and touching it page by page costs more than reading the
    // file: it asks for huge pages, so a scan pays a few faults instead of one per 4 KiB. The whole
    // buffer, to its pages' edges: the kernel takes every 2 MiB block that lies inside it.
    if (constexpr qint64 kHugePage = qint64(2) << 20; size >= kHugePage) {
        const quintptr page = 4096;
        const auto from = reinterpret_cast<quintptr>(data.data()) & ~(page - 1);
        const quintptr to =
            (reinterpret_cast<quintptr>(data.data()) + static_cast<quintptr>(size) + page - 1) & ~(page - 1);
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE); // a hint: no answer needed
    }
#endif
    qsizetype got = 0;
    for (;;) {
        ssize_t n;
        if (got == data.size()) {
            // The file may have grown since: a small read says so before the buffer grows
            // (growing it is a copy of the whole file, for every file, only to meet its end).
            char probe[4096];
            n = ::read(fd, probe, sizeof probe);
            if (n > 0) {
                data.append(probe, static_cast<qsizetype>(n));
                got += n;
                continue;
            }
        } else {
            n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int number = errno;
            ::close(fd);
            return failed(number);
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    data.resize(got);
    return data;
}

QString FieldView::text() const {
    if (kind == Kind::Date)
        return formatRecordDate(date);
    return cp1254::decode(bytes);
}

RecordReader::RecordReader(QByteArray data, QString fileName)
    : m_data(std::move(data)), m_fileName(std::move(fileName)) {
    qsizetype end = m_data.size();
    const char* d = m_data.constData();
    while (end > 0 && (isBlank(d[end - 1]) || isLineEnd(d[end - 1]) || d[end - 1] == '\x1A'))
        --end;
    m_contentEnd = end;
}

Result<RecordReader> RecordReader::open(const QString& path) {
    Result<RecordReader> result;
    // Opened first and asked why only when that fails: a search opens many files, each costs
    // only its open, size and reads (a folder is refused).
    int error = 0;
    std::optional<QByteArray> data = readFileBytes(path, &error);
    if (!data) {
        if (!QFileInfo::exists(path))
            result.failure = Failure{ErrFileNotFound, path, 0, errorDescription(ErrFileNotFound)};
        else
            result.failure =
                Failure{ErrFileAccess, path, 0,
                        errorDescription(ErrFileAccess) + QStringLiteral(": ") + systemErrorText(error)};
        return result;
    }
    result.value = RecordReader(std::move(*data), path);
    return result;
}

Result<RecordReader> RecordReader::openStored(PathResolver& resolver, const QString& storedPath) {
    const QString joined = joinedPath(resolver.root(), storedPath);
    if (joined.isEmpty())
        return {RecordReader(), Failure{ErrFileNotFound, QString(), 0, errorDescription(ErrFileNotFound)}};
    Result<RecordReader> opened = open(joined);
    if (opened.failure && opened.failure->number == ErrFileNotFound) {
        const QString resolved = resolver.resolve(storedPath);
        if (!resolved.isEmpty() && resolved != joined)
            opened = open(resolved);
    }
    return opened;
}

bool RecordReader::atEnd() const {
    return m_pos >= m_contentEnd;
}

int RecordReader::line() const {
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    const qsizetype to = std::min(m_pos, n);
    if (to > m_linePos) {
        // CR LF, LF and a lone CR each end one line.
        m_line += static_cast<int>(std::count(d + m_linePos, d + to, '\n'));
        if (std::memchr(d + m_linePos, '\r', static_cast<size_t>(to - m_linePos))) {
            for (qsizetype i = m_linePos; i < to; ++i)
                if (d[i] == '\r' && (i + 1 >= n || d[i + 1] != '\n'))
                    ++m_line;
        }
        m_linePos = to;
    }
    return m_line;
}

bool RecordReader::fail(int number, const QString& description) {
    m_failure = Failure{number, m_fileName, line(), description};
    return false;
}

// A failure placed at an earlier position (where a quote opened); reading stops for good.
bool RecordReader::failAt(qsizetype position, int number, const QString& description) {
    const qsizetype end = m_pos;
    m_pos = std::min(position, m_data.size());
    fail(number, description);
    m_pos = std::max(end, m_pos);
    return false;
}

void RecordReader::consumeLineEnd() {
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    if (m_pos < n && d[m_pos] == '\r') {
        ++m_pos;
        if (m_pos < n && d[m_pos] == '\n')
            ++m_pos;
    } else if (m_pos < n && d[m_pos] == '\n') {
        ++m_pos;
    }
}

void RecordReader::skipToSeparator() {
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    while (m_pos < n && d[m_pos] != ',' && !isLineEnd(d[m_pos]))
        ++m_pos;
    m_afterComma = m_pos < n && d[m_pos] == ',';
    if (m_afterComma)
        ++m_pos;
    else
        consumeLineEnd();
}

template <bool Build> bool RecordReader::scanField(FieldView* out) {
    if (m_failure.number != 0)
        return false;
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    while (m_pos < n && isBlank(d[m_pos]))
        ++m_pos;
    if (m_pos >= m_contentEnd && !m_afterComma)
        return fail(ErrPastEndOfFile, errorDescription(ErrPastEndOfFile));

    if constexpr (Build) {
        if (out->kind == FieldView::Kind::Date) // only a date field holds one to clear
            out->date = QDateTime();
    }
    if (m_pos >= n || isLineEnd(d[m_pos])) {
        // An empty line, or nothing after a final comma: an empty field.
        if constexpr (Build) {
            out->kind = FieldView::Kind::Unquoted;
            out->bytes = {};
        }
        m_afterComma = false;
        consumeLineEnd();
        return true;
    }

    const char c = d[m_pos];
    if (c == '"') {
        const char* start = d + m_pos + 1;
        const void* close = std::memchr(start, '"', static_cast<size_t>(d + n - start));
        if (!close) {
            const qsizetype opened = m_pos;
            m_pos = n; // the file ends inside the quoted text
            if (m_strictQuotes)
                return failAt(opened, ErrPastEndOfFile, unclosedQuote());
            return fail(ErrPastEndOfFile, errorDescription(ErrPastEndOfFile));
        }
        const char* end = static_cast<const char*>(close);
        if constexpr (Build) {
            out->kind = FieldView::Kind::Quoted;
            out->bytes = std::string_view(start, static_cast<size_t>(end - start));
        }
        const qsizetype opened = m_pos;
        m_pos = end - d + 1;
        if (m_pos < n && d[m_pos] == ',') { // the usual case
            ++m_pos;
            m_afterComma = true;
        } else {
            if (m_strictQuotes) {
                qsizetype p = m_pos;
                while (p < n && isBlank(d[p]))
                    ++p;
                if (p < m_contentEnd && d[p] != ',' && !isLineEnd(d[p])) {
                    m_pos = n;
                    return failAt(opened, ErrPastEndOfFile, unclosedQuote());
                }
            }
            skipToSeparator();
        }
        return true;
    }
    if (c == '#') {
        qsizetype p = m_pos + 1;
        while (p < n && d[p] != '#' && !isLineEnd(d[p]))
            ++p;
        if (p >= n || d[p] != '#')
            return fail(ErrTypeMismatch, errorDescription(ErrTypeMismatch));
        const std::string_view inner(d + m_pos + 1, static_cast<size_t>(p - m_pos - 1));
        QDate date;
        QTime time;
        if (!parseDateParts(inner, date, time))
            return fail(ErrTypeMismatch, errorDescription(ErrTypeMismatch));
        if constexpr (Build) {
            out->kind = FieldView::Kind::Date;
            out->bytes = inner;
            out->date = wallClock(date, time);
        }
        m_pos = p + 1;
        skipToSeparator();
        return true;
    }
    const qsizetype start = m_pos;
    const qsizetype p = findSeparator(d, m_pos, n);
    if constexpr (Build) {
        qsizetype end = p;
        while (end > start && isBlank(d[end - 1]))
            --end;
        out->kind = FieldView::Kind::Unquoted;
        out->bytes = std::string_view(d + start, static_cast<size_t>(end - start));
    }
    m_pos = p;
    m_afterComma = m_pos < n && d[m_pos] == ',';
    if (m_afterComma)
        ++m_pos;
    else
        consumeLineEnd();
    return true;
}

bool RecordReader::readField(FieldView& out) {
    return scanField<true>(&out);
}

void RecordReader::seekRecord(qsizetype position) {
    if (m_failure.number != 0 || position < m_pos)
        return;
    m_pos = std::min(position, m_data.size());
    m_afterComma = false;
}

bool RecordReader::readFields(int count, std::vector<FieldView>& out) {
    out.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        if (!scanField<true>(&out[static_cast<size_t>(i)]))
            return false;
    return true;
}

bool RecordReader::skipFields(int count) {
    for (int i = 0; i < count; ++i)
        if (!scanField<false>(nullptr))
            return false;
    return true;
}

bool RecordReader::readString(QString& out) {
    FieldView field;
    if (!readField(field))
        return false;
    out = field.text();
    return true;
}

bool RecordReader::readLine(QString& out) {
    std::string_view bytes;
    if (!readLineBytes(bytes))
        return false;
    out.clear();
    cp1254::decodeInto(bytes, out);
    return true;
}

bool RecordReader::readLineBytes(std::string_view& out) {
    if (m_failure.number != 0)
        return false;
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    if (m_pos >= n)
        return fail(ErrPastEndOfFile, errorDescription(ErrPastEndOfFile));
    qsizetype p = m_pos;
    while (p < n && !isLineEnd(d[p]))
        ++p;
    out = std::string_view(d + m_pos, static_cast<size_t>(p - m_pos));
    m_pos = p;
    m_afterComma = false;
    consumeLineEnd();
    return true;
}

Result<std::vector<QStringList>> readRecords(const QString& path, int fieldCount) {
    Result<std::vector<QStringList>> result;
    Result<RecordReader> opened = RecordReader::open(path);
    if (!opened.ok()) {
        result.failure = opened.failure;
        return result;
    }
    RecordReader& reader = opened.value;
    std::vector<FieldView> fields;
    while (!reader.atEnd()) {
        if (!reader.readFields(fieldCount, fields)) {
            result.failure = reader.failure();
            break;
        }
        QStringList record;
        record.reserve(fieldCount);
        for (const FieldView& f : fields)
            record.append(f.text());
        result.value.push_back(std::move(record));
    }
    return result;
}

namespace {
// The double quotes of a buffer in order, found 64 bytes at a time.
class QuoteCursor {
public:
    QuoteCursor(const char* d, qsizetype from, qsizetype n) : m_d(d), m_n(n), m_base(from) { load(); }
    // Position of the next quote, -1 when none is left.
    qsizetype next() {
        while (m_mask == 0) {
            m_base += 64;
            if (m_base >= m_n)
                return -1;
            load();
        }
        const int bit = __builtin_ctzll(m_mask);
        m_mask &= m_mask - 1;
        return m_base + bit;
    }

private:
    void load() {
        const char* p = m_d + m_base;
        m_mask = 0;
        if (m_base + 64 <= m_n) {
#if defined(__SSE2__)
            const __m128i quote = _mm_set1_epi8('"');
            for (int i = 0; i < 4; ++i) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
                const auto bits = static_cast<quint16>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, quote)));
                m_mask |= static_cast<quint64>(bits) << (16 * i);
            }
            return;
#endif
        }
        for (qsizetype i = 0; i < 64 && m_base + i < m_n; ++i)
            if (p[i] == '"')
                m_mask |= quint64(1) << i;
    }
    const char* m_d;
    qsizetype m_n;
    qsizetype m_base;
    quint64 m_mask = 0;
};
} // namespace

void RecordReader::skipPlainRecords(int count, qsizetype limit) {
    skipPlain(count, limit, -1, nullptr, nullptr);
}

void RecordReader::skipPlain(int count, qsizetype limit, int field, void (*see)(void*, std::string_view),
                             void* context) {
    const char* d = m_data.constData();
    const qsizetype n = m_data.size();
    if (m_failure.number != 0 || count <= 0 || m_pos >= n || d[m_pos] != '"' || limit <= m_pos)
        return;
    // A plain record read field by field: each field's text runs from its quote to the next quote;
    // a comma and the next field's quote follow at once, the last field's quote is followed by a
    // line end. Whatever else the reads could meet (blanks, bare fields, text after a quote, a
    // lone CR) ends the skip before that record.
    QuoteCursor quotes(d, m_pos, n);
    qsizetype start = m_pos;
    for (;;) {
        qsizetype expected = start;
        qsizetype end = -1;
        std::string_view seen;
        for (int f = 0; f < count; ++f) {
            if (quotes.next() != expected)
                return;
            const qsizetype close = quotes.next();
            if (close < 0 || close + 1 >= n)
                return;
            if (f == field)
                seen = std::string_view(d + expected + 1, static_cast<size_t>(close - expected - 1));
            if (f + 1 < count) {
                if (d[close + 1] != ',')
                    return;
                expected = close + 2;
            } else if (d[close + 1] == '\n') {
                end = close + 2;
            } else if (d[close + 1] == '\r' && close + 2 < n && d[close + 2] == '\n') {
                end = close + 3;
            } else {
                return;
            }
        }
        if (end > limit)
            return;
        if (see)
            see(context, seen);
        m_pos = start = end;
        m_afterComma = false;
        if (start >= n || d[start] != '"')
            return;
    }
}

// ---- Writer ---------------------------------------------------------------------------------

void RecordWriter::separator() {
    if (m_fieldOpen)
        m_bytes.append(',');
    m_fieldOpen = true;
}

RecordWriter& RecordWriter::string(const QString& value) {
    separator();
    m_bytes.append('"');
    // No escape exists for a quote inside a quoted field: an apostrophe keeps the file readable.
    QByteArray encoded = cp1254::encode(value);
    encoded.replace('"', '\'');
    m_bytes.append(encoded);
    m_bytes.append('"');
    return *this;
}

RecordWriter& RecordWriter::number(qint64 value) {
    separator();
    m_bytes.append(QByteArray::number(value));
    return *this;
}

RecordWriter& RecordWriter::raw(const QString& value) {
    separator();
    m_bytes.append(cp1254::encode(value));
    return *this;
}

RecordWriter& RecordWriter::date(const QDateTime& value) {
    separator();
    // An unset date is written as an empty field; "##" would not read back.
    if (value.isValid()) {
        m_bytes.append('#');
        m_bytes.append(formatRecordDate(value).toLatin1());
        m_bytes.append('#');
    }
    return *this;
}

RecordWriter& RecordWriter::endRecord() {
    m_bytes.append("\r\n", 2);
    m_fieldOpen = false;
    return *this;
}

RecordWriter& RecordWriter::line(const QString& text) {
    if (m_fieldOpen)
        endRecord();
    m_bytes.append(cp1254::encode(text));
    return endRecord();
}

Result<bool> RecordWriter::saveAtomically(const QString& path) const {
    Result<bool> result;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        result.failure = Failure{ErrFileAccess, path, 0, errorDescription(ErrFileAccess)};
        return result;
    }
    QSaveFile file(path);
    // Unbuffered: a short write (disk full, size limit) shows in write()'s count; a buffered flush
    // inside commit() would lose it and replace the old file with a truncated one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(m_bytes) != m_bytes.size() ||
        !file.commit()) {
        result.failure = Failure{ErrFileAccess, path, 0,
                                 errorDescription(ErrFileAccess) + QStringLiteral(": ") + file.errorString()};
        return result;
    }
    result.value = true;
    return result;
}

} // namespace velora
