#pragma once

#include <QDialog>

class QComboBox;

namespace velora {

// "Arama Sonuçları İçinde Bul": the small fixed dialog that asks for the text narrowing the results
// of the legislation search. "Filtrele", or Enter through the hidden default button, accepts.
class FindMevzuatSonuc : public QDialog {
    Q_OBJECT
public:
    explicit FindMevzuatSonuc(QWidget* parent = nullptr);
    QString text() const; // the typed text (Kelime)

private:
    QComboBox* m_word;
};

} // namespace velora
