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
    bool partial = false; // the text of the document's start only (extractTextStart())
};

// The text of one document, as its own extractor reads it: antiword (catdoc when antiword cannot)
// for Word 97–2003, unrtf for RTF, xls2csv for Excel 97–2003, poppler for PDF, the zip reader for
// .docx/.xlsx/.odt, libxml2's HTML parser for web pages. A failure says why (the format found is
// kept in the value even then).
Result<Extraction> extractText(const QString& path, const ExtractorSettings& settings = {},
                               const std::atomic<bool>* cancel = nullptr);

// The same, reading a web page's first `bytes` bytes only (and at least up to a code page its
// head names): its text then runs as the whole page's does up to a few words before where it
// stops (`partial`). For a passage near a long page's start. Other formats are read whole.
Result<Extraction> extractTextStart(const QString& path, qint64 bytes, const ExtractorSettings& settings = {},
                                    const std::atomic<bool>* cancel = nullptr);

// Bytes an extractor handed over: UTF-8 when they are valid UTF-8, else Windows-1254.
QString decodeExtractorBytes(const QByteArray& bytes);

// The text of a web page (libxml2's HTML parser; scripts and styles left out, blocks on lines).
// `limit` >= 0: only the page's first `limit` bytes of text to parse (the code page is told from
// the whole page), and `*cut` says whether the page went on.
Result<QString> htmlText(const QByteArray& bytes, const QString& name, qsizetype limit = -1,
                         bool* cut = nullptr);

} // namespace velora::fulltext
