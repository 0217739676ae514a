/*
 * Passes the game id and test-mode constants to the world's ad service from OnStarted.
 */
#include "game/ui/InitializeAds.h"

#include "engine/ads/AdService.h"
#include "game/progress/AdConstants.h"

namespace game {

void InitializeAds::OnStarted() {
    engine::AdService::Of(world()).Initialize(AdConstants::GAME_ID, AdConstants::TEST_MODE);
}

}  // namespace game
