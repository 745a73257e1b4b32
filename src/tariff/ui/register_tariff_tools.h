#pragma once

#include "shell/ui/tool_windows.h"

namespace velora {

// Registers the tariff tool windows: the lookup window "Tarife" and the goods index "FindEsya".
void registerTariffTools(ToolWindowRegistry& registry);

} // namespace velora
