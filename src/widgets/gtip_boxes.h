#pragma once

#include "core/gtip.h"

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QKeyEvent;

namespace velora {

// The five GTİP entry boxes Gtip(0)–Gtip(4) (4, 2, 2, 2 and 2 digits) with a dot between
// neighbours. Non-digits are removed as they arrive (the caret stays after the same digits), a
// box filled by the user hands the focus to the next one (not from the last), and a box selects
// its whole text when it gets the focus. Further keys belong to each window: see keyHandler and
// the signals.
class GtipBoxes : public QWidget {
    Q_OBJECT
public:
    explicit GtipBoxes(QWidget* parent = nullptr);

    static constexpr int kCount = 5;
    QLineEdit* box(int index) const { return edits_.at(static_cast<size_t>(index)); }
    QList<QLineEdit*> edits() const;
    // The box's index, or -1 when the object is none of the boxes.
    int indexOf(const QObject* object) const;

    gtip::Boxes boxes() const;
    // Fills the boxes (digits only, cut to each box's length) without moving the focus.
    void setBoxes(const gtip::Boxes& boxes);
    void clear();
    // The digits of all boxes run together.
    QString plainCode() const;

    // Called for every key press in a box before the box handles it; return true to consume it.
    using KeyHandler = std::function<bool(int index, QKeyEvent* event)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

    // Common navigation some windows use: Left, or Backspace without a selection, with the caret at
    // 0 goes to the previous box with the caret at its end; Right with the caret at the end goes to
    // the next box with the caret at its start. Off by default.
    void setArrowNavigation(bool on) { arrowNavigation_ = on; }
    // Gives a box the focus with the caret at its start or end (no selection).
    void focusBox(int index, bool caretAtEnd);

signals:
    // Enter or Return in a box.
    void returnPressed(int index);
    // A box's text changed (after non-digits were removed).
    void boxChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(int index);
    void edited(int index);
    bool navigate(int index, QKeyEvent* event);

    std::array<QLineEdit*, kCount> edits_{};
    KeyHandler keyHandler_;
    bool arrowNavigation_ = false;
    bool filtering_ = false;
    bool placingCaret_ = false;
};

} // namespace velora
