/*
 * Turns the build's advertising macros into constants; constinit makes the compiler reject a value
 * that would need code at start-up, so initialisation order between source files cannot matter.
 */
#include "game/progress/AdConstants.h"

#include "game/progress/AdConfig.h"

namespace game {

constinit const std::string_view AdConstants::ANDROID_GAME_ID = STARLANE_AD_ANDROID_GAME_ID;
constinit const std::string_view AdConstants::APPLE_GAME_ID = STARLANE_AD_APPLE_GAME_ID;
constinit const std::string_view AdConstants::GAME_ID =
    STARLANE_AD_PLATFORM_APPLE ? STARLANE_AD_APPLE_GAME_ID : STARLANE_AD_ANDROID_GAME_ID;
constinit const bool AdConstants::TEST_MODE = STARLANE_AD_TEST_MODE;
constinit const std::string_view AdConstants::REWARDED_AD_PID = "rewardedVideo";

}  // namespace game
