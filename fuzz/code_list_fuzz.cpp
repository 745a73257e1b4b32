// Feeds arbitrary bytes to the risk batch's code-list reader: as a workbook (.xlsx, a zip of XML
// parts) and as a text list.

#include "fuzz_input.h"
#include "risk/code_list.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const Result<QStringList> book = risk::codesOfWorkbook(bytes, QStringLiteral("liste.xlsx"));
    if (book.failure && book.failure->number == 0)
        std::abort();
    for (const QString& code : book.value)
        if (code.isEmpty())
            std::abort(); // empty cells are skipped
    for (const QString& code : risk::codesOfText(bytes))
        if (code.isEmpty())
            std::abort();
    return 0;
}
