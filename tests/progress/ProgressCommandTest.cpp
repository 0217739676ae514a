/*
 * Runs the progress command in-process on a scratch folder and checks its return code, the text on
 * its two streams and the bytes of the save file. In these tests 0 means done, 1 means the save
 * file or its folder could not be used, and 2 means the arguments were wrong. The fixture appends
 * the data folder to the arguments, so calls that need a different or broken folder option go to
 * the command directly.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TempFolder.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/ProgressCommand.h"
#include "game/progress/SaveFile.h"

using game::PlayerData;

namespace {

struct ProgressCommand : ::testing::Test {
    // Must stay declared before file, which is built from it; members are initialised in
    // declaration order.
    std::filesystem::path folder = test::FreshFolder();
    std::filesystem::path file = folder / "playerInfo.dat";
    std::ostringstream out, err;

    int Run(std::vector<std::string> args) {
        // Emptied before the call, so a check sees the text of the latest run alone.
        out.str({}), err.str({});
        args.push_back("--data-dir");
        args.push_back(folder.string());
        return game::RunProgressCommand(args, out, err);
    }
};

}  // namespace

TEST_F(ProgressCommand, SetThenShow) {
    EXPECT_EQ(Run({"show"}), 1);
    EXPECT_NE(err.str().find("no save file"), std::string::npos);

    ASSERT_EQ(
        Run({"set", "coins=450", "lives=3", "planet=1", "planetsUnlocked=1", "station=2", "jetsUnlocked=1"}),
        0)
        << err.str();
    // Fields the command did not name are 0 in a newly made save.
    EXPECT_EQ(game::SaveFile::Read(file).data, PlayerData(3, 1, 1, 2, 450, 0, 0, 1));

    // A second set merges: coins become -5 while the lives and station from the first set survive,
    // as the text below shows.
    ASSERT_EQ(Run({"set", "coins=-5"}), 0) << err.str();
    ASSERT_EQ(Run({"show"}), 0) << err.str();
    // Compared character for character, including the places where labels and values run together
    // without a separator.
    EXPECT_EQ(
        out.str(),
        "Lives: 3Planet: 1Planets Unlocked: 1Station: 2Coins -5Jets Owned0Jets Unlocked 1Current Jet0\n");
}

TEST_F(ProgressCommand, BadArgumentsChangeNothing) {
    ASSERT_EQ(Run({"set", "coins=10"}), 0);
    auto before = test::ReadBytes(file);
    // The first case pairs a valid coins=20 with an unknown field, so it fails if fields are
    // applied before the whole list is checked. 99999999999 is beyond the 32-bit maximum of
    // 2147483647.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"set", "coins=20", "gold=5"}, "unknown field 'gold'"},
        {{"set", "coins=ten"}, "not a 32-bit integer"},
        {{"set", "coins=12abc"}, "not a 32-bit integer"},
        {{"set", "coins=99999999999"}, "not a 32-bit integer"},
        {{"set", "coins="}, "not a 32-bit integer"},
        {{"set", "coins"}, "expected FIELD=VALUE"},
        {{"set"}, "at least one"},
        {{"show", "coins=1"}, "unexpected argument"},
        {{"wipe"}, "unknown action"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    // Called directly because Run would append a complete --data-dir pair, hiding both the empty
    // list and the option without its value.
    EXPECT_EQ(game::RunProgressCommand({}, out, err), 2);
    EXPECT_EQ(game::RunProgressCommand({"show", "--data-dir"}, out, err), 2);
    EXPECT_EQ(test::ReadBytes(file), before);
}

TEST_F(ProgressCommand, CorruptFileIsNotOverwritten) {
    test::WriteBytes(file, {1, 2, 3});
    // set has to read the old save before changing it, so three unreadable bytes stop it before it
    // writes.
    EXPECT_EQ(Run({"set", "coins=1"}), 1);
    EXPECT_NE(err.str().find("cannot read the save file"), std::string::npos) << err.str();
    EXPECT_EQ(test::ReadBytes(file), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ProgressCommand, AFolderThatCannotBeMadeSaysWhy) {
    // A regular file stands where a parent directory is needed, so creating the folder below it
    // fails with "Not a directory".
    test::WriteBytes(folder / "file", {1});
    std::ostringstream out, err;
    std::string dir = (folder / "file" / "save").string();
    EXPECT_EQ(game::RunProgressCommand({"set", "coins=1", "--data-dir", dir}, out, err), 1);
    EXPECT_EQ(err.str(), "starlane progress: cannot create data folder '" + dir + "': Not a directory\n");
}
