#pragma once

#include <QString>

class QDialogButtonBox;
class QMessageBox;

namespace velora {

// Loads Qt's own Turkish translations (qtbase_tr from the Qt translations folder) into the
// application, so standard buttons, file and print dialogs speak Turkish. Returns false when the
// translation file could not be loaded; the program then runs with the texts set below.
bool installTurkishTranslations();
// Where Qt's translations are looked for (the Qt translations folder, or the folder given by
// VELORA_QT_TRANSLATIONS for an installation that ships its own copy).
QString qtTranslationsFolder();

// The Turkish caption of a standard button the program uses ("Tamam", "Evet", "Hayır", "İptal",
// "Kaydet", "Kapat"), or "" for a button the program does not use.
QString turkishButtonText(int standardButton);
// Sets the Turkish caption on every standard button of the box, whatever translation is loaded.
void setTurkishButtonTexts(QMessageBox& box);
void setTurkishButtonTexts(QDialogButtonBox& box);

} // namespace velora
