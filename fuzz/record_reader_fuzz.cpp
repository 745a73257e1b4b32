// Feeds arbitrary bytes to the record reader: field reads, field skips, whole-line reads, the
// date reader and the Windows-1254 code page. The first byte picks the order of the reads.

#include "core/codepage.h"
#include "core/record_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Every byte of the code page survives a decode and encode.
    const QString decoded = cp1254::decode(bytes);
    if (decoded.size() != qsizetype(bytes.size()) ||
        cp1254::encode(decoded) != QByteArray(bytes.data(), qsizetype(bytes.size())))
        std::abort();

    // The date reader accepts or refuses; an accepted date formats and reads back the same.
    const QDateTime date = parseRecordDate(bytes.substr(0, 64));
    if (date.isValid()) {
        const QByteArray again = formatRecordDate(date).toLatin1();
        if (parseRecordDate(std::string_view(again.constData(), size_t(again.size()))) != date)
            std::abort();
    }

    RecordReader reader(QByteArray(bytes.data(), qsizetype(bytes.size())), QStringLiteral("fuzz"));
    std::vector<FieldView> fields;
    QString text;
    qsizetype last = -1;
    unsigned step = mode;
    // Each successful read moves forward; a read that does not is a hang in the making.
    while (!reader.atEnd()) {
        bool ok = false;
        switch (step % 4) {
        case 0:
            ok = reader.readFields(int(step % 7) + 1, fields);
            for (const FieldView& f : fields)
                text = f.text();
            break;
        case 1:
            ok = reader.skipFields(int(step % 5) + 1);
            break;
        case 2:
            ok = reader.readLine(text);
            break;
        default:
            ok = reader.readString(text);
            break;
        }
        if (!ok) {
            if (reader.failure().number == 0 || reader.failure().line < 1)
                std::abort();
            break;
        }
        if (reader.position() <= last)
            std::abort();
        last = reader.position();
        step = step * 31 + 7;
    }
    return 0;
}
