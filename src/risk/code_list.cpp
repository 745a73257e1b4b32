#include "risk/code_list.h"

#include "core/codepage.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cstring>
#include <optional>
#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace velora::risk {

namespace {

quint32 le32(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}
quint16 le16(const QByteArray& b, qsizetype at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData() + at);
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

// One entry of a zip archive (stored or deflated), nullopt when missing or damaged.
std::optional<QByteArray> zipEntry(const QByteArray& zip, const QString& name) {
    const qsizetype n = zip.size();
    if (n < 22)
        return std::nullopt;
    // End of central directory: the last 0x06054b50 within the final 64 KiB + 22 bytes.
    qsizetype eocd = -1;
    for (qsizetype at = n - 22; at >= 0 && at >= n - 22 - 65535; --at)
        if (le32(zip, at) == 0x06054b50) {
            eocd = at;
            break;
        }
    if (eocd < 0)
        return std::nullopt;
    const int entries = le16(zip, eocd + 10);
    qsizetype at = le32(zip, eocd + 16);
    const QByteArray wanted = name.toUtf8();
    for (int i = 0; i < entries; ++i) {
        if (at + 46 > n || le32(zip, at) != 0x02014b50)
            return std::nullopt;
        const int method = le16(zip, at + 10);
        const quint32 packed = le32(zip, at + 20);
        const quint32 size = le32(zip, at + 24);
        const int nameLength = le16(zip, at + 28);
        const int extra = le16(zip, at + 30), comment = le16(zip, at + 32);
        const qsizetype local = le32(zip, at + 42);
        if (at + 46 + nameLength > n)
            return std::nullopt;
        if (zip.mid(at + 46, nameLength) == wanted) {
            if (local + 30 > n || le32(zip, local) != 0x04034b50)
                return std::nullopt;
            const qsizetype data = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
            if (data + qsizetype(packed) > n || size > 256u * 1024 * 1024)
                return std::nullopt;
            if (method == 0)
                return zip.mid(data, packed);
            if (method != 8)
                return std::nullopt;
            QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
            z_stream z{};
            if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
                return std::nullopt;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            z.avail_in = packed;
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = size;
            const int rc = inflate(&z, Z_FINISH);
            inflateEnd(&z);
            if (rc != Z_STREAM_END || z.total_out != size)
                return std::nullopt;
            return out;
        }
        at += 46 + nameLength + extra + comment;
    }
    return std::nullopt;
}

QStringList sharedStrings(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inItem = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inItem = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inItem) {
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            out << current;
            inItem = false;
        }
    }
    return out;
}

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

// The code of one line: its first tab-, semicolon- or comma-separated column, trimmed.
QString firstColumn(QStringView line) {
    for (QChar sep : {u'\t', u';', u','}) {
        const qsizetype at = line.indexOf(sep);
        if (at >= 0)
            line = line.left(at);
    }
    return line.trimmed().toString();
}

} // namespace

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
    const std::optional<QByteArray> sheet = zipEntry(bytes, u"xl/worksheets/sheet1.xml"_s);
    if (!sheet) {
        result.failure = Failure{ErrFileAccess, fileName, 0, u"no readable first sheet in the workbook"_s};
        return result;
    }
    const QStringList strings =
        sharedStrings(zipEntry(bytes, u"xl/sharedStrings.xml"_s).value_or(QByteArray()));
    QXmlStreamReader r(*sheet);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement() || r.name() != u"c")
            continue;
        const QString ref = r.attributes().value(u"r"_s).toString();
        const QString type = r.attributes().value(u"t"_s).toString();
        if (!(ref.size() >= 2 && ref[0] == u'A' && ref[1].isDigit()))
            continue;
        QString value;
        while (!(r.isEndElement() && r.name() == u"c") && !r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && (r.name() == u"v" || r.name() == u"t"))
                value += r.readElementText();
        }
        if (type == u"s")
            value = strings.value(value.toInt());
        result.value.push_back({QStringView(ref).mid(1).toInt(), value, type.isEmpty() || type == u"n"});
    }
    if (r.hasError())
        result.failure = Failure{ErrTypeMismatch, fileName, 0, r.errorString()};
    return result;
}

Result<QStringList> codesOfWorkbook(const QByteArray& bytes, const QString& fileName) {
    Result<QStringList> result;
    const Result<std::vector<ListCell>> cells = firstColumnOfWorkbook(bytes, fileName);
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
