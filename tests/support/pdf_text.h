#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace velora::test {

// The text of each page of a PDF file as a reader extracts it (poppler); nullopt when the file
// is missing or no PDF.
std::optional<QStringList> pdfPageTexts(const QString& path);

// The words of a text: runs between blanks and line breaks.
QStringList wordsOf(const QString& text);

} // namespace velora::test
