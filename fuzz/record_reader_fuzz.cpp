// Feeds arbitrary bytes to the record reader: field reads, field skips, whole-line reads, the
// date reader and the Windows-1254 code page. The first byte picks the order of the reads. Passing
// plain records by their quotes must see, and stop where, the field reads do.

#include "core/codepage.h"
#include "core/record_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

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

    {
        const int count = int(mode % 5) + 1;
        const int seenField = int(mode / 5) % count;
        const QByteArray all(bytes.data(), qsizetype(bytes.size()));
        RecordReader plain(all, QStringLiteral("fuzz"));
        RecordReader skipping(all, QStringLiteral("fuzz"));
        std::vector<FieldView> record;
        std::vector<std::string> byFields, byQuotes;
        while (!plain.atEnd() && plain.readFields(count, record))
            byFields.emplace_back(record[size_t(seenField)].bytes);
        while (!skipping.atEnd()) {
            skipping.skipPlainRecordsSeeing(count, seenField,
                                            [&](std::string_view f) { byQuotes.emplace_back(f); });
            if (skipping.atEnd() || !skipping.readFields(count, record))
                break;
            byQuotes.emplace_back(record[size_t(seenField)].bytes);
        }
        if (byFields != byQuotes || plain.position() != skipping.position() ||
            plain.failure().number != skipping.failure().number ||
            plain.failure().line != skipping.failure().line)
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
