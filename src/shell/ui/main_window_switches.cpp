// The main window's command-line switches: a risk, tariff, BTB or legislation search at start.

#include "shell/command_line.h"
#include "shell/ui/main_window.h"
#include "shell/ui/tool_windows.h"

namespace velora {

// Parses the command line once and opens at most one tool window, chosen by its switch; with no
// switch nothing happens.
void Main::runMainCommandLine(const QString& commandLine) {
    const MainCommand cmd = parseMainCommand(commandLine);
    // Copies the code parts into the tool's code boxes, at most five; with fewer parts, the later
    // boxes are left as they are.
    auto fillCode = [&cmd](auto* tool) {
        for (int i = 0; i < cmd.codeParts.size() && i < 5; ++i)
            tool->setCodeBox(i, cmd.codeParts.at(i));
    };
    switch (cmd.kind) {
    case MainSwitch::None:
        return;
    case MainSwitch::Risk:
        if (auto* risk = dynamic_cast<RiskTool*>(openRiskWindow())) {
            fillCode(risk);
            // The import or export risk search runs after the code is filled.
            if (cmd.riskImport())
                risk->runImportSearch();
            else
                risk->runExportSearch();
        }
        return;
    case MainSwitch::Tari:
        if (auto* tariff = dynamic_cast<TariffTool*>(showToolWindow(QStringLiteral("Tarife")))) {
            // Code mode fills the boxes and searches by code, word mode searches by word; with
            // neither mode the window is only shown.
            if (cmd.codeMode()) {
                fillCode(tariff);
                tariff->runCodeSearch();
            } else if (cmd.wordMode()) {
                tariff->setWord(cmd.word);
                tariff->runWordSearch();
            }
        }
        return;
    case MainSwitch::Btbl:
        if (auto* btb = dynamic_cast<BtbTool*>(showToolWindow(QStringLiteral("Btbler")))) {
            if (cmd.codeMode()) {
                fillCode(btb);
                btb->runSearch();
            } else if (cmd.wordMode()) {
                btb->setWord(cmd.word);
                btb->runSearch();
            }
        }
        return;
    case MainSwitch::Mevz:
        // The legislation search always runs, with the word as parsed.
        if (auto* search =
                dynamic_cast<LegislationSearchTool*>(showToolWindow(QStringLiteral("FindMevzuat")))) {
            search->setWord(cmd.word);
            search->runSearch();
        }
        return;
    }
}

} // namespace velora
