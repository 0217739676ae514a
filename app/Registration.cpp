#include "app/Registration.h"

#include "engine/path/PathComponents.h"

namespace app {

void RegisterAllComponents() { engine::RegisterPathComponents(); }

}  // namespace app
