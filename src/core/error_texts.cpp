#include "core/error_texts.h"

#include "core/errors.h"

#include <clocale>
#include <cstring>
#include <locale.h>

namespace velora {

QString errorDescription(int number) {
    switch (number) {
    case ErrTypeMismatch:
        return QStringLiteral("Değer okunamadı (tür uyuşmazlığı)");
    case ErrFileNotFound:
        return QStringLiteral("Dosya bulunamadı");
    case ErrPastEndOfFile:
        return QStringLiteral("Kayıt tamamlanmadan dosyanın sonuna gelindi");
    case ErrFileAccess:
        return QStringLiteral("Dosyaya erişilemedi");
    case ErrNoApplication:
        return QStringLiteral("İlişkili uygulama bulunamadı");
    default:
        return QStringLiteral("Beklenmeyen hata (%1)").arg(number);
    }
}

QString systemErrorText(int error) {
    // Made once from the environment: the messages' language and the character set to write them in.
    static const locale_t user =
        newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    return QString::fromLocal8Bit(user ? strerror_l(error, user) : std::strerror(error));
}

} // namespace velora
