/*
 * Checks that FakeContext hands out its test doubles through the AppContext pointers, and that
 * each double records its calls and answers from values the test scripts beforehand. Each test
 * sets public fields on the fake, such as queued answers, scripted results, running processes or
 * setting values. It then calls through the interfaces in fake.app and reads back the recorded
 * lists. Code given the context therefore reaches the same objects the test inspects.
 */
#include "support/fake_context.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velora;
using velora::test::FakeContext;

// Every pointer in the context must be the address of the matching member of the fake, not a copy,
// or calls made through ctx would never show up in the fake's records.
TEST(FakeContextTest, WiresEverySeamAndATemporaryDataRoot) {
    FakeContext fake;
    AppContext& ctx = fake;
    EXPECT_EQ(ctx.dialogs, &fake.dialogs);
    EXPECT_EQ(ctx.desktop, &fake.desktop);
    EXPECT_EQ(ctx.http, &fake.http);
    EXPECT_EQ(ctx.clock, &fake.clock);
    EXPECT_EQ(ctx.settings, &fake.settings);
    EXPECT_EQ(ctx.singleInstance, &fake.singleInstance);
    EXPECT_EQ(ctx.processes, &fake.processes);
    // The data root must end in a slash and must already exist on disk when the fake has just been
    // built.
    ASSERT_TRUE(ctx.dataRoot.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(ctx.dataRoot).exists());
}

// Each question takes the front of answers until the queue is empty and then falls back to
// defaultAnswer, and input does the same with inputs and defaultInput. So q1 gets No from the
// queue and q2 gets Yes, the first input gets the queued nullopt and the second gets "x".
TEST(FakeDialogsTest, AnswersFromTheQueueThenTheDefault) {
    FakeContext fake;
    fake.dialogs.answers = {Answer::No};
    fake.dialogs.defaultAnswer = Answer::Yes;
    fake.dialogs.inputs = {std::nullopt};
    fake.dialogs.defaultInput = QStringLiteral("x");

    EXPECT_EQ(fake.app.dialogs->question(QStringLiteral("q1"), MessageIcon::Question, QStringLiteral("T"),
                                         Answer::No),
              Answer::No);
    EXPECT_EQ(fake.app.dialogs->question(QStringLiteral("q2"), MessageIcon::Question), Answer::Yes);
    EXPECT_EQ(fake.app.dialogs->input(QStringLiteral("p"), QStringLiteral("T")), std::nullopt);
    EXPECT_EQ(fake.app.dialogs->input(QStringLiteral("p"), QStringLiteral("T")), QStringLiteral("x"));
    fake.app.dialogs->message(QStringLiteral("m"), MessageIcon::Error, QStringLiteral("Hata"));

    // Only the two question calls are counted in questions() and only the message call in
    // messages(), while texts() holds all five prompts in call order.
    ASSERT_EQ(fake.dialogs.questions().size(), 2u);
    EXPECT_EQ(fake.dialogs.questions()[0].defaultButton, Answer::No);
    EXPECT_EQ(fake.dialogs.questions()[0].title, QStringLiteral("T"));
    ASSERT_EQ(fake.dialogs.messages().size(), 1u);
    EXPECT_EQ(fake.dialogs.last().icon, MessageIcon::Error);
    EXPECT_EQ(fake.dialogs.texts(),
              (QStringList{QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("p"),
                           QStringLiteral("p"), QStringLiteral("m")}));
}

// Results are keyed by the exact path: "/a.doc" gets the scripted NoApplication, while the
// unscripted "/b.doc" succeeds. An extension with no association gives an empty string.
TEST(FakeDesktopTest, RecordsCallsAndAnswersFromTheScript) {
    FakeContext fake;
    fake.desktop.openFileResults.insert(QStringLiteral("/a.doc"), test::FakeDesktop::noApplication());
    fake.desktop.associations.insert(QStringLiteral(".doc"), QStringLiteral("/usr/bin/writer"));

    EXPECT_EQ(fake.app.desktop->openFile(QStringLiteral("/a.doc")).status, OpenResult::Status::NoApplication);
    EXPECT_TRUE(fake.app.desktop->openFile(QStringLiteral("/b.doc")).ok());
    EXPECT_EQ(fake.app.desktop->associatedApplication(QStringLiteral(".doc")),
              QStringLiteral("/usr/bin/writer"));
    EXPECT_EQ(fake.app.desktop->associatedApplication(QStringLiteral(".xls")), QString());
    EXPECT_TRUE(fake.app.desktop->startProgram(QStringLiteral("/p"), {QStringLiteral("arg")}));

    // Both openFile calls are recorded in call order, the failing one included.
    EXPECT_EQ(fake.desktop.openedFiles, (QStringList{QStringLiteral("/a.doc"), QStringLiteral("/b.doc")}));
    ASSERT_EQ(fake.desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(fake.desktop.startedPrograms[0].arguments, QStringList{QStringLiteral("arg")});
}

// Only an address registered with answer() succeeds, with status 200 and the given text. Any other
// address fails, but every call, failing ones too, is appended to requests together with its
// timeout.
TEST(FakeHttpTest, UnknownAddressesFail) {
    FakeContext fake;
    const QUrl known(QStringLiteral("http://127.0.0.1/a"));
    fake.http.answer(known, QStringLiteral("1-5"));
    const HttpText a = fake.app.http->fetchText(known, 3000);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(a.text, QStringLiteral("1-5"));
    EXPECT_FALSE(fake.app.http->fetchText(QUrl(QStringLiteral("http://127.0.0.1/b")), 10).ok);
    ASSERT_EQ(fake.http.requests.size(), 2u);
    EXPECT_EQ(fake.http.requests[0].timeoutMs, 3000);
}

// terminate needs the pid to be in running under a name that matches case-insensitively. Pid 42 is
// "bash", so it is refused. Pid 41 matches and is removed, so a second try fails. pids logs all
// three requested ids, refused ones included.
TEST(FakeProcessControlTest, TerminatesARunningProcessOfThatNameOnly) {
    FakeContext fake;
    fake.processes.running = {{41, QStringLiteral("Velora")}, {42, QStringLiteral("bash")}};
    EXPECT_FALSE(fake.app.processes->terminate(42, QStringLiteral("velora")));
    EXPECT_TRUE(fake.app.processes->terminate(41, QStringLiteral("velora")));
    EXPECT_FALSE(fake.app.processes->terminate(41, QStringLiteral("velora")));
    EXPECT_EQ(fake.processes.pids, (QList<qint64>{42, 41, 41}));
    EXPECT_EQ(fake.processes.running.keys(), QList<qint64>{42});
}

// An unset timeout reads as 10000; once "server/timeout_ms" is stored as the text "500", it reads
// back as the number 500.
TEST(FakeSettingsTest, FallsBackToTheDefaults) {
    FakeContext fake;
    EXPECT_EQ(fake.app.settings->requestTimeoutMs(), 10000);
    fake.settings.setValue(QStringLiteral("server/timeout_ms"), QStringLiteral("500"));
    EXPECT_EQ(fake.app.settings->requestTimeoutMs(), 500);
}
