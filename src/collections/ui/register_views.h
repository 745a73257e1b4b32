#pragma once

#include "shell/ui/view_registry.h"

namespace velora {

// Registers the child views of the document collections: the category document list, the
// single-document page, the favourites and the collection browsers.
void registerCollectionViews(ViewRegistry& registry);

} // namespace velora
