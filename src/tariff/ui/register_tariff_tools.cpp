/*
 * Adds two named factories to the tool-window registry. "Tarife" builds the tariff lookup window
 * and "FindEsya" the goods index search, each from the context, shell hooks and parent the
 * registry passes in.
 */
#include "tariff/ui/register_tariff_tools.h"

#include "tariff/ui/find_esya.h"
#include "tariff/ui/tarife.h"

namespace velora {

void registerTariffTools(ToolWindowRegistry& registry) {
    registry.add(QStringLiteral("Tarife"),
                 [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
                     return new Tarife(context, shell, parent);
                 });
    registry.add(QStringLiteral("FindEsya"),
                 [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
                     return new FindEsya(context, shell, parent);
                 });
}

} // namespace velora
