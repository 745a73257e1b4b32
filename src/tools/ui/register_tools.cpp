/*
 * Adds two tool windows to the registry, "Dictionary" and "Meursing". Each has a factory that
 * builds its window on the given parent with the application context and ignores the shell hooks.
 */
#include "tools/ui/register_tools.h"

#include "tools/ui/dictionary_window.h"
#include "tools/ui/meursing_window.h"

namespace velora {

void registerReferenceTools(ToolWindowRegistry& registry) {
    registry.add(QStringLiteral("Dictionary"),
                 [](AppContext& context, ShellHooks&, QWidget* parent) -> QWidget* {
                     return new Dictionary(context, parent);
                 });
    registry.add(QStringLiteral("Meursing"),
                 [](AppContext& context, ShellHooks&, QWidget* parent) -> QWidget* {
                     return new Meursing(context, parent);
                 });
}

} // namespace velora
