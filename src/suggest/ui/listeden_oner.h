#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "suggest/suggest_batch.h"

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;

namespace velora {

// "Listeden Öner": a whole list of goods at once (pasted, or opened from a text, CSV or .xlsx
// file). Each item shows its first suggestion with its confidence; expanding it shows the others.
// Enter opens a code in the tariff window; the results export to a workbook. The list is asked
// off the interface thread, with its progress in the status line.
class ListedenOner : public QWidget {
    Q_OBJECT
public:
    ListedenOner(AppContext& context, ShellHooks& shell, std::shared_ptr<const suggest::SuggestIndex> index,
                 int period, QWidget* parent = nullptr);
    ~ListedenOner() override;

    // Reads a list file into the text box (the "Aç" button asks for the file, then does this).
    bool openFile(const QString& path);
    // Asks every item of the text box (the "Öner" button).
    void suggestAll();
    bool busy() const { return m_worker != nullptr; }
    QString statusText() const;
    // Writes the results to a workbook and opens it (the "Dışa Aktar" button).
    void exportResults();

    enum Column { LineColumn, TextColumn, CodeColumn, ConfidenceColumn, WordingColumn };
    enum Role { TargetRole = Qt::UserRole + 1 };

signals:
    void resultsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Answered {
        suggest::BatchItem item;
        std::vector<suggest::Suggestion> found;
    };
    void showAnswers(const suggest::BatchList& list, const std::vector<Answered>& answers);
    void openCode(QTreeWidgetItem* item);

    AppContext& m_context;
    ShellHooks& m_shell;
    std::shared_ptr<const suggest::SuggestIndex> m_index;
    suggest::Sources m_sources;
    QPlainTextEdit* m_text = nullptr;
    QTreeWidget* m_results = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_export = nullptr;
    QThread* m_worker = nullptr;
    std::shared_ptr<std::atomic<int>> m_done;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::vector<Answered> m_answers;
    // The list of the opened file, used as long as the text box shows it unchanged (its line
    // numbers are the file's).
    std::optional<suggest::BatchList> m_opened;
    QString m_openedText;
};

} // namespace velora
