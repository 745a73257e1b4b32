/*
 * Keeps the table of subcommands and the output helpers every subcommand writes through. Each
 * VELORA_CLI_COMMAND expansion calls registerCommand while static objects are set up, before main,
 * and main later reads the list through commands(). All text leaves as UTF-8 bytes through
 * writeBytes, and printErr flushes standard output first so the two streams keep the order of the
 * calls. RowPrinter gathers rows, as TSV lines or as one JSON array, in a byte buffer that is
 * written out once it passes 64 KiB and again on finish.
 */
#include "cli_command.h"

#include "core/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>

namespace velora::cli {

namespace {
// The list is a function-local static, built on the first call, so a registration made while
// another file's static objects are set up never meets a vector that does not exist yet.
std::vector<CliCommand>& registry() {
    static std::vector<CliCommand> list;
    return list;
}

// Empty arrays are skipped, so no zero-length write is made; the bytes go out as they are, with no
// conversion of their own.
void writeBytes(FILE* stream, const QByteArray& bytes) {
    if (!bytes.isEmpty())
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}
} // namespace

// The result is always true: it only gives the macro's static bool a value to be initialised with,
// and that initialisation is what makes the call run before main.
bool registerCommand(const CliCommand& command) {
    registry().push_back(command);
    return true;
}

const std::vector<CliCommand>& commands() {
    return registry();
}

void printOut(const QString& text) {
    writeBytes(stdout, text.toUtf8());
}

void printErr(const QString& text) {
    // Standard output is flushed first, so text already printed there comes before this message
    // when both streams go to one terminal.
    std::fflush(stdout);
    writeBytes(stderr, text.toUtf8());
    std::fflush(stderr);
}

namespace {

bool needsTsvEscape(char16_t c) {
    return c == u'\\' || c == u'\r' || c == u'\n' || c == u'\t';
}

// Appends the field escaped; a field without anything to escape (nearly all) goes in whole.
void appendTsvField(QString& out, const QString& field) {
    // Everything before the first character that needs escaping is appended in one piece, and each
    // character from there on is checked; "a<TAB>b" appends "a", then backslash and t, then "b".
    const QChar* begin = field.constData();
    const QChar* end = begin + field.size();
    const QChar* special = std::find_if(begin, end, [](QChar c) { return needsTsvEscape(c.unicode()); });
    out.append(begin, special - begin);
    for (const QChar* p = special; p != end; ++p) {
        switch (p->unicode()) {
        case u'\\':
            out += u"\\\\";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            out += *p;
        }
    }
}

} // namespace

// Example: the fields "x" and "a<LF>b" give x, a tab, then a, backslash, n, b, and a line end.
void appendTsvLine(QString& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i)
            out += u'\t';
        appendTsvField(out, fields[i]);
    }
    out += u'\n';
}

QString tsvField(const QString& field) {
    QString out;
    out.reserve(field.size());
    appendTsvField(out, field);
    return out;
}

QString jsonString(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\') {
            out += u'\\';
            out += c;
        } else if (u == u'\n') {
            out += u"\\n";
        } else if (u == u'\r') {
            out += u"\\r";
        } else if (u == u'\t') {
            out += u"\\t";
        } else if (u < 0x20) {
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

RowPrinter::RowPrinter(const CliOptions& options) : m_json(options.json) {
    // The opening bracket goes into the buffer at once, so a listing of no rows still comes out as
    // "[]".
    if (m_json)
        m_buffer.append('[');
}

RowPrinter::~RowPrinter() {
    // Early returns that leave the printer unfinished still get the array closed and the buffer
    // written; finish sets m_finished, so it runs only once.
    if (!m_finished)
        finish();
}

void RowPrinter::row(const QStringList& fields) {
    // One line buffer for the whole listing: rows are many, their sizes alike.
    QString& line = m_line;
    line.clear();
    if (m_json) {
        // Each JSON row starts on its own line, with a comma before every row but the first: two
        // rows give "[", "[..],", "[..]" and "]" on four lines.
        line += m_rows ? u",\n[" : u"\n[";
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i)
                line += u',';
            line += jsonString(fields[i]);
        }
        line += u']';
    } else {
        appendTsvLine(line, fields);
    }
    m_buffer.append(line.toUtf8());
    ++m_rows;
    // Only a buffer past 64 KiB is written here, so a small listing goes out in a single write at
    // finish.
    flush(false);
}

void RowPrinter::flush(bool force) {
    if (force || m_buffer.size() > 64 * 1024) {
        writeBytes(stdout, m_buffer);
        m_buffer.clear();
    }
}

void RowPrinter::finish() {
    m_finished = true;
    // With rows the closing bracket goes on its own line; with none the output is "[]" and a line
    // end.
    if (m_json)
        m_buffer.append(m_rows ? "\n]\n" : "]\n");
    flush(true);
    std::fflush(stdout);
}

int reportFailure(const Failure& failure) {
    QString text = failure.file + QStringLiteral(": error %1").arg(failure.number);
    if (failure.line > 0)
        text += QStringLiteral(" at line %1").arg(failure.line);
    if (!failure.description.isEmpty())
        text += QStringLiteral(": ") + failure.description;
    printErr(text + u'\n');
    return ExitBadUse;
}

int badUse(const QString& message, const char* usage) {
    QString text = QStringLiteral("velora-cli: ") + message + u'\n';
    if (usage)
        text += QStringLiteral("usage: velora-cli ") + QString::fromUtf8(usage) + u'\n';
    printErr(text);
    return ExitBadUse;
}

QString commandLineFile(const QString& given, const CliOptions& options) {
    // A path that exists as given wins; otherwise, with a data root, the stored path resolved
    // under it is used if it exists, and failing both the given text comes back so that opening it
    // reports the error.
    if (QFileInfo::exists(given) || options.dataRoot.isEmpty())
        return given;
    const QString stored = resolvePath(options.dataRoot, given);
    return QFileInfo::exists(stored) ? stored : given;
}

} // namespace velora::cli
