// Feeds arbitrary bytes to the full-text index's handling of documents: the format sniffing, the
// in-process readers (web pages, .docx/.xlsx/.odt, PDF), the decoding of what an extractor hands
// over and the tokenizer that cuts the text into the index's words. The Word, RTF and Excel 97
// extractors are child processes; they are pointed at a missing program, so only the refusal runs.

#include "fuzz_input.h"
#include "fulltext/document_text.h"
#include "fulltext/turkish_tokenizer.h"

#include <cstdint>
#include <cstdlib>

using namespace velora::fulltext;

namespace {

// Every token lies inside the text, in order, and is never longer than a word may be.
void checkTokens(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    int last = 0;
    tokenize(std::string_view(utf8.constData(), size_t(utf8.size())), [&](const Token& t) {
        if (t.start < last || t.end <= t.start || t.end > utf8.size() || t.text.empty())
            std::abort();
        if (QString::fromUtf8(utf8.constData() + t.start, t.end - t.start).size() > kMaxTokenChars)
            std::abort();
        last = t.end;
        return true;
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = velora::fuzz::bytesOf(data, size);
    const DocFormat sniffed = sniffFormat(bytes);
    checkTokens(decodeExtractorBytes(bytes));
    if (const auto page = htmlText(bytes, QStringLiteral("belge.htm")); page.ok())
        checkTokens(page.value);

    ExtractorSettings settings;
    settings.antiword = settings.catdoc = settings.unrtf = settings.xls2csv =
        QStringLiteral("/nonexistent/extractor");
    const QString path = velora::fuzz::writeInput(QStringLiteral("belge"), data, size);
    const auto r = extractText(path, settings);
    // The format found is kept even when reading fails, and it is the one sniffed from the bytes.
    if (r.value.format != sniffed)
        std::abort();
    if (r.ok())
        checkTokens(r.value.text);
    return 0;
}
