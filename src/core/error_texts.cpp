#include "core/error_texts.h"

#include "core/errors.h"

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

} // namespace velora
