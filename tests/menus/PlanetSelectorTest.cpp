// The planet selector on the real "Levels" scene: where it opens, what each planet offers, the
// camera's glide, and where play, resume and back lead, with the save file read back.

#include "MenuWorld.h"
#include "game/progress/Planets.h"

namespace {

using Selector = test::MenuWorld;
using game::PlayerData;

const std::vector<std::string> kActions = {"Play", "Resume", "Locked", "Upcoming"};
using Names = std::vector<std::string>;

// lives, planet, planetsUnlocked, station, coins, jet, jetsOwned, jetsUnlocked
PlayerData At(int planet, int station, int unlocked) { return {3, planet, unlocked, station, 0, 0, 0, 0}; }

// Planets stand 500 apart, so planet 3 puts the camera at 1500 and planet 6 at 3000. Station 0
// offers Play and a later station Resume. Planet -1 opens on the first entry, and the arrows
// vanish at the ends of the row.
TEST_F(Selector, OpensOnTheCurrentPlanetWithTheCameraThere) {
    struct Case {
        PlayerData record;
        const char* name;
        float cameraX;
        Names action;
        Names arrows;
    } cases[] = {
        {At(3, 2, 3), "B.E.L.O.R.I.N.D", 1500, {"Resume"}, {"Previous", "Next"}},
        {At(3, 0, 3), "B.E.L.O.R.I.N.D", 1500, {"Play"}, {"Previous", "Next"}},
        {At(-1, 0, 0), "L.E.M.O", 0, {"Play"}, {"Next"}},
        {At(6, 0, 6), "Unknown", 3000, {"Upcoming"}, {"Previous"}},
        {At(0, 1, 0), "L.E.M.O", 0, {"Resume"}, {"Next"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.ToString());
        Open("Levels", c.record);
        EXPECT_EQ(Label("Canvas/PlanetName"), c.name);
        // -1 would turn into a huge index when cast to size_t, so it is mapped to the first entry,
        // as the screen does.
        const auto& entry =
            game::Planets::PLANETS[static_cast<std::size_t>(Progress().planet < 0 ? 0 : Progress().planet)];
        EXPECT_EQ(Label("Canvas/PlanetDetails"), entry.details);
        EXPECT_FLOAT_EQ(Camera().position().x, c.cameraX);
        EXPECT_EQ(Shown(kActions), c.action);
        EXPECT_EQ(Shown({"Previous", "Next"}), c.arrows);
        // At the glide's speed half a second would cover 400 units, so a camera still on its way
        // would be caught.
        Frames(30);
        EXPECT_FLOAT_EQ(Camera().position().x, c.cameraX) << "placed at once, no glide";
    }
}

// Only an edited save file holds such a planet: the screen opens as for a fresh game.
TEST_F(Selector, APlanetOutsideTheCatalogueOpensOnTheFirst) {
    // TearDown fails the test on an error line unless it equals this text exactly.
    expectedError = "PlanetSelector: the progress planet 7 is outside the catalogue";
    Open("Levels", At(7, 0, 2));
    EXPECT_EQ(Label("Canvas/PlanetName"), "L.E.M.O");
    EXPECT_EQ(Shown(kActions), Names{"Play"});
    EXPECT_FLOAT_EQ(Camera().position().x, 0);
    // TearDown would let repeats of the expected line pass, so the count is checked here.
    EXPECT_EQ(log.ErrorCount(), 1);
}

// planetsUnlocked 2 with planet 1 under way: browsing the whole row, one action on each.
TEST_F(Selector, EachPlanetOffersExactlyOneAction) {
    Open("Levels", At(1, 1, 2));
    // The planet under way offers Resume, and the unlocked ones beside it Play. Entries 3 to 5 lie
    // above planetsUnlocked, and the last is Upcoming rather than Locked.
    const Names expected[] = {{"Play"},   {"Resume"}, {"Play"},    {"Locked"},
                              {"Locked"}, {"Locked"}, {"Upcoming"}};
    // The screen opens on entry 1, so one step back lets the loop start from entry 0.
    Click("Canvas/Previous");
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(Label("Canvas/PlanetName"), game::Planets::PLANETS[static_cast<std::size_t>(i)].name);
        EXPECT_EQ(Shown(kActions), expected[i]);
        EXPECT_EQ(Active("Canvas/Previous"), i > 0);
        EXPECT_EQ(Active("Canvas/Next"), i < 6);
        if (i < 6) Click("Canvas/Next");
    }
    // Walking back reaches each entry from its other side, which would expose a button left
    // showing by the neighbour.
    for (int i = 5; i >= 0; --i) {
        Click("Canvas/Previous");
        EXPECT_EQ(Shown(kActions), expected[i]) << "back at entry " << i;
    }
}

// Two presses in quick succession: the camera glides on at full speed, never stopping halfway.
TEST_F(Selector, TheCameraGlidesOnToTheNewestTarget) {
    Open("Levels", At(0, 0, 5));
    // 800 units per second at 60 frames per second is about 13.33 units a frame.
    const float step = 800 * kDt;
    Click("Canvas/Next");
    Frames(10);
    Click("Canvas/Next");
    EXPECT_EQ(Label("Canvas/PlanetName"), "O.B.A") << "the screen shows the target at once";
    float last = Camera().position().x;
    // About 133 units in, well short of the first target at 500, so the second press came in
    // mid-glide.
    EXPECT_NEAR(last, 10 * step, 1e-3f);
    int frames = 10;
    // The cap ends the loop if the camera never arrives.
    while (Camera().position().x < 1000 && frames < 200) {
        Frames(1);
        ++frames;
        float x = Camera().position().x;
        // The landing step may be cut short to hit 1000, so its length is not compared.
        if (x < 1000) {
            EXPECT_NEAR(x - last, step, 1e-2f) << "at x " << last;
        }
        last = x;
    }
    EXPECT_FLOAT_EQ(Camera().position().x, 1000) << "lands exactly";
    // 1000 / 13.33 is 75 frames; one either way allows for rounding in the summed positions.
    EXPECT_NEAR(frames, 1000 / step, 1);
    EXPECT_FLOAT_EQ(Camera().position().y, 0);
    // Further frames must neither overshoot nor drift.
    Frames(10);
    EXPECT_FLOAT_EQ(Camera().position().x, 1000);
}

TEST_F(Selector, TheGlideStopsWithTime) {
    Open("Levels", At(0, 0, 5));
    Click("Canvas/Next");
    world->SetTimeScale(0);
    Frames(20);
    EXPECT_FLOAT_EQ(Camera().position().x, 0);
    world->SetTimeScale(1);
    // 500 / 800 is 0.625 s, about 38 frames, so 60 are enough to arrive.
    Frames(60);
    EXPECT_FLOAT_EQ(Camera().position().x, 500);
}

// Going from planet 3 back to 1 restores lives from 1 to 3 and the station from 2 to 0, while
// planetsUnlocked, coins and the jet fields are kept.
TEST_F(Selector, PlayOnAnEarlierPlanetStartsItAfreshThroughTheLoadingScreen) {
    Open("Levels", PlayerData{1, 3, 3, 2, 120, 1, 1, 1});
    Click("Canvas/Previous");
    Click("Canvas/Previous");
    ASSERT_EQ(Shown(kActions), Names{"Play"});
    Click("Canvas/Play");
    EXPECT_EQ(LogCount("GameControl: Resetting to Planet -> 1"), 1);
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Loading");
    std::optional<PlayerData> saved = save.Read();
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (PlayerData{3, 1, 3, 0, 120, 1, 1, 1})) << saved->ToString();
}

TEST_F(Selector, ResumeKeepsLivesAndStation) {
    Open("Levels", PlayerData{1, 3, 4, 2, 0, 0, 0, 0});
    Click("Canvas/Resume");
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Loading");
    std::optional<PlayerData> saved = save.Read();
    ASSERT_TRUE(saved);
    // The same record as was opened: lives stay at 1 and the station at 2, where Play would have
    // reset both.
    EXPECT_EQ(*saved, (PlayerData{1, 3, 4, 2, 0, 0, 0, 0})) << saved->ToString();
}

TEST_F(Selector, BackReturnsToTheCurrentPlanetUnderTheLoadingPanel) {
    Open("Levels", At(2, 1, 2));
    // Browsing on first shows that back follows the planet in progress, 2 and so "Planet_3", not
    // the entry in view.
    Click("Canvas/Next");
    Click("Canvas/Back");
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
    EXPECT_EQ(LogCount("LoadLevelScene"), 1);
    EXPECT_EQ(LogCount("Load Scene Name -> Planet_3"), 1);
    Frames(1);
    EXPECT_EQ(world->activeSceneName(), "Planet_3");
    EXPECT_EQ(save.Read(), std::optional<PlayerData>(At(2, 1, 2))) << "back changes nothing";
}

// No planet chosen yet, or all done: there is no planet scene to go back to.
TEST_F(Selector, BackWithoutAPlanetStaysAndSaysSo) {
    for (int planet : {-1, 6}) {
        SCOPED_TRACE("planet " + std::to_string(planet));
        // The unlocked count fits each end: 0 for a fresh game, 6 with the whole row done.
        Open("Levels", At(planet, 0, planet < 0 ? 0 : 6));
        // Taken after opening, so the single line added later can come from the back press alone.
        const std::size_t before = log.lines().size();
        EXPECT_FALSE(Active("Canvas/NoPlanetNotice"));
        Click("Canvas/Back");
        EXPECT_TRUE(Active("Canvas/NoPlanetNotice"));
        EXPECT_FALSE(Active("Canvas/LoadingPanel"));
        EXPECT_EQ(log.lines().size(), before + 1);
        EXPECT_EQ(log.lines().back().text,
                  "No planet to go back to (planet " + std::to_string(planet) + "): choose one to play");
        Frames(60);
        EXPECT_EQ(world->activeSceneName(), "Levels");
        EXPECT_FLOAT_EQ(world->time().timeScale, 1) << "the screen keeps running";
        // At either end of the row one arrow is available: Next on the first entry, Previous on
        // the last.
        Click(planet < 0 ? "Canvas/Next" : "Canvas/Previous");
        Frames(60);
        EXPECT_NE(Camera().position().x, planet < 0 ? 0.0f : 3000.0f) << "and the camera still glides";
        EXPECT_FALSE(Active("Canvas/NoPlanetNotice")) << "gone once the player browses";
        Click("Canvas/Back");
        // 200 frames are a little over three seconds, by which time the notice has hidden itself
        // without any browsing.
        Frames(200);
        EXPECT_FALSE(Active("Canvas/NoPlanetNotice")) << "and after a while";
    }
}

}  // namespace
