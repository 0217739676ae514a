/*
 * Checks where the game looks for its data, given the folder of its binary. Each test lays out a
 * small fake install under its own scratch folder, passes its bin folder to FindInstalledData and
 * compares the content folder and font path that come back. The expected paths are normalized
 * because the lookup's results are compared as plain paths and strings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Installation.h"

namespace {

namespace fs = std::filesystem;

class InstallationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders apart, and clearing it first stops a content folder
        // left by an earlier run from being found.
        root_ = fs::path(STARLANE_TEST_TMP) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void MakeContent(const fs::path& dir) { fs::create_directories(dir / "scenes"); }
    void MakeFont(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "DejaVuSans.ttf") << "font";
    }
    fs::path root_;
};

TEST_F(InstallationTest, ContentBesideTheBinaryComesFirst) {
    MakeContent(root_ / "bin" / "content");
    MakeContent(root_ / "share" / "starlane" / "content");
    EXPECT_EQ(app::FindInstalledData(root_ / "bin").content, (root_ / "bin" / "content").lexically_normal());
}

TEST_F(InstallationTest, AnInstallUnderAPrefixFindsItsSharedData) {
    MakeContent(root_ / "share" / "starlane" / "content");
    MakeFont(root_ / "share" / "starlane" / "fonts");
    auto found = app::FindInstalledData(root_ / "bin");
    EXPECT_EQ(found.content, (root_ / "share" / "starlane" / "content").lexically_normal());
    EXPECT_EQ(found.fontPath,
              (root_ / "share" / "starlane" / "fonts" / "DejaVuSans.ttf").lexically_normal().string());
}

TEST_F(InstallationTest, NothingInstalledLeavesTheBuildDefaultsAndTheSystemFont) {
    // A folder named content without scenes is not the game's.
    fs::create_directories(root_ / "bin" / "content");
    // The empty path stands for a binary whose folder is not known; it must give the same fallback
    // as a folder with nothing usable in it.
    for (const fs::path& dir : {root_ / "bin", fs::path()}) {
        auto found = app::FindInstalledData(dir);
        EXPECT_TRUE(found.content.empty());
        EXPECT_EQ(found.fontPath, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    }
}

}  // namespace
