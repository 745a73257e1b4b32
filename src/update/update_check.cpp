/*
 * Reads the installed-update record and turns it and the server's status answer into display texts
 * and a decision for the automatic check. readInstalledUpdate resolves the stored path under the
 * data root and hands it to readInstalledUpdateFile; decideUpdate weighs the offline flag, the
 * answer parsed by newestUpdateNumber, and that record.
 */
#include "update/update_check.h"

#include "core/error_texts.h"
#include "core/paths.h"
#include "core/record_file.h"

namespace velora {

Result<InstalledUpdate> readInstalledUpdate(const QString& dataRoot, int fields) {
    Result<InstalledUpdate> out;
    const QString stored = QString::fromUtf8(kInstalledUpdatePath);
    // A missing record fails with ErrFileNotFound before any open, naming the stored path.
    if (!fileExists(dataRoot, stored)) {
        out.failure = Failure{ErrFileNotFound, stored, 0, errorDescription(ErrFileNotFound)};
        return out;
    }
    out = readInstalledUpdateFile(resolvePath(dataRoot, stored), fields);
    // A reader failure without a file name gets the stored relative path, so messages name the
    // record as the program refers to it.
    if (out.failure && out.failure->file.isEmpty())
        out.failure->file = stored;
    return out;
}

Result<InstalledUpdate> readInstalledUpdateFile(const QString& path, int fields) {
    Result<InstalledUpdate> out;
    auto opened = RecordReader::open(path);
    if (!opened.ok()) {
        out.failure = opened.failure;
        return out;
    }
    RecordReader& reader = opened.value;
    // The date is read only when two fields are asked for; a failed read on either field takes the
    // reader's own failure.
    if (!reader.readString(out.value.number) || (fields > 1 && !reader.readString(out.value.date)))
        out.failure = reader.failure();
    return out;
}

QString updateStatusText(const std::optional<QString>& installedDate) {
    const QString version = QString::fromUtf8(kVersionText);
    if (!installedDate)
        return QString(15, QLatin1Char(' ')) + version;
    // With a date the text is the date, one blank and 13 more, then the version: 14 blanks in all;
    // without a date, 15 blanks lead.
    return *installedDate + QLatin1Char(' ') + QString(13, QLatin1Char(' ')) + version;
}

QString mainWindowCaption(const std::optional<QString>& installedDate) {
    QString caption = QString::fromUtf8(kProgramTitle);
    if (installedDate)
        caption += QStringLiteral("  (") + *installedDate + QLatin1Char(')');
    return caption;
}

QString updateListTitle(const QString& statusText) {
    return QString::fromUtf8("GÜNCELLEMELER (") + statusText + QLatin1Char(')');
}

std::optional<QString> newestUpdateNumber(const QString& answer) {
    const QString trimmed = answer.trimmed();
    // For the answer " 1-42 ": trimmed to "1-42", its first character is '1', and mid(2, 10) gives
    // "42".
    if (trimmed.isEmpty() || trimmed.at(0) != QLatin1Char('1'))
        return std::nullopt;
    return trimmed.mid(2, 10).trimmed();
}

UpdateDecision decideUpdate(bool offline, const HttpText& answer, const Result<InstalledUpdate>& installed) {
    // The order counts: offline first, then a failed request, then an answer without update
    // information, and only then the record.
    if (offline)
        return UpdateDecision::Skip;
    // A status request that raises an error is one of the check's failures, like an unreadable
    // record: the user is told to update with administrator rights and the program ends.
    if (!answer.ok)
        return UpdateDecision::MustUpdate;
    const auto newest = newestUpdateNumber(answer.text);
    if (!newest)
        return UpdateDecision::Skip;
    if (!installed.ok())
        return UpdateDecision::MustUpdate;
    // Numbers are compared as trimmed text, so "042" against "42" counts as different and starts
    // the updater.
    return installed.value.number.trimmed() == *newest ? UpdateDecision::UpToDate
                                                       : UpdateDecision::StartUpdater;
}

QString mustUpdateText() {
    return QString::fromUtf8("GÜNCELLEME YAPMANIZ GEREKMEKTEDİR.") + QStringLiteral("\r\n") +
           QString::fromUtf8("Güncelleme yapabilmeniz için lütfen programı sağ tıklayarak yönetici olarak "
                             "çalıştırınız ve anti-virus yazılımınızı devre dışı bırakınız.");
}

QString updaterMissingText() {
    return QString::fromUtf8("Sisteminizde güncelleme modülü bulunamadı.") + QStringLiteral("\r\n") +
           QString::fromUtf8("Lütfen yetkili satıcınızla görüşünüz.");
}

QString updaterMissingTitle() {
    return QString::fromUtf8("Online Güncelleme");
}

} // namespace velora
