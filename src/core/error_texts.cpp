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
    // Made once: the messages in the language the environment asks for, written in UTF-8 (what the
    // text is read as), as the application object would have set the C library up.
    static const locale_t user = [] {
        const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (!utf8)
            return static_cast<locale_t>(nullptr);
        const locale_t both = newlocale(LC_MESSAGES_MASK, "", utf8); // takes utf8 over when it succeeds
        return both ? both : utf8;
    }();
    return QString::fromUtf8(user ? strerror_l(error, user) : std::strerror(error));
}

} // namespace velora
