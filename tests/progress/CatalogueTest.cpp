/*
 * Pins the fixed tables of planets and jets, a few game constants and the advertising settings to
 * the values that the rest of the game relies on. Nothing here is built or changed at run time, so
 * a failure means that a table or a build setting was edited.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "game/progress/AdConfig.h"
#include "game/progress/AdConstants.h"
#include "game/progress/Constants.h"
#include "game/progress/Jets.h"
#include "game/progress/Planets.h"

using namespace game;

TEST(ProgressCatalogue, OnlyTheLastPlanetAndJetAreUnavailable) {
    ASSERT_EQ(Planets::PLANETS.size(), 7u);
    // For seven planets, i + 1 < 7 holds for indices 0 to 5 and fails for 6, so exactly the last
    // entry must be unavailable.
    for (std::size_t i = 0; i < Planets::PLANETS.size(); ++i)
        EXPECT_EQ(Planets::PLANETS[i].available, i + 1 < Planets::PLANETS.size()) << i;
    ASSERT_EQ(Jets::JETS.size(), 4u);
    for (std::size_t i = 0; i < Jets::JETS.size(); ++i)
        EXPECT_EQ(Jets::JETS[i].available, i + 1 < Jets::JETS.size()) << i;
}

TEST(ProgressCatalogue, PlanetNamesAreDottedCapitals) {
    for (const auto& p : Planets::PLANETS) {
        EXPECT_FALSE(p.details.empty()) << p.name;
        if (!p.available) continue;
        for (std::size_t i = 0; i < p.name.size(); ++i)
            EXPECT_TRUE(i % 2 ? p.name[i] == '.' : std::isupper(static_cast<unsigned char>(p.name[i])))
                << p.name;
        // A name such as "A." satisfies the alternation of capitals and dots, so the ending needs
        // its own check.
        EXPECT_NE(p.name.back(), '.');
    }
    EXPECT_EQ(Planets::PLANETS[6].name, "Unknown");
    EXPECT_EQ(Planets::PLANETS[6].details, "Coming Soon...");
}

TEST(ProgressCatalogue, JetPricesAndConstants) {
    EXPECT_EQ(Jets::JETS[0].costInCoins, 0);
    EXPECT_EQ(Jets::JETS[1].costInCoins, 8000);
    EXPECT_EQ(Jets::JETS[2].costInCoins, 10000);
    EXPECT_EQ(Jets::JETS[3].costInCoins, 14000);
    EXPECT_EQ(Jets::JETS[3].name, "Morrow");
    EXPECT_EQ(Constants::RETRY_COINS, 400);
    EXPECT_EQ(Constants::ADD_LIVES, 1);
}

TEST(ProgressCatalogue, AdConfigurationComesFromTheBuild) {
    const char* platformId =
        STARLANE_AD_PLATFORM_APPLE ? STARLANE_AD_APPLE_GAME_ID : STARLANE_AD_ANDROID_GAME_ID;
    EXPECT_EQ(AdConstants::GAME_ID, platformId);
    EXPECT_EQ(AdConstants::GAME_ID.size(), 7u);
    EXPECT_EQ(AdConstants::TEST_MODE, STARLANE_AD_TEST_MODE);
    EXPECT_EQ(AdConstants::REWARDED_AD_PID, "rewardedVideo");
}
