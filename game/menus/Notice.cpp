/*
 * Makes Close callable by name; it destroys the whole object, not just this component.
 */
#include "game/menus/Notice.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void Notice::Describe(engine::ComponentType<Notice>& t) { t.method("Close", &Notice::Close); }

void Notice::Close() { world().Destroy(&object()); }

}  // namespace game
