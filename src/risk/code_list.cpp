/*
 * Reads a list of codes from a file's raw bytes. Bytes that start with the zip signature are read
 * as an .xlsx workbook: its shared-string table is read first, then the column-A cells of the
 * first sheet are resolved against it. Any other bytes are decoded as text and split into lines,
 * and the first column of each line is the code. readCodeList and readListedCodes share this
 * dispatch; readListedCodes also refuses oversized files and keeps each code's line number.
 */
#include "risk/code_list.h"

#include "core/codepage.h"
#include "core/zip_archive.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace velora::risk {

namespace {

// Each si element becomes one entry, so a cell's index points straight into the list. All of an
// item's t runs are joined, which covers rich text split across several runs. An XML error is
// returned as a failure with the reader's line number.
Result<QStringList> sharedStrings(const QByteArray& xml, const QString& where) {
    Result<QStringList> out;
    BoundedXmlReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.reader().isStartElement() && r.reader().name() == u"si") {
            inItem = true;
            current.clear();
        } else if (r.reader().isStartElement() && r.reader().name() == u"t" && inItem) {
            current += r.readElementText();
        } else if (r.reader().isEndElement() && r.reader().name() == u"si") {
            out.value << current;
            inItem = false;
        }
    }
    if (r.hasError())
        out.failure = Failure{ErrTypeMismatch, where, static_cast<int>(r.lineNumber()), r.errorString()};
    return out;
}

// Numbers are written with ".0" dropped, and a leading zero is added when the digit count is odd.
// For example, "1234567.0" becomes "1234567", which has 7 digits and so becomes "01234567". "12.5"
// keeps its dot and gets no zero.
QString numberCode(const QString& value) {
    QString digits = value.trimmed();
    if (digits.endsWith(u".0"_s))
        digits.chop(2);
    if (digits.size() % 2 == 1 && !digits.contains(u'.'))
        digits.prepend(u'0');
    return digits;
}

} // namespace

namespace {

// The code of one line: its first tab-, semicolon- or comma-separated column, trimmed.
QString firstColumn(QStringView line) {
    // Each separator in turn cuts the line at its first occurrence, so the result ends at the
    // earliest separator of any kind. For example, "0101;x\ty" is cut at the tab to "0101;x", then
    // at ';' to "0101".
    for (QChar sep : {u'\t', u';', u','}) {
        const qsizetype at = line.indexOf(sep);
        if (at >= 0)
            line = line.left(at);
    }
    return line.trimmed().toString();
}

} // namespace

// The UTF-16 byte-order marks are checked first and stripped from the bytes. UTF-8 is tried next,
// and any invalid sequence sends the whole buffer to Windows-1254. A UTF-8 byte-order mark only
// shows up after decoding, so it is removed from the text.
QString decodeListText(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = cp1254::decode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::vector<ListedCode> listedCodesOfText(const QByteArray& bytes) {
    const QString text = decodeListText(bytes);
    std::vector<ListedCode> codes;
    const qsizetype n = text.size();
    int line = 1;
    for (qsizetype from = 0; from < n;) {
        qsizetype end = from;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString code = firstColumn(QStringView(text).mid(from, end - from));
        if (!code.isEmpty())
            codes.push_back({code, line});
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n')
            ++end;
        from = end + 1;
        ++line;
    }
    return codes;
}

QStringList codesOfText(const QByteArray& bytes) {
    QStringList codes;
    for (const ListedCode& c : listedCodesOfText(bytes))
        codes << c.code;
    return codes;
}

Result<std::vector<ListCell>> firstColumnOfWorkbook(const QByteArray& bytes, const QString& fileName) {
    Result<std::vector<ListCell>> result;
    auto archive = ZipArchive::fromBytes(bytes, fileName);
    if (!archive.ok()) {
        result.failure = archive.failure;
        return result;
    }
    ZipArchive& zip = *archive.value;
    // The sheet is read from the fixed part name. If it cannot be read, the failure's description
    // is prefixed to say so.
    const Result<QByteArray> sheet = zip.read(u"xl/worksheets/sheet1.xml"_s);
    if (!sheet.ok()) {
        result.failure = sheet.failure;
        result.failure->description =
            u"no readable first sheet in the workbook: "_s + sheet.failure->description;
        return result;
    }
    QStringList strings;
    // The shared-string part is optional: without it, cells hold only numbers or inline text.
    if (zip.contains(u"xl/sharedStrings.xml"_s)) {
        const Result<QByteArray> xml = zip.read(u"xl/sharedStrings.xml"_s);
        Result<QStringList> shared =
            xml.ok() ? sharedStrings(xml.value, fileName) : Result<QStringList>{{}, xml.failure};
        if (!shared.ok()) {
            result.failure = shared.failure;
            return result;
        }
        strings = std::move(shared.value);
    }
    BoundedXmlReader xml(sheet.value);
    QXmlStreamReader& r = xml.reader();
    while (!xml.atEnd()) {
        xml.readNext();
        if (!r.isStartElement() || r.name() != u"c")
            continue;
        const QString ref = r.attributes().value(u"r"_s).toString();
        const QString type = r.attributes().value(u"t"_s).toString();
        // Only references of the form A followed by a digit are kept, so columns such as AA or AB
        // are skipped.
        if (!(ref.size() >= 2 && ref[0] == u'A' && ref[1].isDigit()))
            continue;
        QString value;
        // The value and inline-text elements up to the cell's end are joined. For a shared-string
        // cell the joined value is an index, and an index outside the list resolves to an empty
        // string.
        while (!(r.isEndElement() && r.name() == u"c") && !xml.atEnd()) {
            xml.readNext();
            if (r.isStartElement() && (r.name() == u"v" || r.name() == u"t"))
                value += xml.readElementText();
        }
        if (type == u"s")
            value = strings.value(value.toInt());
        result.value.push_back({QStringView(ref).mid(1).toInt(), value, type.isEmpty() || type == u"n"});
    }
    if (xml.hasError())
        result.failure =
            Failure{ErrTypeMismatch, fileName, static_cast<int>(xml.lineNumber()), xml.errorString()};
    return result;
}

Result<QStringList> codesOfWorkbook(const QByteArray& bytes, const QString& fileName) {
    Result<QStringList> result;
    const Result<std::vector<ListCell>> cells = firstColumnOfWorkbook(bytes, fileName);
    // Any failure is passed along, yet the cells read before it are still converted.
    result.failure = cells.failure;
    for (const ListCell& cell : cells.value) {
        QString value = cell.text;
        if (cell.number)
            value = numberCode(value);
        value = value.trimmed();
        if (!value.isEmpty())
            result.value << value;
    }
    return result;
}

Result<QStringList> readCodeList(const QString& path) {
    Result<QStringList> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure =
            Failure{file.exists() ? ErrFileAccess : ErrFileNotFound, path, 0, file.errorString()};
        return result;
    }
    const QByteArray bytes = file.readAll();
    // Unlike readListedCodes, this path puts no limit on file size.
    if (bytes.startsWith("PK\x03\x04"))
        return codesOfWorkbook(bytes, path);
    result.value = codesOfText(bytes);
    return result;
}

} // namespace velora::risk

namespace velora::risk {

Result<std::vector<ListedCode>> readListedCodes(const QString& path) {
    Result<std::vector<ListedCode>> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure =
            Failure{file.exists() ? ErrFileAccess : ErrFileNotFound, path, 0, file.errorString()};
        return result;
    }
    // The limit is shown in megabytes by shifting the byte count right by 20.
    if (file.size() > kMaxCodeListBytes) {
        result.failure = Failure{ErrFileAccess, path, 0,
                                 u"liste çok büyük (en fazla %1 MB okunur)"_s.arg(kMaxCodeListBytes >> 20)};
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("PK\x03\x04")) {
        result.value = listedCodesOfText(bytes);
        return result;
    }
    const Result<QStringList> cells = codesOfWorkbook(bytes, path);
    result.failure = cells.failure;
    for (const QString& code : cells.value)
        result.value.push_back({code, 0});
    return result;
}

} // namespace velora::risk
