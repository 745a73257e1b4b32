/*
 * Extracts the text of each PDF page with poppler's C++ API, and splits text into blank-separated
 * words for assertions.
 */
#include "support/pdf_text.h"

#include <QRegularExpression>
#include <memory>
#include <poppler-document.h>
#include <poppler-page.h>

namespace velora::test {

std::optional<QStringList> pdfPageTexts(const QString& path) {
    const QByteArray file = path.toLocal8Bit();
    std::unique_ptr<poppler::document> document(poppler::document::load_from_file(file.toStdString()));
    if (!document)
        return std::nullopt;
    QStringList pages;
    for (int i = 0; i < document->pages(); ++i) {
        std::unique_ptr<poppler::page> page(document->create_page(i));
        // A page poppler cannot create still yields an empty entry, so list indexes keep matching
        // page numbers.
        if (!page) {
            pages << QString();
            continue;
        }
        const poppler::byte_array utf8 = page->text().to_utf8();
        pages << QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    return pages;
}

QStringList wordsOf(const QString& text) {
    // Built once; SkipEmptyParts drops the empty strings that leading or trailing blanks would
    // give.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

} // namespace velora::test
