/*
 * Wraps Qt's modal dialogs behind the Dialogs interface. Each call builds a box on the stack,
 * owned by the remembered parent or else the window active at that moment, runs it with exec() and
 * maps the result to an Answer or an optional string. Standard buttons get fixed Turkish captions,
 * so they read the same whether or not Qt's translation loaded.
 */
#include "platform/ui/message_box_dialogs.h"

#include "platform/ui/turkish_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace velora {

namespace {

// MessageIcon::None falls through to NoIcon.
QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOrDefault(const QString& title) {
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

MessageBoxDialogs::MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

// QPointer goes null once the parent widget is destroyed, so a deleted parent falls back to the
// active window; with none active the box has no owner.
QWidget* MessageBoxDialogs::owner() const {
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

void MessageBoxDialogs::message(const QString& text, MessageIcon icon, const QString& title) {
    QMessageBox box(toQt(icon), titleOrDefault(title), text, QMessageBox::Ok, owner());
    // Plain text, so "<" or "&" in a message shows literally instead of being read as markup.
    box.setTextFormat(Qt::PlainText);
    setTurkishButtonTexts(box);
    box.exec();
}

Answer MessageBoxDialogs::question(const QString& text, MessageIcon icon, const QString& title,
                                   Answer defaultButton) {
    QMessageBox box(toQt(icon), titleOrDefault(title), text, QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the window counts as No, whatever the default button.
    box.setEscapeButton(QMessageBox::No);
    setTurkishButtonTexts(box);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> MessageBoxDialogs::input(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
    QInputDialog box(owner());
    box.setWindowTitle(titleOrDefault(title));
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setOkButtonText(turkishButtonText(QMessageBox::Ok));
    box.setCancelButtonText(turkishButtonText(QMessageBox::Cancel));
    // Cancel or closing gives nullopt; OK on an empty field gives an empty string.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

std::optional<QString> MessageBoxDialogs::saveFile(const QString& title, const QString& proposedPath,
                                                   const QString& filter) {
    const QString chosen = QFileDialog::getSaveFileName(owner(), titleOrDefault(title), proposedPath, filter);
    // An empty name from the save dialog means the user cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace velora
