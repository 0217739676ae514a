/*
 * Has the world's render system track the flare from enable until disable.
 */
#include "engine/render/LensFlare.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LensFlare::OnEnabled() { RenderSystem::Of(world()).Track(this); }
void LensFlare::OnDisabled() { RenderSystem::Untrack(world(), this); }

}  // namespace engine
