/*
 * Adds the driver to the shared component registry, which must happen before its scene loads.
 */
#include "tools/provingground/ProvingGroundComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "tools/provingground/ProvingGroundDriver.h"

namespace tools {

void RegisterProvingGroundComponents() { engine::ComponentRegistry::Get().Register<ProvingGroundDriver>(); }

}  // namespace tools
