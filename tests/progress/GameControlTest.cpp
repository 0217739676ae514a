/*
 * Runs GameControl inside real worlds, against a temporary data folder and small scenes written to
 * disk, and follows the player's record between memory and the save file. Boot loads the first
 * scene and returns the instance held in the static handle; tests then change it and compare its
 * fields with what SaveFile reads back. Content root, data folder override and template cache are
 * process-wide, so the fixture sets them before a world exists and resets them afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "game/progress/GameControl.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/SaveFile.h"

using game::GameControl;
using game::PlayerData;

namespace {

constexpr const char* kStartValues = R"("lives": 0, "planet": -1, "planetsUnlocked": 0, "station": 0,
                                          "coins": 0, "jet": 0, "jetsOwned": 0, "jetsUnlocked": 0)";

// The paths are built from one another in declaration order, so root must stay before data, and
// data before file. The log capture lives as long as the fixture and so also sees messages from
// booting.
struct ProgressGameControl : ::testing::Test {
    std::filesystem::path root = test::FreshFolder();
    std::filesystem::path data = root / "data";
    std::filesystem::path file = data / "playerInfo.dat";
    engine::LogCapture log;

    void SetUp() override {
        std::filesystem::create_directories(root / "content" / "scenes");
        std::filesystem::create_directories(data);
        engine::datafolder::SetOverride(data);
        engine::content::SetRoot(root / "content");
        engine::TemplateLibrary::Get().Clear();
        // The scenes name this component type in their JSON, so it is registered before one is
        // loaded.
        engine::ComponentRegistry::Get().Register<GameControl>();
        Scene("Menu",
              std::string(R"({"objects": [{"name": "GameControl", "components": [{"type": "GameControl", )") +
                  kStartValues + "}]}]}");
        // A later scene that carries its own copy, with other values.
        Scene("Levels",
              R"({"objects": [{"name": "GameControl", "components": [{"type": "GameControl", "coins": 77}]},
                                        {"name": "Selector"}]})");
    }
    void TearDown() override {
        engine::datafolder::ClearOverride();
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }

    void Scene(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a world reads it.
        std::ofstream(root / "content" / "scenes" / (name + ".json")) << json;
    }
    GameControl& Boot(engine::World& world) {
        world.LoadSceneNow("Menu");
        EXPECT_TRUE(GameControl::control);
        return *GameControl::control;
    }
    static PlayerData Record(const GameControl& c) {
        return PlayerData(c.lives, c.planet, c.planetsUnlocked, c.station, c.coins, c.jet, c.jetsOwned,
                          c.jetsUnlocked);
    }
    // Sets the fields directly and saves nothing, so whatever reaches the disk afterwards was
    // written by the operation under test.
    static void Assign(GameControl& c, const PlayerData& d) {
        c.lives = d.lives, c.planet = d.planet, c.planetsUnlocked = d.planetsUnlocked, c.station = d.station;
        c.coins = d.coins, c.jet = d.jet, c.jetsOwned = d.jetsOwned, c.jetsUnlocked = d.jetsUnlocked;
    }
    // Empty when the file cannot be read or decoded, which makes a comparison with an expected
    // record fail.
    std::optional<PlayerData> OnDisk() { return game::SaveFile::Read(file).data; }
    std::string FirstError() const {
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) return line.text;
        return {};
    }
};

}  // namespace

TEST_F(ProgressGameControl, FreshStartKeepsSceneValuesUntilTheFirstChange) {
    engine::World world;
    GameControl& gc = Boot(world);
    EXPECT_TRUE(log.Contains("No Previous Data to load"));
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(Record(gc), PlayerData(0, -1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(GameControl::PLAYER_DATA_FILE_PATH, file.string());
    // Loading alone must not create the file; the first operation that saves does, with 248 bytes.
    EXPECT_FALSE(std::filesystem::exists(file));

    gc.SetPlanet(0);
    EXPECT_EQ(std::filesystem::file_size(file), 248u);
    EXPECT_EQ(OnDisk(), PlayerData(0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(ProgressGameControl, ANewRunLoadsWhatTheLastOneSaved) {
    {
        // The inner scope ends the first run: destroying its world clears the static handle, so
        // the second world can get these values only from the file. Negative lives and coins have
        // to survive the trip unchanged.
        engine::World world;
        GameControl& gc = Boot(world);
        Assign(gc, PlayerData(-2, 4, 5, 3, -100, 2, 2, 3));
        gc.Save();
    }
    EXPECT_FALSE(GameControl::control);
    engine::World world;
    GameControl& gc = Boot(world);
    EXPECT_EQ(Record(gc), PlayerData(-2, 4, 5, 3, -100, 2, 2, 3));
    EXPECT_TRUE(
        log.Contains("Loading Player data Lives: -2Planet: 4Planets Unlocked: 5Station: 3Coins -100"
                     "Jets Owned2Jets Unlocked 3Current Jet2"));
    EXPECT_EQ(gc.ToString(), Record(gc).ToString());
}

TEST_F(ProgressGameControl, EveryOperationChangesTheRecordAndSavesIt) {
    struct Case {
        const char* what;
        PlayerData before;
        std::function<void(GameControl&)> op;
        PlayerData after;
    };
    // Fields run in the order lives, planet, planetsUnlocked, station, coins, jet, jetsOwned,
    // jetsUnlocked.
    const PlayerData mid(2, 1, 1, 2, 400, 1, 2, 2);
    // IncrementPlanet refills lives to 3 and returns to station 0, but raises planetsUnlocked only
    // when the new planet lies beyond it: planet 1 of 1 becomes 2 of 2, while planet 0 of 3
    // becomes 1 of 3. ResetToPlanet leaves planetsUnlocked alone, even when sent to planet 3 with
    // 1 unlocked. Lives and coins have no floor at zero.
    const Case cases[] = {
        {"IncrementStation", mid, [](GameControl& g) { g.IncrementStation(); }, {2, 1, 1, 3, 400, 1, 2, 2}},
        {"IncrementPlanet on the newest planet",
         mid,
         [](GameControl& g) { g.IncrementPlanet(); },
         {3, 2, 2, 0, 400, 1, 2, 2}},
        {"IncrementPlanet while replaying",
         {1, 0, 3, 2, 0, 0, 0, 0},
         [](GameControl& g) { g.IncrementPlanet(); },
         {3, 1, 3, 0, 0, 0, 0, 0}},
        {"IncrementPlanet from the last planet",
         {1, 5, 5, 4, 0, 0, 0, 0},
         [](GameControl& g) { g.IncrementPlanet(); },
         {3, 6, 6, 0, 0, 0, 0, 0}},
        {"DeductLife below zero",
         {0, 1, 1, 2, 400, 1, 2, 2},
         [](GameControl& g) { g.DeductLife(); },
         {-1, 1, 1, 2, 400, 1, 2, 2}},
        {"SetLives", mid, [](GameControl& g) { g.SetLives(1); }, {1, 1, 1, 2, 400, 1, 2, 2}},
        {"IncrementCoins", mid, [](GameControl& g) { g.IncrementCoins(50); }, {2, 1, 1, 2, 450, 1, 2, 2}},
        {"DeductCoins below zero",
         mid,
         [](GameControl& g) { g.DeductCoins(500); },
         {2, 1, 1, 2, -100, 1, 2, 2}},
        {"ResetPlanet", mid, [](GameControl& g) { g.ResetPlanet(); }, {3, 1, 1, 0, 400, 1, 2, 2}},
        {"UnlockNextJet", mid, [](GameControl& g) { g.UnlockNextJet(); }, {2, 1, 1, 2, 400, 1, 2, 3}},
        {"BuyJet assigns, never raises",
         mid,
         [](GameControl& g) { g.BuyJet(1); },
         {2, 1, 1, 2, 400, 1, 1, 2}},
        {"SetPlanet", mid, [](GameControl& g) { g.SetPlanet(-1); }, {2, -1, 1, 2, 400, 1, 2, 2}},
        {"ResetToPlanet", mid, [](GameControl& g) { g.ResetToPlanet(3); }, {3, 3, 1, 0, 400, 1, 2, 2}},
    };
    engine::World world;
    GameControl& gc = Boot(world);
    for (const Case& c : cases) {
        // Each row starts from its own record, so the rows do not depend on their order. The
        // result is checked in memory and on disk, because an operation that forgot to save would
        // still pass the first check.
        Assign(gc, c.before);
        c.op(gc);
        EXPECT_EQ(Record(gc), c.after) << c.what;
        EXPECT_EQ(OnDisk(), c.after) << c.what;
    }
    EXPECT_EQ(log.Count("GameControl: Resetting to Planet -> 3"), 1);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ProgressGameControl, SetJetWaitsForTheNextSave) {
    engine::World world;
    GameControl& gc = Boot(world);
    // Creates the save file, so that OnDisk has a record to dereference below.
    gc.IncrementCoins(10);
    gc.SetJet(2);
    EXPECT_EQ(gc.jet, 2);
    EXPECT_EQ(OnDisk()->jet, 0);
    // Any saving operation writes the whole record, and so carries the pending jet along.
    gc.IncrementStation();
    EXPECT_EQ(OnDisk()->jet, 2);
}

TEST_F(ProgressGameControl, OneInstanceLivesThroughSceneChanges) {
    engine::World world;
    GameControl& gc = Boot(world);
    // Puts coins 5 on disk, so that the survivor can be told from the copy in the next scene,
    // which is authored with 77.
    gc.IncrementCoins(5);
    engine::Object* first = &gc.object();
    EXPECT_TRUE(first->persistent());

    world.LoadSceneNow("Levels");
    // Gives the duplicate a frame in which to disappear before the instances are counted.
    world.Frame(1.0f / 60);
    EXPECT_EQ(GameControl::control.get(), &gc);
    EXPECT_EQ(gc.coins, 5);
    int instances = 0;
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        if (world.root(i)->GetComponent<GameControl>()) ++instances;
    EXPECT_EQ(instances, 1);
    EXPECT_NE(world.Find("Selector"), nullptr);
    // The duplicate still read the file before it went.
    EXPECT_EQ(log.Count("Loading Player data " + gc.ToString()), 1);
}

TEST_F(ProgressGameControl, CorruptFileIsReportedAndOverwrittenByTheNextSave) {
    // A header record that starts with root id 1 and breaks off two bytes into the next four-byte
    // number.
    test::WriteBytes(file, {0, 1, 0, 0, 0, 0xFF, 0xFF});
    engine::World world;
    GameControl& gc = Boot(world);
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(FirstError().starts_with("GameControl: cannot load: " + file.string())) << FirstError();
    // A failed load leaves the values of the scene untouched, with no partly read record mixed in.
    EXPECT_EQ(Record(gc), PlayerData(0, -1, 0, 0, 0, 0, 0, 0));
    gc.SetPlanet(0);
    EXPECT_EQ(OnDisk(), PlayerData(0, 0, 0, 0, 0, 0, 0, 0));
}

TEST_F(ProgressGameControl, FailedSaveKeepsTheChangeForTheNextOne) {
    engine::World world;
    GameControl& gc = Boot(world);
    gc.IncrementCoins(100);
    std::filesystem::remove_all(data);  // the folder vanishes under the game

    gc.IncrementCoins(20);
    // The change stays in memory although the save failed; the next successful save writes 100 +
    // 20 = 120 together with the new station.
    EXPECT_EQ(gc.coins, 120);
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(FirstError().starts_with("GameControl: cannot save: ")) << FirstError();

    std::filesystem::create_directories(data);
    gc.IncrementStation();
    EXPECT_EQ(OnDisk(), PlayerData(0, -1, 0, 1, 120, 0, 0, 0));
}

TEST_F(ProgressGameControl, ADataFolderThatCannotBeMadeIsReportedWithTheReason) {
    test::WriteBytes(root / "file", {1});
    // The parent of this folder is a regular file, so it cannot be created. The override has to be
    // replaced before Boot, which already tries to load and logs the first error.
    engine::datafolder::SetOverride(root / "file" / "data");
    engine::World world;
    GameControl& gc = Boot(world);
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(FirstError(), "GameControl: cannot load: cannot create data folder '" +
                                (root / "file" / "data").string() + "': Not a directory");
    gc.IncrementCoins(5);
    EXPECT_EQ(log.lines().back().text, "GameControl: cannot save: cannot create data folder '" +
                                           (root / "file" / "data").string() + "': Not a directory");
}
