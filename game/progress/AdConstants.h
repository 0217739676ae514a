#pragma once
// Configuration of the rewarded-video service. The identifiers and the test flag come from
// the build (STARLANE_AD_* cache variables), so a store build never needs a code change.

#include <string_view>

namespace game {

class AdConstants {
    static const std::string_view ANDROID_GAME_ID;
    static const std::string_view APPLE_GAME_ID;

public:
    static const std::string_view GAME_ID;  // the one of the target platform
    static const bool TEST_MODE;
    static const std::string_view REWARDED_AD_PID;
};

}  // namespace game
