#pragma once

#include "platform/app_context.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace velora {

// Shown before the start sequence when there is no data tree where the program looked (a fresh
// installation). It says where it looked, lets the user point at a data tree copied from Windows
// (stored as the setting paths/data_root) or writes the sample tree there for a try-out.
// Accepted: dataRoot() is the tree to use. Rejected: the user chose to quit.
class FirstStart : public QDialog {
    Q_OBJECT
public:
    // Writes the sample tree into the given folder (created by the writer) and returns "" or what
    // went wrong. Runs on a worker thread.
    using TreeWriter = std::function<QString(const QString& dataRoot)>;
    // Asks for a folder; "" when the user cancels.
    using FolderChooser = std::function<QString(QWidget* parent, const QString& startFolder)>;

    // chooser: empty for the desktop's folder dialog.
    FirstStart(AppContext& context, const QString& lookedAt, TreeWriter writer, FolderChooser chooser = {},
               QWidget* parent = nullptr);
    ~FirstStart() override;

    const QString& dataRoot() const { return m_dataRoot; }
    bool isWriting() const { return m_worker != nullptr; }

    void chooseFolder(); // "Klasör Seç..."
    void writeSample();  // "Örnek Verileri Yaz"

protected:
    void reject() override;

private:
    void sampleFinished(const QString& error);
    void setBusy(bool busy);

    AppContext& m_context;
    QString m_lookedAt;
    QString m_dataRoot;
    TreeWriter m_writer;
    FolderChooser m_chooser;
    QLineEdit* m_path;
    QLabel* m_status;
    QPushButton* m_choose;
    QPushButton* m_sample;
    QPushButton* m_quit;
    QThread* m_worker = nullptr;
};

} // namespace velora
