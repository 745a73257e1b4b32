#include "support/zip_builder.h"

#include <zip.h>

namespace velora::test {

QByteArray makeZip(const std::vector<std::pair<QString, QByteArray>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* s = zip_source_buffer(zip, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
        zip_file_add(zip, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip); // reads the entries' buffers, so they must live until here
    QByteArray out;
    if (zip_source_open(target) == 0) {
        char buffer[65536];
        zip_int64_t got;
        while ((got = zip_source_read(target, buffer, sizeof buffer)) > 0)
            out.append(buffer, static_cast<qsizetype>(got));
        zip_source_close(target);
    }
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

QByteArray makeXlsx(const QByteArray& sheetXml, const QByteArray& sharedStringsXml) {
    std::vector<std::pair<QString, QByteArray>> entries{{QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml}};
    if (!sharedStringsXml.isEmpty())
        entries.emplace_back(QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml);
    return makeZip(entries);
}

} // namespace velora::test
