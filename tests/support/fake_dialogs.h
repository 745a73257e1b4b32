#pragma once

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace velora::test {

// One message box, question or input box the program showed.
struct DialogCall {
    enum class Kind { Message, Question, Input, SaveFile };
    Kind kind = Kind::Message;
    QString text; // message text, question text or input prompt
    MessageIcon icon = MessageIcon::None;
    QString title;
    Answer defaultButton = Answer::Yes; // questions only
    QString defaultText;                // input boxes only; save dialogs: the proposed path
    Answer answer = Answer::Yes;        // what the fake answered (questions)
    std::optional<QString> input;       // what the fake answered (input boxes)
};

// Records every dialog and answers questions and input boxes from scripted queues; when a queue
// is empty the configurable default answer is given.
class FakeDialogs : public Dialogs {
public:
    std::vector<DialogCall> calls;
    std::deque<Answer> answers;                         // next answers to questions
    Answer defaultAnswer = Answer::Yes;                 // when `answers` is empty
    std::deque<std::optional<QString>> inputs;          // next answers to input boxes (nullopt = Cancel)
    std::optional<QString> defaultInput = std::nullopt; // when `inputs` is empty
    std::deque<std::optional<QString>> savePaths;       // next answers to save dialogs (nullopt = Cancel)
    // When `savePaths` is empty: the proposed path is accepted as it stands (true) or cancelled.
    bool acceptProposedPath = true;

    void message(const QString& text, MessageIcon icon, const QString& title = {}) override {
        DialogCall c;
        c.kind = DialogCall::Kind::Message;
        c.text = text;
        c.icon = icon;
        c.title = title;
        calls.push_back(c);
    }

    Answer question(const QString& text, MessageIcon icon, const QString& title = {},
                    Answer defaultButton = Answer::Yes) override {
        DialogCall c;
        c.kind = DialogCall::Kind::Question;
        c.text = text;
        c.icon = icon;
        c.title = title;
        c.defaultButton = defaultButton;
        if (!answers.empty()) {
            c.answer = answers.front();
            answers.pop_front();
        } else {
            c.answer = defaultAnswer;
        }
        calls.push_back(c);
        return c.answer;
    }

    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText = {}) override {
        DialogCall c;
        c.kind = DialogCall::Kind::Input;
        c.text = prompt;
        c.title = title;
        c.defaultText = defaultText;
        if (!inputs.empty()) {
            c.input = inputs.front();
            inputs.pop_front();
        } else {
            c.input = defaultInput;
        }
        calls.push_back(c);
        return c.input;
    }

    std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                    const QString& filter) override {
        DialogCall c;
        c.kind = DialogCall::Kind::SaveFile;
        c.text = filter;
        c.title = title;
        c.defaultText = proposedPath;
        if (!savePaths.empty()) {
            c.input = savePaths.front();
            savePaths.pop_front();
        } else if (acceptProposedPath) {
            c.input = proposedPath;
        }
        calls.push_back(c);
        return c.input;
    }

    // Calls of one kind, in order.
    std::vector<DialogCall> ofKind(DialogCall::Kind kind) const {
        std::vector<DialogCall> out;
        for (const auto& c : calls)
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
    std::vector<DialogCall> messages() const { return ofKind(DialogCall::Kind::Message); }
    std::vector<DialogCall> questions() const { return ofKind(DialogCall::Kind::Question); }
    std::vector<DialogCall> inputBoxes() const { return ofKind(DialogCall::Kind::Input); }
    std::vector<DialogCall> saveDialogs() const { return ofKind(DialogCall::Kind::SaveFile); }

    // Texts of every call, in order (handy for EXPECT_THAT(..., ElementsAre(...))).
    QStringList texts() const {
        QStringList out;
        for (const auto& c : calls)
            out << c.text;
        return out;
    }
    bool empty() const { return calls.empty(); }
    const DialogCall& last() const { return calls.back(); }
    void clear() { calls.clear(); }
};

} // namespace velora::test
