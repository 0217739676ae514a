// The loading screen on the real "Loading" scene, the scene names and the ways of loading them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SavedGame.h"
#include "StandInScenes.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/level/Scenes.h"
#include "game/progress/GameControl.h"
#include "tests/support/Registration.h"

namespace {

namespace fs = std::filesystem;
// At this step 90 frames make the loading screen's one and a half seconds.
constexpr float kDt = 1.0f / 60;

// The real content with the scenes that follow the loading screen replaced by stand-ins.
class LoadingWorld : public ::testing::Test {
protected:
    engine::LogCapture log;
    test::SavedGame save;
    test::StandInScenes content{"Levels",   "Planet_1", "Planet_2", "Planet_3",
                                "Planet_4", "Planet_5", "Planet_6"};
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        test::RegisterAllComponents();
        test::RegisterStandInArt();  // the scene's music player names its songs
    }
    void TearDown() override {
        // The world goes before the log is read, so errors logged while it is being destroyed
        // count too.
        world.reset();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error && line.text != expectedError)
                ADD_FAILURE() << "error logged: " << line.text;
    }

    void Open(const std::string& scene) {
        // The new world is constructed before the assignment destroys the old one, and the scene
        // is loaded only after that. A test may therefore open several scenes in turn.
        world = std::make_unique<engine::World>();
        world->LoadSceneNow(scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kDt);
    }
    // A missing object and an object without text give the same answer, so a test can use it to
    // show that a screen is gone.
    std::string Label(const std::string& path) const {
        engine::Object* o = world->FindPath(path);
        return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text : "<no label>";
    }
    bool Active(const std::string& path) const {
        engine::Object* o = world->FindPath(path);
        return o && o->activeInHierarchy();
    }

    // A test that provokes an error puts its exact text here to keep TearDown from failing.
    // TearDown does not check that the line was logged, so the test has to count the errors
    // itself.
    std::string expectedError;
};

// Three lives and five planets unlocked; only the current planet differs between the cases.
game::PlayerData AtPlanet(int planet) { return {3, planet, 5, 0, 0, 0, 0, 0}; }

TEST_F(LoadingWorld, NamesThePlanetAndLoadsItsSceneAfterOneAndAHalfSeconds) {
    struct Case {
        int planet;
        const char* label;
        const char* scene;
    } cases[] = {
        {-1, "Starlane", "Levels"},
        {0, "Planet L.E.M.O", "Planet_1"},
        {1, "Planet T.I.R.O", "Planet_2"},
        {2, "Planet O.B.A", "Planet_3"},
        {3, "Planet B.E.L.O.R.I.N.D", "Planet_4"},
        {4, "Planet F.A.L.O.R", "Planet_5"},
        {5, "Planet V.O.N.E.X", "Planet_6"},
        {6, "Planet Unknown", "Levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("planet " + std::to_string(c.planet));
        // The record must be on disk before the scene opens, because the loading screen takes its
        // planet from it.
        save.Write(AtPlanet(c.planet));
        Open("Loading");
        Frames(1);
        EXPECT_EQ(Label("Canvas/PlanetName"), c.label);
        Frames(88);  // 1.48 s
        EXPECT_EQ(world->activeSceneName(), "Loading");
        // Now 92 frames have run, about 1.53 s. With the 89 frames before, this places the change
        // close around 1.5 s without depending on rounding at the exact frame.
        Frames(3);
        EXPECT_EQ(world->activeSceneName(), c.scene);
        EXPECT_NE(world->FindPath(std::string("Stand-in ") + c.scene), nullptr);
        EXPECT_EQ(world->FindPath("Canvas/PlanetName"), nullptr);
        Frames(120);
        EXPECT_EQ(world->activeSceneName(), c.scene) << "loaded once";
    }
}

TEST_F(LoadingWorld, AFreshGameGoesToThePlanetSelector) {
    Open("Loading");  // no save file: the scene's start values
    // 100 frames are about 1.67 s, enough for the wait to end.
    Frames(100);
    EXPECT_EQ(world->activeSceneName(), "Levels");
    ASSERT_TRUE(game::GameControl::control);
    EXPECT_EQ(game::GameControl::control->planet, -1);
    EXPECT_EQ(game::GameControl::control->lives, 3);
    EXPECT_FALSE(fs::exists(save.file())) << "nothing changed, nothing saved";
}

// The scene is built while the screen shows, and its bar follows that build to the end.
TEST_F(LoadingWorld, TheScreenShowsTheBackgroundLoadOfTheNextScene) {
    save.Write(AtPlanet(2));
    Open("Loading");
    // The bar stays hidden until the first frame has started the background load.
    EXPECT_FALSE(Active("Canvas/Progress/Bar"));
    Frames(1);
    ASSERT_NE(world->backgroundLoad(), nullptr);
    EXPECT_EQ(world->backgroundLoad()->sceneName(), "Planet_3");
    EXPECT_TRUE(Active("Canvas/Progress/Bar"));
    Frames(10);
    auto* fill = world->FindPath("Canvas/Progress/Bar/Fill")->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(world->activeSceneName(), "Loading") << "built, held until the screen's time is up";
}

TEST_F(LoadingWorld, APlanetOutsideTheCatalogueGoesToTheSelectorWithOneErrorLine) {
    expectedError =
        "LevelLoader: the progress planet 9 is outside the catalogue; going to the planet selector";
    save.Write(AtPlanet(9));
    Open("Loading");
    Frames(100);
    EXPECT_EQ(world->activeSceneName(), "Levels");
    EXPECT_EQ(Label("Canvas/PlanetName"), "<no label>");
    // TearDown lets this text pass however often it occurs, so the count is what holds it to a
    // single line.
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(SceneNames, PlanetScenesAreNumberedFromOne) {
    EXPECT_EQ(game::Scenes::PlanetScene(0), "Planet_1");
    EXPECT_EQ(game::Scenes::PlanetScene(5), "Planet_6");
    // Only 0 to 5 have a scene; the numbers just outside on both sides are refused.
    for (int planet : {-1, 6, 7})
        EXPECT_THROW(game::Scenes::PlanetScene(planet), engine::AuthoringError) << planet;
}

// A retry or a quit reloads whichever planet scene is active, by its own name.
TEST_F(LoadingWorld, AReloadLoadsTheActiveSceneAgainByItsName) {
    // Two different scenes show that the name comes from the active scene and is not fixed.
    for (const char* scene : {"Planet_2", "Planet_5"}) {
        Open(scene);
        Frames(2);
        // The reference turns false when its object is destroyed. A plain pointer could not show
        // that, and the new object has the same name.
        engine::Ref<engine::Object> before(world->FindPath(std::string("Stand-in ") + scene));
        ASSERT_TRUE(before);
        game::Scenes::Reload(*world);
        // Reload only asks for the scene; the change happens in the next frame.
        Frames(1);
        EXPECT_EQ(world->activeSceneName(), scene);
        EXPECT_FALSE(before) << "the old scene is gone";
        EXPECT_NE(world->FindPath(std::string("Stand-in ") + scene), nullptr) << "a fresh copy";
    }
}

// A scene left in the background shows the loading panel's bar; one left at once has none.
TEST_F(LoadingWorld, TheLoadingPanelShowsABackgroundLoadAndNoBarOtherwise) {
    for (bool background : {true, false}) {
        SCOPED_TRACE(background ? "background" : "at once");
        Open("Planet_1");
        engine::Object* canvas = world->CreateObject("Canvas");
        engine::Object* panel = game::Scenes::ShowLoadingPanel(engine::Ref<engine::Object>(canvas),
                                                               engine::TemplateRef{"LoadingPanel"});
        ASSERT_EQ(world->FindPath("Canvas/LoadingPanel"), panel);
        if (background) {
            game::Scenes::LoadInBackground(*world, "Levels");
            Frames(2);  // parsed at the end of the first, shown in the second
            EXPECT_EQ(world->activeSceneName(), "Planet_1");
            EXPECT_TRUE(Active("Canvas/LoadingPanel/Bar"));
            EXPECT_GT(
                world->FindPath("Canvas/LoadingPanel/Bar/Fill")->GetComponent<engine::Image>()->fillAmount(),
                0.0f);
            Frames(5);
        } else {
            game::Scenes::Load(*world, "Levels");
            // Load has not changed the scene yet, so the panel can still be examined here. With no
            // background load to follow, it shows its title but no bar.
            EXPECT_FALSE(Active("Canvas/LoadingPanel/Bar"));
            EXPECT_TRUE(Active("Canvas/LoadingPanel/Title"));
            Frames(1);
        }
        EXPECT_EQ(world->activeSceneName(), "Levels");
    }
}

TEST_F(LoadingWorld, ALoadingPanelNeedsACanvasAndATemplate) {
    Open("Planet_1");
    engine::Object* canvas = world->CreateObject("Canvas");
    // Each call leaves out one of the two and gives the other properly, so each refusal is tested
    // alone.
    EXPECT_THROW(game::Scenes::ShowLoadingPanel({}, engine::TemplateRef{"LoadingPanel"}),
                 engine::AuthoringError);
    EXPECT_THROW(game::Scenes::ShowLoadingPanel(engine::Ref<engine::Object>(canvas), {}),
                 engine::AuthoringError);
}

}  // namespace
