#include "platform/ui/message_box_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace velora {

namespace {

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

QWidget* MessageBoxDialogs::owner() const {
    return parent_ ? parent_.data() : QApplication::activeWindow();
}

void MessageBoxDialogs::message(const QString& text, MessageIcon icon, const QString& title) {
    QMessageBox box(toQt(icon), titleOrDefault(title), text, QMessageBox::Ok, owner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Answer MessageBoxDialogs::question(const QString& text, MessageIcon icon, const QString& title,
                                   Answer defaultButton) {
    QMessageBox box(toQt(icon), titleOrDefault(title), text, QMessageBox::Yes | QMessageBox::No, owner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

std::optional<QString> MessageBoxDialogs::input(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(owner(), titleOrDefault(title), prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace velora
