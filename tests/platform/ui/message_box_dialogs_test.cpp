/*
 * Drives MessageBoxDialogs, the Turkish translation setup and QtDesktop with real modal Qt
 * widgets. message, question and input block in their own event loop, so each test first schedules
 * whenModal and only then makes the call. whenModal keeps rescheduling itself on zero-delay timers
 * until a modal widget is active. It then hands the widget to a callback that records what it
 * shows and closes it by clicking, accepting or rejecting. The blocking call then returns, and the
 * test checks what was seen and returned.
 */
#include "platform/ui/message_box_dialogs.h"
#include "platform/ui/qt_desktop.h"
#include "platform/ui/turkish_texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Holds what a QMessageBox showed, copied before the box closes, so it can be checked after the
// blocking call returns.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Looks at the next modal box once it is up, then lets `act` close it.
void whenModal(const std::function<void(QWidget*)>& act) {
    // The timer fires only once the blocking call's event loop runs. If no modal widget is up yet,
    // it schedules itself again rather than failing.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal)
            act(modal);
        else
            whenModal(act);
    });
}

// A widget that is not a QMessageBox gives the default SeenBox: empty texts, NoIcon and NoButton.
SeenBox inspect(QWidget* modal) {
    SeenBox seen;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        // standardButton maps the default push button back to its StandardButton, and a box with
        // no default button gives NoButton.
        seen.defaultButton =
            box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    }
    return seen;
}

} // namespace

TEST(MessageBoxDialogsTest, MessageShowsItsIconAndTheProgramNameAsDefaultTitle) {
    QApplication::setApplicationName(QStringLiteral("Velora"));
    MessageBoxDialogs dialogs;
    SeenBox seen;
    whenModal([&seen](QWidget* modal) {
        seen = inspect(modal);
        static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    // No title is passed, so the box must use the application name set just above. The text with
    // CRLF breaks must arrive unchanged.
    dialogs.message(QStringLiteral("Satır 1\r\nSatır 2"), MessageIcon::Error);
    EXPECT_EQ(seen.title, QStringLiteral("Velora"));
    EXPECT_EQ(seen.text, QStringLiteral("Satır 1\r\nSatır 2"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(MessageBoxDialogsTest, QuestionsHonourTheDefaultButton) {
    MessageBoxDialogs dialogs;
    // Both Yes and No are tried as the default, so the test can tell "honours the default" apart
    // from "always answers Yes".
    for (const Answer wanted : {Answer::Yes, Answer::No}) {
        SeenBox seen;
        whenModal([&seen](QWidget* modal) {
            seen = inspect(modal);
            // Enter presses the default button.
            static_cast<QMessageBox*>(modal)->defaultButton()->click();
        });
        const Answer got = dialogs.question(QStringLiteral("Devam?"), MessageIcon::Question,
                                            QStringLiteral("Excele Gönder"), wanted);
        EXPECT_EQ(got, wanted);
        EXPECT_EQ(seen.title, QStringLiteral("Excele Gönder"));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.defaultButton, wanted == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    }
}

TEST(MessageBoxDialogsTest, InputReturnsTheTextOrNothingOnCancel) {
    MessageBoxDialogs dialogs;
    // The third argument to input is the starting text, and accepting returns the edited text
    // rather than the starting one.
    whenModal([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), QStringLiteral("eski"));
        input->setTextValue(QStringLiteral("Ahmet Yılmaz"));
        input->accept();
    });
    EXPECT_EQ(dialogs.input(QStringLiteral("İsim"), QStringLiteral("Hizmete Özel"), QStringLiteral("eski")),
              QStringLiteral("Ahmet Yılmaz"));

    // Rejecting the dialog gives nullopt, which is distinct from an empty string.
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialogs.input(QStringLiteral("İsim"), QStringLiteral("Hizmete Özel")), std::nullopt);
}

// The captions of a box's buttons as the user reads them (mnemonic marks dropped), in box order.
QStringList buttonTexts(const QList<QAbstractButton*>& buttons) {
    QStringList texts;
    for (QAbstractButton* b : buttons)
        texts << b->text().remove(QLatin1Char('&'));
    // Sorting makes the comparison independent of the button order the platform's style uses.
    texts.sort();
    return texts;
}

TEST(TurkishTextsTest, QtsOwnTranslationGivesTurkishStandardButtons) {
    // Qt's translation alone, on boxes the program did not touch.
    ASSERT_TRUE(installTurkishTranslations()) << qPrintable(qtTranslationsFolder());
    QMessageBox plain(QMessageBox::Question, QStringLiteral("Hatalı GTİP"), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(buttonTexts(plain.buttons()), QStringList({QStringLiteral("Evet"), QStringLiteral("Hayır")}));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttonTexts(buttons.buttons()),
              QStringList({QStringLiteral("Tamam"), QStringLiteral("İptal")}));
}

TEST(TurkishTextsTest, TheProgramsBoxesSpeakTurkishWhateverTranslationIsLoaded) {
    MessageBoxDialogs dialogs;
    QStringList questionButtons, messageButtons, inputButtons;
    // The program's own boxes must show Turkish captions: Evet/Hayır for a question, Tamam for a
    // message, and Tamam/İptal for input.
    whenModal([&](QWidget* modal) {
        questionButtons = buttonTexts(static_cast<QMessageBox*>(modal)->buttons());
        static_cast<QMessageBox*>(modal)->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.question(QStringLiteral("Devam?"), MessageIcon::Question), Answer::No);
    EXPECT_EQ(questionButtons, QStringList({QStringLiteral("Evet"), QStringLiteral("Hayır")}));
    whenModal([&](QWidget* modal) {
        messageButtons = buttonTexts(static_cast<QMessageBox*>(modal)->buttons());
        static_cast<QMessageBox*>(modal)->accept();
    });
    dialogs.message(QStringLiteral("Bilgi"), MessageIcon::Information);
    EXPECT_EQ(messageButtons, QStringList({QStringLiteral("Tamam")}));
    whenModal([&](QWidget* modal) {
        // The input dialog's buttons sit in a QDialogButtonBox child, not on the dialog itself.
        inputButtons = buttonTexts(modal->findChild<QDialogButtonBox*>()->buttons());
        static_cast<QDialog*>(modal)->reject();
    });
    dialogs.input(QStringLiteral("İsim"), QStringLiteral("Hizmete Özel"));
    EXPECT_EQ(inputButtons, QStringList({QStringLiteral("Tamam"), QStringLiteral("İptal")}));
}

TEST(QtDesktopTest, MissingFilesAndUnknownTypesAreToldApartWithoutOpeningAnything) {
    QTemporaryDir dir;
    QtDesktop desktop;
    // A path that does not exist is reported as Failed with errorNumber 53, before anything is
    // launched.
    const OpenResult missing = desktop.openFile(dir.filePath(QStringLiteral("yok.doc")));
    EXPECT_EQ(missing.status, OpenResult::Status::Failed);
    EXPECT_EQ(missing.errorNumber, 53);

    const QString unknown = dir.filePath(QStringLiteral("dosya.velorabilinmeyen"));
    QFile f(unknown);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An existing file whose extension has no application is reported as NoApplication with
    // errorNumber 429, which keeps it separate from the missing-file case.
    const OpenResult none = desktop.openFile(unknown);
    EXPECT_EQ(none.status, OpenResult::Status::NoApplication);
    EXPECT_EQ(none.errorNumber, 429);

    // An empty program path fails, and an empty extension gives an empty application path.
    EXPECT_FALSE(desktop.startProgram(QString()));
    EXPECT_EQ(desktop.associatedApplication(QString()), QString());
}
