#pragma once

#include "shell/command_line.h"
#include "shell/ui/shell_setup.h"

#include <QWidget>
#include <memory>

class QLabel;
class QTimer;

namespace velora {

class Main;
class PopupMenus;

// Start: the borderless start window. A 100 ms tick counter drives the step table: the
// reachability test at 10, the progress bar, and at 40 the command line, the main window and the
// start-window switches. Afterwards it stays loaded and hidden: it owns the pop-up menus.
class Start : public QWidget {
    Q_OBJECT
public:
    explicit Start(ShellSetup& setup);
    ~Start() override;

    // The start-window load: false when another instance of the program runs (the program then
    // ends silently). Otherwise the notice gets the current year and the tick timer is armed.
    bool load();

    int count() const;         // Sayac
    void setCount(int count);  // changes Sayac and runs the step handler
    int progressWidth() const; // ProgLab, twips
    QString status() const;    // Label2
    QString notice() const;    // Label4
    bool offline() const { return m_offline; }
    QTimer* timer() const { return m_timer1; }
    Main* mainWindow() const { return m_main.get(); }
    PopupMenus* popupMenus() const { return m_menus; }

private:
    void tick();
    void onCount(int count);
    void finish();
    void runStartSwitch(const StartCommand& command);
    void setProgressWidth(int twips);

    ShellSetup& m_setup;
    PopupMenus* m_menus;
    QLabel* m_picture;
    QLabel* m_status;
    QLabel* m_version;
    QLabel* m_notice;
    QLabel* m_sayac;
    QWidget* m_progress;
    QTimer* m_timer1;
    int m_progressTwips;
    bool m_offline = false;
    std::unique_ptr<Main> m_main;
};

} // namespace velora
