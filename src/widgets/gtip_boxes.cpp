/*
 * Builds a row of kCount line edits, each limited to its gtip::kBoxLengths entry and separated by
 * dot labels, and keeps their text digit-only. textChanged of a box goes to filter, which strips
 * non-digits and emits boxChanged, and textEdited goes to edited, which moves the focus on once a
 * box is full. The widget also filters every box's events: it selects all text on focus and offers
 * key presses first to keyHandler_ and then, if enabled, to navigate. filtering_ stops the
 * filter's own re-entry, and placingCaret_ stops the select-all while focusBox moves the focus.
 */
#include "widgets/gtip_boxes.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace velora {

GtipBoxes::GtipBoxes(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QFontMetrics fm(font());
    for (int i = 0; i < kCount; ++i) {
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), this);
            dot->setAccessibleName(QString()); // punctuation only
            layout->addWidget(dot);
        }
        auto* edit = new QLineEdit(this);
        const int length = gtip::kBoxLengths[static_cast<size_t>(i)];
        edit->setObjectName(QStringLiteral("Gtip(%1)").arg(i));
        edit->setAccessibleName(QStringLiteral("GTİP %1. kutu").arg(i + 1));
        edit->setMaxLength(length);
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        edit->setAlignment(Qt::AlignCenter);
        // Each box is wide enough for one digit more than it holds, plus 12 pixels; a 4-digit box
        // is as wide as "00000" plus 12.
        edit->setFixedWidth(fm.horizontalAdvance(QString(length + 1, QLatin1Char('0'))) + 12);
        edit->installEventFilter(this);
        // Each lambda captures the box index i by value, so the handlers know which box fired
        // without a lookup.
        connect(edit, &QLineEdit::textChanged, this, [this, i] { filter(i); });
        connect(edit, &QLineEdit::textEdited, this, [this, i] { edited(i); });
        connect(edit, &QLineEdit::returnPressed, this, [this, i] { emit returnPressed(i); });
        edits_[static_cast<size_t>(i)] = edit;
        layout->addWidget(edit);
    }
    layout->addStretch(1);
    setFocusProxy(edits_[0]);
}

QList<QLineEdit*> GtipBoxes::edits() const {
    return QList<QLineEdit*>(edits_.begin(), edits_.end());
}

int GtipBoxes::indexOf(const QObject* object) const {
    for (int i = 0; i < kCount; ++i)
        if (edits_[static_cast<size_t>(i)] == object)
            return i;
    return -1;
}

gtip::Boxes GtipBoxes::boxes() const {
    gtip::Boxes out;
    for (int i = 0; i < kCount; ++i)
        out[static_cast<size_t>(i)] = edits_[static_cast<size_t>(i)]->text();
    return out;
}

void GtipBoxes::setBoxes(const gtip::Boxes& boxes) {
    for (int i = 0; i < kCount; ++i) {
        const int length = gtip::kBoxLengths[static_cast<size_t>(i)];
        // setText fires textChanged but not textEdited, so filter runs and emits boxChanged for
        // each box while edited never moves the focus.
        edits_[static_cast<size_t>(i)]->setText(gtip::digitsOnly(boxes[static_cast<size_t>(i)]).left(length));
    }
}

void GtipBoxes::clear() {
    for (QLineEdit* e : edits_)
        e->clear();
}

QString GtipBoxes::plainCode() const {
    QString code;
    for (const QLineEdit* e : edits_)
        code += e->text();
    return code;
}

void GtipBoxes::filter(int index) {
    if (filtering_)
        return;
    QLineEdit* edit = edits_[static_cast<size_t>(index)];
    const QString text = edit->text();
    const QString digits = gtip::digitsOnly(text);
    if (digits != text) {
        // The caret stays after the same digits it followed.
        const int caret = edit->cursorPosition();
        // For text "1a2b" with the caret at 3 (after "1a2"), two digits precede the caret, so it
        // lands at 2 in "12".
        const int kept = static_cast<int>(gtip::digitsOnly(QStringView(text).left(caret)).size());
        filtering_ = true;
        edit->setText(digits);
        edit->setCursorPosition(kept);
        filtering_ = false;
    }
    emit boxChanged(index);
}

void GtipBoxes::edited(int index) {
    QLineEdit* edit = edits_[static_cast<size_t>(index)];
    // Only user edits reach here; a box other than the last that reaches its maximum length passes
    // the focus on.
    if (index + 1 < kCount && edit->text().size() >= gtip::kBoxLengths[static_cast<size_t>(index)])
        edits_[static_cast<size_t>(index + 1)]->setFocus(Qt::OtherFocusReason);
}

void GtipBoxes::focusBox(int index, bool caretAtEnd) {
    if (index < 0 || index >= kCount)
        return;
    QLineEdit* edit = edits_[static_cast<size_t>(index)];
    // The flag makes eventFilter's FocusIn branch skip select-all, so the caret placed below is
    // not replaced by a selection.
    placingCaret_ = true;
    edit->setFocus(Qt::OtherFocusReason);
    placingCaret_ = false;
    edit->deselect();
    edit->setCursorPosition(caretAtEnd ? static_cast<int>(edit->text().size()) : 0);
}

bool GtipBoxes::navigate(int index, QKeyEvent* event) {
    QLineEdit* edit = edits_[static_cast<size_t>(index)];
    const int caret = edit->cursorPosition();
    // The keypad flag is masked out, so arrows from the number pad count as unmodified keys.
    const bool noModifiers = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!noModifiers)
        return false;
    if (index > 0 && caret == 0 &&
        (event->key() == Qt::Key_Left || (event->key() == Qt::Key_Backspace && !edit->hasSelectedText()))) {
        focusBox(index - 1, true);
        return true;
    }
    if (index + 1 < kCount && event->key() == Qt::Key_Right && caret == edit->text().size() &&
        (!edit->hasSelectedText() || edit->selectionEnd() == edit->text().size())) {
        focusBox(index + 1, false);
        return true;
    }
    return false;
}

bool GtipBoxes::eventFilter(QObject* watched, QEvent* event) {
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    QLineEdit* edit = edits_[static_cast<size_t>(index)];
    if (event->type() == QEvent::FocusIn && !placingCaret_) {
        edit->selectAll();
        // A click places the caret after the focus arrives; select again once it has.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, edit, [edit] {
                if (edit->hasFocus())
                    edit->selectAll();
            });
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window's handler sees every key first; arrow navigation applies only when that
        // handler declines the key.
        if (keyHandler_ && keyHandler_(index, key))
            return true;
        if (arrowNavigation_ && navigate(index, key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velora
