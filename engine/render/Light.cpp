/*
 * Has the world's render system track the light from enable until disable.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnabled() { RenderSystem::Of(world()).Track(this); }
void Light::OnDisabled() { RenderSystem::Untrack(world(), this); }

}  // namespace engine
