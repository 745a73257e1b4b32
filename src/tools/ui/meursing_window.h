#pragma once

#include "platform/app_context.h"
#include "tools/meursing.h"

#include <QLineEdit>
#include <QWidget>
#include <array>

class QAbstractButton;
class QLabel;
class QKeyEvent;

namespace velora {

// One box of `Giris`: its whole text is selected when it gets the focus, and an input box with the
// focus is light orange.
class MeursingBox : public QLineEdit {
    Q_OBJECT
public:
    MeursingBox(int index, QWidget* parent);
    int index() const { return m_index; }
    static QColor focusColour();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintBase(const QColor& colour);
    int m_index;
};

// The Meursing calculator: the additional code of a composition, its two amounts per 100 kg, and
// those amounts for a weight in euro and in lira. Everything follows the boxes as the user types.
class Meursing : public QWidget {
    Q_OBJECT
public:
    explicit Meursing(AppContext& context, QWidget* parent = nullptr);

    static constexpr int kInputs = 12;
    static constexpr int kBoxes = 19;
    QLineEdit* box(int index) const { return m_boxes.at(static_cast<size_t>(index)); }
    const MeursingTable& table() const { return m_table; }
    // The folders searched for a calculator (PATH when empty).
    void setCalculatorFolders(const QStringList& folders) { m_calculatorFolders = folders; }
    void startCalculator(); // `XPButton2`

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Escape from the buttons closes too

private:
    void loadTable();
    void boxChanged(int index);
    void findCode();
    void takeAmounts();
    void euroAmounts();
    void liraAmounts();
    bool isFull(int index) const;
    bool inputEnabled(int index) const;
    void focusBox(int index, bool caretAtTwo);
    int neighbour(int index, int step) const; // next/previous enabled input box, -1 when none
    bool handleKey(MeursingBox* box, QKeyEvent* key);

    AppContext& m_context;
    MeursingTable m_table;
    std::array<MeursingBox*, kBoxes> m_boxes{};
    QAbstractButton* m_close;      // `XPButton1`
    QAbstractButton* m_calculator; // `XPButton2`
    QLabel* m_problem;             // why no code is shown
    QStringList m_calculatorFolders;
};

} // namespace velora
