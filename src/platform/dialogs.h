#pragma once

#include <QString>
#include <optional>

namespace velora {

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class Answer { Yes, No };

// Every message box and input box of the programs goes through this seam.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box with one OK button. An empty title means the program's default title.
    virtual void message(const QString& text, MessageIcon icon, const QString& title = {}) = 0;
    // A Yes/No question; defaultButton is the button Enter presses.
    virtual Answer question(const QString& text, MessageIcon icon, const QString& title = {},
                            Answer defaultButton = Answer::Yes) = 0;
    // An input box; nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;
    // A save-file dialog opened at `proposedPath` (folder and file name) showing files matching
    // `filter` ("Excel Çalışma Kitabı (*.xlsx)"); the chosen path, or nullopt when the user cancels.
    virtual std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                            const QString& filter) = 0;
};

} // namespace velora
