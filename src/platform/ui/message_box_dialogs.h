#pragma once

#include "platform/dialogs.h"

#include <QPointer>
#include <QString>

#include <QWidget>

namespace velora {

// Message boxes, input boxes and the save dialog with Qt's standard dialogs, their buttons in
// Turkish. An empty title shows the
// application's name, like the classic message box.
class MessageBoxDialogs : public Dialogs {
public:
    // parent: owner of the boxes; none = the active window.
    explicit MessageBoxDialogs(QWidget* parent = nullptr);

    void message(const QString& text, MessageIcon icon, const QString& title = {}) override;
    Answer question(const QString& text, MessageIcon icon, const QString& title = {},
                    Answer defaultButton = Answer::Yes) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText = {}) override;
    std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                    const QString& filter) override;

    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* owner() const;
    QPointer<QWidget> parent_;
};

} // namespace velora
