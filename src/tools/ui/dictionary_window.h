#pragma once

#include "platform/app_context.h"
#include "tools/dictionary.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace velora {

// The terms dictionary window: the user types the beginning of a term, the window lists the terms
// that begin with it in the chosen language and shows the chosen one's equivalent and meaning.
class Dictionary : public QWidget {
    Q_OBJECT
public:
    explicit Dictionary(AppContext& context, QWidget* parent = nullptr);

    // The search (`AramaYap`): lists the entries of the search text's letter file that begin with it.
    void AramaYap();
    // One tick of `Timer1`: the fifth tick after the last change stops the timer and searches.
    void searchTick();
    DictionaryLanguage language() const { return m_language; }
    void setLanguage(DictionaryLanguage language); // as a click on "Türkçe" / "İngilizce"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restartDelay();
    void showEntry(QTreeWidgetItem* item);
    void moveSelection(int key);
    int pageSize() const;

    AppContext& m_context;
    DictionaryLanguage m_language = DictionaryLanguage::English;
    QAbstractButton* m_turkish; // `PTurkce`
    QAbstractButton* m_english; // `PEnglish`
    QLineEdit* m_search;        // `Text1`
    QCheckBox* m_loose;         // `TurkceYokSay`: Turkish mode only, off at every opening
    QTreeWidget* m_list;        // `Liste`
    QLabel* m_equivalentLabel;  // `Label3`
    QLineEdit* m_equivalent;    // `Text3`
    QPlainTextEdit* m_meaning;  // `Text2`
    QTimer* m_timer;            // `Timer1`
    int m_countdown = 0;
};

} // namespace velora
