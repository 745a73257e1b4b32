/*
 * Registers three view factories with the registry by name. Each one builds its view under the
 * given parent when asked. Only Hepsi receives the shell hooks, while BirLink and Favorities
 * ignore them. The name strings are the lookup keys, so renaming one changes what callers must ask
 * for.
 */
#include "collections/ui/register_views.h"

#include "collections/ui/birlink.h"
#include "collections/ui/favorities.h"
#include "collections/ui/hepsi.h"

namespace velora {

void registerCollectionViews(ViewRegistry& registry) {
    registry.add(QStringLiteral("Hepsi"),
                 [](AppContext& context, ShellHooks& shell, QWidget* parent) -> QWidget* {
                     return new Hepsi(context, shell, parent);
                 });
    registry.add(QStringLiteral("BirLink"),
                 [](AppContext& context, ShellHooks&, QWidget* parent) -> QWidget* {
                     return new BirLink(context, parent);
                 });
    registry.add(QStringLiteral("Favorities"),
                 [](AppContext& context, ShellHooks&, QWidget* parent) -> QWidget* {
                     return new Favorities(context, parent);
                 });
}

} // namespace velora
