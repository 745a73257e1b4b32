/*
 * Gives Qt's standard widgets Turkish texts in two ways: by loading Qt's own qtbase_tr catalogue
 * into the application, and by setting fixed captions on the standard buttons of one box. The
 * second works even when the catalogue is missing.
 */
#include "platform/ui/turkish_texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace velora {

QString qtTranslationsFolder() {
    const QString own = qEnvironmentVariable("VELORA_QT_TRANSLATIONS");
    // An unset or empty VELORA_QT_TRANSLATIONS means Qt's own translations path.
    return own.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : own;
}

bool installTurkishTranslations() {
    // The translator lives as long as the application that holds it.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_tr"), qtTranslationsFolder())) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString turkishButtonText(int standardButton) {
    switch (standardButton) {
    case QMessageBox::Ok:
        return QStringLiteral("Tamam");
    case QMessageBox::Yes:
        return QStringLiteral("Evet");
    case QMessageBox::No:
        return QString::fromUtf8("Hayır");
    case QMessageBox::Cancel:
        return QString::fromUtf8("İptal");
    case QMessageBox::Save:
        return QStringLiteral("Kaydet");
    case QMessageBox::Close:
        return QStringLiteral("Kapat");
    default:
        return {};
    }
}

void setTurkishButtonTexts(QMessageBox& box) {
    // Buttons with no Turkish caption here, including non-standard ones, keep their current text.
    for (QAbstractButton* button : box.buttons()) {
        const QString text = turkishButtonText(box.standardButton(button));
        if (!text.isEmpty())
            button->setText(text);
    }
}

void setTurkishButtonTexts(QDialogButtonBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        const QString text = turkishButtonText(box.standardButton(button));
        if (!text.isEmpty())
            button->setText(text);
    }
}

} // namespace velora
