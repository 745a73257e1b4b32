/*
 * Stands in for the desktop in tests: each call is appended to a public list in call order and
 * answered from fields the test sets beforehand, so nothing is opened or started. Tests script the
 * results, run the code, then inspect the lists; the static helpers build failing OpenResult
 * values to script.
 */
#pragma once

#include "platform/desktop.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace velora::test {

// One recorded startProgram call, holding its three arguments as passed.
struct StartedProgram {
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

// Records every desktop action; never opens or starts anything real.
class FakeDesktop : public Desktop {
public:
    // Recorded calls, in order.
    QStringList openedFiles;
    QList<QUrl> openedUrls;
    std::vector<StartedProgram> startedPrograms;
    QStringList associationQueries;

    // Scripted results.
    OpenResult openFileResult;                  // for every path not in openFileResults
    QHash<QString, OpenResult> openFileResults; // by exact path
    bool openUrlResult = true;
    bool startProgramResult = true;
    QHash<QString, QString> associations; // extension as asked (".doc") -> program path

    OpenResult openFile(const QString& path) override {
        openedFiles << path;
        // A per-path result wins; any other path gets openFileResult, so a test can fail one file
        // while others open.
        return openFileResults.value(path, openFileResult);
    }
    bool openUrl(const QUrl& url) override {
        openedUrls << url;
        return openUrlResult;
    }
    bool startProgram(const QString& program, const QStringList& arguments = {},
                      const QString& workingDirectory = {}) override {
        startedPrograms.push_back({program, arguments, workingDirectory});
        return startProgramResult;
    }
    QString associatedApplication(const QString& extension) override {
        associationQueries << extension;
        // Lookup is exact, so ".DOC" and ".doc" are separate keys; an unknown extension gives an
        // empty QString.
        return associations.value(extension);
    }

    // Script helpers.
    static OpenResult noApplication() {
        // Status NoApplication with a fixed error number and message, for scripting a file type
        // that has no program.
        OpenResult r;
        r.status = OpenResult::Status::NoApplication;
        r.errorNumber = 429;
        r.description = QStringLiteral("No application is associated with this file type");
        return r;
    }
    static OpenResult failed(int number, const QString& description) {
        OpenResult r;
        r.status = OpenResult::Status::Failed;
        r.errorNumber = number;
        r.description = description;
        return r;
    }
    // Association lookups are not counted, so a test that only queried associations still sees
    // nothing done.
    bool nothingDone() const {
        return openedFiles.isEmpty() && openedUrls.isEmpty() && startedPrograms.empty();
    }
};

} // namespace velora::test
