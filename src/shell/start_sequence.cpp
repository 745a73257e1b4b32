/*
 * Maps each tick count of the start window to the step it triggers, and rewrites the year in the
 * maker's notice. startStep is a pure lookup: the caller advances a counter and applies whatever
 * the returned row sets, so counts without a row leave the window as it is.
 */
#include "shell/start_sequence.h"

#include <QRegularExpression>

namespace velora {

std::optional<StartStep> startStep(int count) {
    StartStep s;
    s.count = count;
    switch (count) {
    case 10:
        s.status = QString::fromUtf8("Sunucu bağlantısı kontrol ediliyor...");
        s.reachabilityTest = true;
        return s;
    case 14:
        s.progressWidth = 800;
        return s;
    case 16:
        s.progressWidth = 1200;
        return s;
    case 18:
        s.progressWidth = 1800;
        return s;
    case 20:
        s.progressWidth = 2600;
        return s;
    case 25:
        s.progressWidth = 3600;
        return s;
    case 28:
        s.progressWidth = 5700;
        return s;
    case 30:
        s.progressWidth = 6700;
        s.status = QString::fromUtf8("Program yükleniyor...");
        return s;
    case 32:
        s.progressWidth = 7100;
        return s;
    case 36:
        s.progressWidth = 7800;
        return s;
    case 40:
        s.progressWidth = 8200;
        s.finish = true;
        return s;
    default:
        return std::nullopt;
    }
}

QString noticeWithYear(const QString& notice, int year) {
    // The lookarounds keep a match to exactly four digits: in "12345 ve 2019" only "2019" matches,
    // never "1234".
    static const QRegularExpression fourDigits(QStringLiteral("(?<!\\d)\\d{4}(?!\\d)"));
    QRegularExpressionMatch last;
    auto it = fourDigits.globalMatch(notice);
    while (it.hasNext())
        last = it.next();
    // With no four-digit run, the notice comes back unchanged.
    if (!last.hasMatch())
        return notice;
    QString out = notice;
    out.replace(last.capturedStart(), 4, QString::number(year));
    return out;
}

} // namespace velora
