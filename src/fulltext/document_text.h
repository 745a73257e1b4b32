#pragma once

#include "core/errors.h"
#include "fulltext/child_process.h"

#include <QByteArray>
#include <QString>
#include <atomic>

namespace velora::fulltext {

// A document's format, told by its content: the sample's ".doc" files are RTF, a ".xls" may be an
// .xlsx workbook.
enum class DocFormat { Unknown, Word, Rtf, Excel, Pdf, Docx, Xlsx, Odt, Html };

// Short name kept in the index and shown in reports: "doc", "rtf", "xls", "pdf", "docx", "xlsx",
// "odt", "htm"; "" for Unknown.
QString formatName(DocFormat format);

// The format of a document from its first bytes (and, for the containers, its inner names).
// `bytes` is the whole file or at least its beginning.
DocFormat sniffFormat(const QByteArray& bytes);

// The extractor programs and the bounds. Tests point the programs at stand-ins.
struct ExtractorSettings {
    QString antiword = QStringLiteral("antiword");
    QString catdoc = QStringLiteral("catdoc");
    QString unrtf = QStringLiteral("unrtf");
    QString xls2csv = QStringLiteral("xls2csv");
    ChildLimits limits;
    qint64 maxFileBytes = 256LL * 1024 * 1024; // larger documents are skipped
};

struct Extraction {
    DocFormat format = DocFormat::Unknown;
    QString text;
};

// The text of one document, as its own extractor reads it: antiword (catdoc when antiword cannot)
// for Word 97–2003, unrtf for RTF, xls2csv for Excel 97–2003, poppler for PDF, the zip reader for
// .docx/.xlsx/.odt, libxml2's HTML parser for web pages. A failure says why (the format found is
// kept in the value even then).
Result<Extraction> extractText(const QString& path, const ExtractorSettings& settings = {},
                               const std::atomic<bool>* cancel = nullptr);

// Bytes an extractor handed over: UTF-8 when they are valid UTF-8, else Windows-1254.
QString decodeExtractorBytes(const QByteArray& bytes);

// The text of a web page (libxml2's HTML parser; scripts and styles left out, blocks on lines).
Result<QString> htmlText(const QByteArray& bytes, const QString& name);

} // namespace velora::fulltext
