/*
 * Turns a document file into plain text for searching. extract() reads the file whole after a size
 * check, picks a handler by sniffing the bytes rather than the file name, and dispatches. PDF goes
 * through poppler, the XML containers through ZipArchive and BoundedXmlReader, HTML through
 * libxml2, and old Word, RTF and Excel files through external programs run by runChild. Each
 * handler returns Result<QString>; a failure is relabelled with the file path, an over-long text
 * is refused, and the rest passes through tidy(). extractTextStart limits only an HTML page to its
 * first bytes.
 */
#include "fulltext/document_text.h"

#include "core/codepage.h"
#include "core/zip_archive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <libxml/HTMLparser.h>
#include <memory>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-page.h>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

namespace {

// The eight-byte signature that sniffFormat compares with the start of the file before looking for
// stream names inside it.
const QByteArray kOle2("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// Each ASCII character is followed by a zero byte, which is how such a name appears in UTF-16LE;
// "Book" becomes the eight bytes B,0,o,0,o,0,k,0.
QByteArray utf16Name(const char* ascii) {
    QByteArray out;
    for (const char* p = ascii; *p; ++p) {
        out += *p;
        out += '\0';
    }
    return out;
}

// The value is kept beside the failure, so a caller can pass on text read before the error
// (xlsxText does).
template <class T> Result<T> fail(const QString& file, const QString& why, T value = T{}) {
    Result<T> r;
    r.value = std::move(value);
    r.failure = Failure{ErrFileAccess, file, 0, why};
    return r;
}

// Blank runs inside a line collapse, blank lines go; what a search and a passage need. Each line
// as QString::simplified() leaves it, in one pass over the text (a passage reads it again).
QString tidy(const QString& text) {
    // The output never exceeds the input plus one closing line end: "a" gives "a\n". The buffer is
    // therefore sized text.size() + 1 and truncated to what was written.
    QString out(text.size() + 1, Qt::Uninitialized);
    QChar* o = out.data();
    bool inLine = false, blank = false;
    for (const QChar c : text) {
        if (c == u'\n') {
            if (inLine)
                *o++ = u'\n';
            inLine = blank = false;
        } else if (c.isSpace()) {
            // A space counts only once text has started on the line, so leading blanks vanish and
            // a run between words becomes one space: "  a  b \n\n c" gives "a b\nc\n".
            blank = inLine;
        } else {
            if (blank)
                *o++ = u' ';
            *o++ = c;
            inLine = true;
            blank = false;
        }
    }
    if (inLine)
        *o++ = u'\n';
    out.truncate(o - out.constData());
    return out;
}

// ---- Containers of XML ------------------------------------------------------------------------

// Text of one XML part: characters of the elements named `textElements` (all when empty), a line
// end after each element of `lineElements`, a tab for `tabElements`.
Result<QString> xmlPartText(const QByteArray& xml, const QString& where, const QStringList& textElements,
                            const QStringList& lineElements, const QStringList& tabElements) {
    Result<QString> r;
    BoundedXmlReader x(xml);
    QXmlStreamReader& rd = x.reader();
    // A counter rather than a flag, so a text element nested in another does not end the text when
    // the inner one closes.
    int inText = 0;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            if (textElements.contains(rd.qualifiedName()))
                ++inText;
            else if (tabElements.contains(rd.qualifiedName()))
                r.value += u'\t';
            break;
        case QXmlStreamReader::EndElement:
            if (textElements.contains(rd.qualifiedName()))
                --inText;
            if (lineElements.contains(rd.qualifiedName()))
                r.value += u'\n';
            break;
        case QXmlStreamReader::Characters:
            if (textElements.isEmpty() || inText > 0)
                r.value += rd.text();
            break;
        default:
            break;
        }
    }
    // On a bound or a syntax error, the failure carries the reader's line and message, and the
    // text gathered so far stays in the value.
    if (x.hasError())
        r.failure = Failure{ErrTypeMismatch, where, static_cast<int>(x.lineNumber()), x.errorString()};
    return r;
}

Result<QString> docxText(ZipArchive& zip, const QString& path) {
    const Result<QByteArray> xml = zip.read(u"word/document.xml"_s);
    if (!xml.ok())
        return fail<QString>(path, xml.failure->description);
    // Text comes from w:t runs; a paragraph, a break and a table row each end a line.
    return xmlPartText(xml.value, path, {u"w:t"_s}, {u"w:p"_s, u"w:br"_s, u"w:tr"_s}, {u"w:tab"_s});
}

Result<QString> odtText(ZipArchive& zip, const QString& path) {
    const Result<QByteArray> xml = zip.read(u"content.xml"_s);
    if (!xml.ok())
        return fail<QString>(path, xml.failure->description);
    // Only text inside the document body elements is kept; text:tab and text:s both add a tab.
    return xmlPartText(xml.value, path, {u"office:text"_s, u"office:spreadsheet"_s},
                       {u"text:p"_s, u"text:h"_s, u"text:line-break"_s}, {u"text:tab"_s, u"text:s"_s});
}

Result<QString> xlsxText(ZipArchive& zip, const QString& path) {
    Result<QString> r;
    QStringList shared;
    if (zip.contains(u"xl/sharedStrings.xml"_s)) {
        const Result<QByteArray> xml = zip.read(u"xl/sharedStrings.xml"_s);
        if (!xml.ok())
            return fail<QString>(path, xml.failure->description);
        BoundedXmlReader x(xml.value);
        QString current;
        while (!x.atEnd()) {
            x.readNext();
            QXmlStreamReader& rd = x.reader();
            // Each si element starts a new string. Every character run inside it is appended,
            // however deeply nested, and its end adds the string at the next index.
            if (rd.isStartElement() && rd.name() == u"si")
                current.clear();
            else if (rd.isCharacters())
                current += rd.text();
            else if (rd.isEndElement() && rd.name() == u"si")
                shared << current;
        }
        if (x.hasError())
            return fail<QString>(path, u"xl/sharedStrings.xml: "_s + x.errorString());
    }
    QStringList sheets;
    for (const QString& name : zip.entryNames())
        if (name.startsWith(u"xl/worksheets/sheet"_s) && name.endsWith(u".xml"_s))
            sheets << name;
    // Names sort as strings, so sheet10.xml comes before sheet2.xml.
    sheets.sort();
    for (const QString& sheet : sheets) {
        const Result<QByteArray> xml = zip.read(sheet);
        if (!xml.ok())
            return fail<QString>(path, xml.failure->description, r.value);
        BoundedXmlReader x(xml.value);
        QXmlStreamReader& rd = x.reader();
        QString type;
        while (!x.atEnd()) {
            x.readNext();
            if (rd.isStartElement() && rd.name() == u"c") {
                // The t attribute of the most recent cell start decides how the following v or t
                // value is read.
                type = rd.attributes().value(u"t"_s).toString();
            } else if (rd.isStartElement() && (rd.name() == u"v" || rd.name() == u"t")) {
                const QString value = x.readElementText();
                // A cell with t="s" holds an index into the shared strings: v "3" gives shared[3].
                // An index past the end gives an empty string, and a value that is not a number
                // reads as 0. Each value is followed by a tab, and each row end adds a line end.
                r.value += type == u"s" ? shared.value(value.toInt()) : value;
                r.value += u'\t';
            } else if (rd.isEndElement() && rd.name() == u"row") {
                r.value += u'\n';
            }
        }
        if (x.hasError())
            return fail<QString>(path, sheet + u": "_s + x.errorString(), r.value);
    }
    return r;
}

// ---- PDF --------------------------------------------------------------------------------------

void quietPoppler(const std::string&, void*) {}

Result<QString> pdfText(const QByteArray& bytes, const QString& path) {
    // poppler's debug output is silenced once, on the first call; a function-local static is
    // initialized exactly once, even across threads.
    static const bool quiet = [] {
        poppler::set_debug_error_function(quietPoppler, nullptr);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(bytes.constData(), bytes.size()));
    if (!doc)
        return fail<QString>(path, u"damaged PDF: poppler cannot open it"_s);
    if (doc->is_locked())
        return fail<QString>(path, u"encrypted PDF: its text cannot be read without the password"_s);
    Result<QString> r;
    const int pages = doc->pages();
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        // A page poppler cannot create is skipped; every other page adds its text and a line end.
        if (!page)
            continue;
        const poppler::byte_array utf8 = page->text().to_utf8();
        r.value += QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        r.value += u'\n';
    }
    return r;
}

// ---- Child extractors -------------------------------------------------------------------------

Result<QString> childText(const QString& program, const QStringList& args, const QString& path,
                          const ExtractorSettings& settings, const std::atomic<bool>* cancel) {
    const Result<QByteArray> out = runChild(program, args, settings.limits, cancel);
    if (!out.ok())
        return fail<QString>(path, out.failure->description);
    Result<QString> r;
    // The output is decoded as UTF-8, or as Windows-1254 when it is not valid UTF-8.
    r.value = decodeExtractorBytes(out.value);
    return r;
}

Result<QString> wordText(const QString& path, const ExtractorSettings& s, const std::atomic<bool>* cancel) {
    Result<QString> r =
        childText(s.antiword, {u"-m"_s, u"UTF-8.txt"_s, u"-w"_s, u"0"_s, path}, path, s, cancel);
    // antiword's text is kept only when it is not blank; an empty result also moves on to catdoc.
    if (r.ok() && !r.value.trimmed().isEmpty())
        return r;
    // After a cancel, the second program is not started.
    if (cancel && cancel->load())
        return r;
    // antiword refuses older Word files and very short texts; catdoc reads those.
    Result<QString> second = childText(s.catdoc, {u"-d"_s, u"utf-8"_s, u"-w"_s, path}, path, s, cancel);
    // When both programs fail, the failure names both reasons. When antiword gave blank text and
    // catdoc fails, only catdoc's reason is kept.
    if (!second.ok() && !r.ok())
        second.failure->description = r.failure->description + u"; "_s + second.failure->description;
    return second;
}

} // namespace

QString formatName(DocFormat format) {
    switch (format) {
    case DocFormat::Word:
        return u"doc"_s;
    case DocFormat::Rtf:
        return u"rtf"_s;
    case DocFormat::Excel:
        return u"xls"_s;
    case DocFormat::Pdf:
        return u"pdf"_s;
    case DocFormat::Docx:
        return u"docx"_s;
    case DocFormat::Xlsx:
        return u"xlsx"_s;
    case DocFormat::Odt:
        return u"odt"_s;
    case DocFormat::Html:
        // HTML is always named "htm"; Unknown gives an empty string.
        return u"htm"_s;
    case DocFormat::Unknown:
        break;
    }
    return QString();
}

// Tests run in a fixed order and the first match decides: RTF, the compound-file signature, the
// old Word headers, a PDF marker in the first 1024 bytes, a zip container, then HTML.
DocFormat sniffFormat(const QByteArray& bytes) {
    if (bytes.startsWith("{\\rtf"))
        return DocFormat::Rtf;
    if (bytes.startsWith(kOle2)) {
        if (bytes.contains(utf16Name("WordDocument")))
            return DocFormat::Word;
        if (bytes.contains(utf16Name("Workbook")) || bytes.contains(utf16Name("Book")))
            return DocFormat::Excel;
        // A compound file with neither stream name stops here as Unknown and never reaches the
        // later tests.
        return DocFormat::Unknown;
    }
    // Word for DOS/Windows 1.x–2.x before the compound file.
    if (bytes.size() > 2 && ((uchar(bytes[0]) == 0xDB && uchar(bytes[1]) == 0xA5) ||
                             (uchar(bytes[0]) == 0x9B && uchar(bytes[1]) == 0xA5) ||
                             (uchar(bytes[0]) == 0x31 && uchar(bytes[1]) == 0xBE)))
        return DocFormat::Word;
    if (bytes.left(1024).contains("%PDF-"))
        return DocFormat::Pdf;
    if (looksLikeZip(bytes)) {
        // Opening the container with default limits confirms it and lists its entries; one that
        // fails to open is Unknown rather than a failure.
        auto zip = ZipArchive::fromBytes(bytes, QString());
        if (!zip.ok())
            return DocFormat::Unknown;
        if (zip.value->contains(u"word/document.xml"_s))
            return DocFormat::Docx;
        if (zip.value->contains(u"xl/workbook.xml"_s) || zip.value->contains(u"xl/worksheets/sheet1.xml"_s))
            return DocFormat::Xlsx;
        if (zip.value->contains(u"content.xml"_s))
            return DocFormat::Odt;
        return DocFormat::Unknown;
    }
    // HTML is recognised from the lower-cased first 4096 bytes, after a leading UTF-8 byte-order
    // mark is removed. They must start with "<" after blanks and contain one of the four markers.
    QByteArray head = bytes.left(4096).toLower();
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    const QByteArray start = head.trimmed();
    if (start.startsWith("<") && (head.contains("<html") || head.contains("<!doctype html") ||
                                  head.contains("<body") || head.contains("<head")))
        return DocFormat::Html;
    return DocFormat::Unknown;
}

QString decodeExtractorBytes(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Any invalid UTF-8 sequence sends the whole output to the Windows-1254 table, not only the
    // bad part.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = cp1254::decode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return text;
}

namespace {

const char* const kBlockTags[] = {"p",  "div",   "br", "tr", "li",    "h1", "h2", "h3",         "h4", "h5",
                                  "h6", "table", "td", "th", "title", "dd", "dt", "blockquote", "pre"};

// The comparison ignores case, so <P> and <p> both end a line.
bool isBlock(const xmlChar* name) {
    for (const char* tag : kBlockTags)
        if (xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(tag)) == 0)
            return true;
    return false;
}

void collectText(xmlNode* node, QByteArray& out, int depth) {
    for (xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content)
                out += reinterpret_cast<const char*>(n->content);
        } else if (n->type == XML_ELEMENT_NODE && n->name) {
            // Script and style contents are never text, and such an element adds no line end
            // either.
            if (xmlStrcasecmp(n->name, BAD_CAST "script") == 0 ||
                xmlStrcasecmp(n->name, BAD_CAST "style") == 0)
                continue;
            // Below depth 256 the children of an element are dropped, but its own line end is
            // still added.
            if (depth < 256) // libxml2 bounds the tree depth itself; this bounds our recursion
                collectText(n->children, out, depth + 1);
            if (isBlock(n->name))
                out += '\n';
            else if (xmlStrcasecmp(n->name, BAD_CAST "td") == 0)
                out += '\t';
        }
    }
}

} // namespace

Result<QString> htmlText(const QByteArray& bytes, const QString& name, qsizetype limit, bool* cut) {
    // Pages are read on several threads at once (passages, the background index): libxml2 sets
    // itself up once, before any of them parses.
    static const bool ready = (xmlInitParser(), true);
    (void)ready;
    // A page says its code page in a meta tag; without one, UTF-8 when the bytes are, else
    // Windows-1254 (decoded here: the table is the program's own).
    const char* encoding = nullptr;
    // When the page names a charset, the input stays as given and encoding stays null, leaving the
    // choice to libxml2.
    QByteArray input = bytes;
    // Only the first 8192 bytes are searched for the word charset, read as Latin-1 so any byte is
    // accepted.
    const QLatin1StringView head(bytes.constData(), std::min<qsizetype>(bytes.size(), 8192));
    const qsizetype named = head.indexOf(QLatin1StringView("charset"), 0, Qt::CaseInsensitive);
    if (named < 0) {
        encoding = "UTF-8";
        if (!QByteArrayView(bytes).isValidUtf8())
            input = cp1254::decode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))
                        .toUtf8();
    }
    if (cut)
        *cut = false;
    // A negative limit reads the whole page. For example, limit 500 with "charset" at byte 300
    // cuts at 1324, and *cut is set only when bytes are really dropped.
    if (limit >= 0 && limit < input.size()) {
        // The meta tag that names the code page is read whole.
        qsizetype end = std::max(limit, named < 0 ? 0 : named + 1024);
        // Not inside a UTF-8 character (a page in a single-byte code page has none to cut).
        while (encoding && end > 0 && end < input.size() && (static_cast<uchar>(input[end]) & 0xC0) == 0x80)
            --end;
        if (end < input.size()) {
            input.truncate(end);
            if (cut)
                *cut = true;
        }
    }
    // NONET keeps libxml2 from fetching anything over the network and RECOVER keeps a broken page
    // parsing; the other flags silence messages and drop blank nodes.
    const int options = HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_RECOVER |
                        HTML_PARSE_NOBLANKS;
    htmlParserCtxtPtr ctxt = htmlNewParserCtxt();
    if (!ctxt)
        return fail<QString>(name, u"the page cannot be parsed"_s);
    htmlDocPtr doc = htmlCtxtReadMemory(ctxt, input.constData(), static_cast<int>(input.size()), nullptr,
                                        encoding, options);
    // libxml2 stops at its bounds (nesting depth, a broken encoding) and keeps what came before:
    // a page read only in part is refused rather than indexed as if whole.
    if (ctxt->disableSAX) {
        const xmlError* error = xmlCtxtGetLastError(ctxt);
        const QString why =
            error && error->message ? QString::fromUtf8(error->message).trimmed() : u"parse error"_s;
        if (doc)
            xmlFreeDoc(doc);
        htmlFreeParserCtxt(ctxt);
        return fail<QString>(name, u"the page is read only in part: "_s + why);
    }
    htmlFreeParserCtxt(ctxt);
    if (!doc)
        return fail<QString>(name, u"the page cannot be parsed"_s);
    QByteArray utf8;
    // Text is collected as UTF-8 bytes, the form libxml2 gives its nodes, and decoded once at the
    // end.
    collectText(xmlDocGetRootElement(doc), utf8, 0);
    xmlFreeDoc(doc);
    Result<QString> r;
    r.value = QString::fromUtf8(utf8);
    return r;
}

namespace {

Result<Extraction> extract(const QString& path, const ExtractorSettings& settings,
                           const std::atomic<bool>* cancel, qint64 pageStart) {
    Result<Extraction> r;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.failure = Failure{file.exists() ? ErrFileAccess : ErrFileNotFound, path, 0,
                            file.exists() ? u"cannot be read: "_s + file.errorString() : u"file not found"_s};
        return r;
    }
    // The size is checked before the file is read into memory.
    if (file.size() > settings.maxFileBytes) {
        r.failure = Failure{ErrFileAccess, path, 0,
                            u"larger than %1 MB (%2 MB): skipped"_s.arg(settings.maxFileBytes / (1024 * 1024))
                                .arg(file.size() / (1024 * 1024))};
        return r;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    // The format comes from the contents, so a misnamed file is still read by the right handler.
    r.value.format = sniffFormat(bytes);
    Result<QString> text;
    switch (r.value.format) {
    case DocFormat::Word:
        text = wordText(path, settings, cancel);
        break;
    case DocFormat::Rtf: {
        // unrtf's own text mode loses the Turkish code page; its HTML keeps every letter.
        const Result<QByteArray> html =
            runChild(settings.unrtf, {u"--html"_s, path}, settings.limits, cancel);
        // The HTML from unrtf is parsed in full; no page limit applies to it.
        text = html.ok() ? htmlText(html.value, path) : fail<QString>(path, html.failure->description);
        break;
    }
    case DocFormat::Excel:
        text = childText(settings.xls2csv, {u"-d"_s, u"utf-8"_s, u"-q"_s, u"0"_s, u"-c"_s, u"\t"_s, path},
                         path, settings, cancel);
        break;
    case DocFormat::Pdf:
        text = pdfText(bytes, path);
        break;
    case DocFormat::Docx:
    case DocFormat::Xlsx:
    case DocFormat::Odt: {
        auto zip = ZipArchive::fromBytes(bytes, path);
        if (!zip.ok()) {
            text = fail<QString>(path, zip.failure->description);
            break;
        }
        text = r.value.format == DocFormat::Docx   ? docxText(*zip.value, path)
               : r.value.format == DocFormat::Xlsx ? xlsxText(*zip.value, path)
                                                   : odtText(*zip.value, path);
        break;
    }
    case DocFormat::Html:
        // Only HTML honours pageStart; every other format is read whole.
        text = htmlText(bytes, path, pageStart, &r.value.partial);
        break;
    case DocFormat::Unknown:
        r.failure = Failure{ErrTypeMismatch, path, 0, u"unknown document format"_s};
        return r;
    }
    if (!text.ok()) {
        r.failure = text.failure;
        // The failure is always attributed to the document's path, whatever the handler put there.
        r.failure->file = path;
        return r;
    }
    // The limit is compared with the count of UTF-16 units, not bytes.
    if (text.value.size() > settings.limits.outputLimitBytes) {
        r.failure = Failure{ErrFileAccess, path, 0,
                            u"its text is longer than %1 MB: skipped"_s.arg(settings.limits.outputLimitBytes /
                                                                            (1024 * 1024))};
        return r;
    }
    r.value.text = tidy(text.value);
    return r;
}

} // namespace

Result<Extraction> extractText(const QString& path, const ExtractorSettings& settings,
                               const std::atomic<bool>* cancel) {
    return extract(path, settings, cancel, -1);
}

Result<Extraction> extractTextStart(const QString& path, qint64 bytes, const ExtractorSettings& settings,
                                    const std::atomic<bool>* cancel) {
    // A negative count becomes 0, keeping -1 for extractText's full read.
    return extract(path, settings, cancel, std::max<qint64>(bytes, 0));
}

} // namespace velora::fulltext
