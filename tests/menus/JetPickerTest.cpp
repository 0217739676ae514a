// The jet hangar on the real "Jets" scene: what each jet offers, buying through the coin
// counter, selecting, the camera's glide, and where back leads, with the save file read back.

#include "MenuWorld.h"
#include "game/progress/Jets.h"

namespace {

using Hangar = test::MenuWorld;
using game::PlayerData;
using Names = std::vector<std::string>;

// Shown() reports which of these are visible, so comparing it with a single name also proves that
// the others are hidden.
const Names kActions = {"Select", "Selected", "Buy", "Locked", "Upcoming"};

// lives, planet, planetsUnlocked, station, coins, jet, jetsOwned, jetsUnlocked
PlayerData Jets(int coins, int jet, int owned, int unlocked, int planet = 0) {
    // Lives stay at 3, and planetsUnlocked and station at 0, so the cases differ just in what the
    // hangar looks at.
    return {3, planet, 0, 0, coins, jet, owned, unlocked};
}

// The owned and unlocked fields act as highest indices. With jet 1, owned 1 and unlocked 2, jet 0
// can be selected, jet 1 is selected and jet 2 is for sale. Jet 3 stays Upcoming even in the case
// where unlocked is 3.
TEST_F(Hangar, OpensOnTheFirstJetAndOffersOneActionEach) {
    struct Case {
        PlayerData record;
        Names actions[4];
    } cases[] = {
        {Jets(0, 0, 0, 0), {{"Selected"}, {"Locked"}, {"Locked"}, {"Upcoming"}}},
        {Jets(0, 1, 1, 2), {{"Select"}, {"Selected"}, {"Buy"}, {"Upcoming"}}},
        {Jets(0, 2, 2, 3), {{"Select"}, {"Select"}, {"Selected"}, {"Upcoming"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.ToString());
        Open("Jets", c.record);
        // Holds for the record with jet 2 selected too: the view does not follow the selection.
        EXPECT_FLOAT_EQ(Camera().position().x, 0) << "always on the first jet";
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("jet " + std::to_string(i));
            const auto& entry = game::Jets::JETS[static_cast<std::size_t>(i)];
            EXPECT_EQ(Label("Canvas/JetName"), entry.name);
            EXPECT_EQ(Shown(kActions), c.actions[i]);
            EXPECT_EQ(Active("Canvas/Previous"), i > 0);
            EXPECT_EQ(Active("Canvas/Next"), i < 3);
            auto slider = [&](const char* name) {
                return world->FindPath(std::string("Canvas/") + name)
                    ->GetComponent<engine::Slider>()
                    ->value();
            };
            EXPECT_FLOAT_EQ(slider("Speed"), static_cast<float>(entry.maxSpeed));
            EXPECT_FLOAT_EQ(slider("Shift"), static_cast<float>(entry.shiftSpeed));
            EXPECT_FLOAT_EQ(slider("Mileage"), static_cast<float>(entry.mileage));
            EXPECT_FLOAT_EQ(slider("Boost"), static_cast<float>(entry.boost));
            if (c.actions[i] == Names{"Buy"}) {
                EXPECT_EQ(Label("Canvas/Buy/Cost"), std::to_string(entry.costInCoins));
            }
            // Next is hidden on the last jet, so there is nothing to press after index 3.
            if (i < 3) Click("Canvas/Next");
        }
    }
}

// Opening the scene logs index 0 by itself, so three clicks give four lines.
TEST_F(Hangar, EachJetInViewIsLogged) {
    Open("Jets", Jets(0, 0, 0, 0));
    Click("Canvas/Next");
    Click("Canvas/Next");
    Click("Canvas/Previous");
    Names lines;
    // rfind with position 0 matches at the very start of the line, which makes it a prefix test.
    for (const auto& line : log.lines())
        if (line.text.rfind("Update Buttons -> Jet Index", 0) == 0) lines.push_back(line.text);
    EXPECT_EQ(lines, (Names{"Update Buttons -> Jet Index0", "Update Buttons -> Jet Index1",
                            "Update Buttons -> Jet Index2", "Update Buttons -> Jet Index1"}));
}

TEST_F(Hangar, TheCameraGlidesAt400) {
    Open("Jets", Jets(0, 0, 0, 0));
    Click("Canvas/Next");
    // 15 frames are a quarter of a second, and 400 * 0.25 = 100, which is still short of the first
    // target.
    Frames(15);
    EXPECT_NEAR(Camera().position().x, 100, 0.01f);
    Click("Canvas/Next");
    // 300 / 400 is 0.75 s or 45 frames; the extra one absorbs rounding in the summed steps.
    Frames(46);  // 300 units at 400 per second, to the newest target
    EXPECT_FLOAT_EQ(Camera().position().x, 400);
}

// A balance one short of the price buys nothing and says so; each press adds a notice.
TEST_F(Hangar, TooFewCoinsOpensTheNoCoinsNoticeAndChangesNothing) {
    Open("Jets", Jets(7999, 0, 0, 1));
    Click("Canvas/Next");
    ASSERT_EQ(Shown(kActions), Names{"Buy"});
    EXPECT_EQ(Label("Canvas/Buy/Cost"), "8000");
    Click("Canvas/Buy");
    EXPECT_TRUE(Active("Canvas/NoCoins"));
    Click("Canvas/Buy");
    // FindPath gives one object for a path, so notices that share a name have to be counted among
    // the children.
    int notices = 0;
    for (std::size_t i = 0; i < world->FindPath("Canvas")->childCount(); ++i)
        notices += world->FindPath("Canvas")->child(i)->name() == "NoCoins";
    EXPECT_EQ(notices, 2);
    // A second of frames gives the coin counter time to move if the refused purchase had set it
    // going.
    Frames(60);
    EXPECT_EQ(Label("Canvas/Coins"), "7999");
    EXPECT_EQ(Shown(kActions), Names{"Buy"});
    EXPECT_EQ(Progress().coins, 7999);
    EXPECT_EQ(Progress().jetsOwned, 0);
    EXPECT_EQ(save.Read(), std::optional<PlayerData>(Jets(7999, 0, 0, 1))) << "nothing saved";
    // Both notices answer to the same path, so the frame after each press lets the closed one go
    // before the path is looked up again.
    for (int i = 0; i < 2; ++i) {
        Click("Canvas/NoCoins/Close");
        Frames(1);
    }
    EXPECT_EQ(world->FindPath("Canvas/NoCoins"), nullptr) << "both closed";
}

TEST_F(Hangar, AnExactBalanceBuysTheJetAndTheCounterCountsDown) {
    Open("Jets", Jets(8000, 0, 0, 1));
    EXPECT_EQ(Label("Canvas/Coins"), "8000");
    Click("Canvas/Next");
    Click("Canvas/Buy");
    EXPECT_EQ(Shown(kActions), Names{"Select"}) << "bought, not selected";
    // Click runs no frame in this fixture, so the file must hold the purchase as soon as the press
    // returns: 8000 - 8000 coins, owned up from 0 to 1, and the selected jet still 0.
    std::optional<PlayerData> saved = save.Read();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, Jets(0, 0, 1, 1)) << saved->ToString();
    // Collects each change of the label, starting from the one on screen right after the purchase,
    // over at most two seconds.
    Names labels{Label("Canvas/Coins")};
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (Label("Canvas/Coins") != labels.back()) labels.push_back(Label("Canvas/Coins"));
    }
    EXPECT_EQ(labels.back(), "0");
    EXPECT_GT(labels.size(), 5u) << "counted down in steps";
    Click("Canvas/Select");
    EXPECT_EQ(Shown(kActions), Names{"Selected"});
}

// Ownership is one highest index, not a set: buying jet 2 moves it from 0 to 2 and takes jet 1
// along. Jet 2's price alone is charged, 20000 - 10000 = 10000.
TEST_F(Hangar, BuyingAJetOwnsEveryJetBelowIt) {
    Open("Jets", Jets(20000, 0, 0, 2));
    Click("Canvas/Next");
    EXPECT_EQ(Shown(kActions), Names{"Buy"});
    Click("Canvas/Next");
    EXPECT_EQ(Shown(kActions), Names{"Buy"});
    EXPECT_EQ(Label("Canvas/Buy/Cost"), "10000");
    Click("Canvas/Buy");
    Click("Canvas/Previous");
    EXPECT_EQ(Shown(kActions), Names{"Select"});
    EXPECT_EQ(save.Read(), std::optional<PlayerData>(Jets(10000, 0, 2, 2)));
}

// Selecting is not saved by itself: the next save of any kind carries it.
TEST_F(Hangar, SelectTakesEffectAtOnceWithoutASave) {
    Open("Jets", Jets(0, 0, 1, 1));
    Click("Canvas/Next");
    Click("Canvas/Select");
    EXPECT_EQ(Shown(kActions), Names{"Selected"});
    EXPECT_EQ(Progress().jet, 1);
    // Progress already says jet 1 while the file still says jet 0.
    EXPECT_EQ(save.Read(), std::optional<PlayerData>(Jets(0, 0, 1, 1)));
    Click("Canvas/Previous");
    EXPECT_EQ(Shown(kActions), Names{"Select"});
    // Adding coins writes the whole record, so the earlier selection reaches the file with it.
    Progress().IncrementCoins(10);
    EXPECT_EQ(save.Read(), std::optional<PlayerData>(Jets(10, 1, 1, 1)));
}

// Planets 0 and 4 lead to Planet_1 and Planet_5, the scene number being the index plus one. -1 and
// 6 have no planet scene and fall back to the selector, with time left running.
TEST_F(Hangar, BackReturnsToThePlanetOrTheSelector) {
    struct Case {
        int planet;
        const char* scene;
        float timeScale;
    } cases[] = {{0, "Planet_1", 0}, {4, "Planet_5", 0}, {-1, "Levels", 1}, {6, "Levels", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("planet " + std::to_string(c.planet));
        Open("Jets", Jets(0, 0, 0, 0, c.planet));
        const std::string line = std::string("Load Scene Name -> ") + c.scene;
        // The log runs on through the loop and two cases load "Levels", so the count is compared
        // with its value before the click.
        const int before = LogCount(line);
        Click("Canvas/Back");
        EXPECT_TRUE(Active("Canvas/LoadingPanel"));
        EXPECT_FLOAT_EQ(world->time().timeScale, c.timeScale);
        EXPECT_EQ(LogCount(line), before + 1);
        // The panel and the log line come with the press itself; the scene has changed by the end
        // of the next frame.
        Frames(1);
        EXPECT_EQ(world->activeSceneName(), c.scene);
    }
}

}  // namespace
