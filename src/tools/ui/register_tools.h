#pragma once

#include "shell/ui/tool_windows.h"

namespace velora {

// Registers the reference tools: the terms dictionary ("Dictionary") and the Meursing calculator
// ("Meursing"), both separate windows.
void registerReferenceTools(ToolWindowRegistry& registry);

} // namespace velora
