/*
 * Adds the video offer's screen to the component registry.
 */
#include "engine/ads/Ads.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAdComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<VideoOfferScreen>();
}

}  // namespace engine
