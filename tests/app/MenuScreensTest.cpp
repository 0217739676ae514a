// The selection screens in a real window: photographed and checked for the name, the
// description or the stats, and the one action button, as a player sees them. The photos stay in
// the build folder (artifacts/levels-*.png, artifacts/jets-*.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "Photo.h"

namespace {

namespace fs = std::filesystem;
using test::Photo;
using test::Pixel;

// Regions of the "Levels" screen at 1280x720.
struct Box {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};
constexpr Box kTitle{260, 20, 1020, 120};
constexpr Box kDetails{204, 437, 1076, 581};
constexpr Box kAction{500, 615, 780, 680};

bool TitleInk(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool DetailsInk(Pixel p) { return p.r > 130 && p.g > 145 && p.b > 170; }
bool Blue(Pixel p) { return p.b > 180 && p.r < 90 && p.g > 100 && p.g < 170; }
bool Green(Pixel p) { return p.g > 140 && p.r < 90 && p.b < 140; }
bool Gold(Pixel p) { return p.r > 170 && p.g > 110 && p.g < 170 && p.b < 60; }
bool Cyan(Pixel p) { return p.b > 200 && p.g > 170 && p.r < 110; }
bool CoinInk(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 140; }
bool Grey(Pixel p) { return p.r > 40 && p.r < 80 && std::abs(p.r - p.b) < 20 && std::abs(p.r - p.g) < 15; }

// From the leftmost to the rightmost column holding a stroke of ink (stars are single dots):
// how wide the title is written.
int InkWidth(const Photo& photo, const Box& b) {
    int left = b.x1, right = b.x0;
    for (int x = b.x0; x < b.x1; ++x)
        if (photo.Count(x, b.y0, x + 1, b.y1, TitleInk) >= 4) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return right > left ? right - left : 0;
}

class MenuScreens : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = test::FreshScreenDir("menu-screens");
    }
    // A photo of a screen with this progress (empty: a fresh game), after a script if given.
    fs::path Shot(const std::string& scene, const std::string& name, const std::string& progress,
                  const std::string& script = {}, long frame = 10) {
        if (!progress.empty()) {
            EXPECT_EQ(test::Shell(std::string(STARLANE_EXE) + " progress set " + progress + " --data-dir " +
                                  (dir / "data").string() + " > /dev/null"),
                      0);
        }
        std::string args = "--scene " + scene + " --data-dir " + (dir / "data").string();
        if (!script.empty()) {
            std::ofstream(dir / "run.script") << script;
            args += " --script " + (dir / "run.script").string();
        }
        fs::path shot = fs::path(STARLANE_ARTIFACTS) / (name + ".png");
        fs::remove(shot);
        EXPECT_EQ(test::Screenshot(args, shot, frame, dir / "run.txt"), 0) << "see " << dir / "run.txt";
        return shot;
    }
};

TEST_F(MenuScreens, TheSelectorShowsNameDescriptionAndOneAction) {
    struct Case {
        const char* name;
        const char* progress;
        bool (*action)(Pixel);
        int detailLines;
    } cases[] = {
        {"fresh", "", Blue, 3},                                                // L.E.M.O, play
        {"resume", "planet=3 station=2 planetsUnlocked=3 lives=2", Green, 3},  // B.E.L.O.R.I.N.D
        {"unknown", "planet=6 station=0 planetsUnlocked=6", Grey, 1},          // Unknown, coming soon
    };
    int widths[3];
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path shot = Shot("Levels", std::string("levels-") + c.name, c.progress);
        Photo photo(shot);
        ASSERT_TRUE(photo.ok()) << shot;
        ASSERT_EQ(photo.width(), 1280);
        widths[i++] = InkWidth(photo, kTitle);
        EXPECT_GE(photo.Count(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TitleInk), 400) << "a name";
        EXPECT_GE(photo.Count(kDetails.x0, kDetails.y0, kDetails.x1, kDetails.y1, DetailsInk),
                  250 * c.detailLines)
            << "a description";
        EXPECT_GT(photo.Count(kAction.x0, kAction.y0, kAction.x1, kAction.y1, c.action),
                  kAction.area() * 6 / 10)
            << "the action button";
        for (auto other : {Blue, Green, Grey}) {
            if (other != c.action) {
                EXPECT_LT(photo.Count(kAction.x0, kAction.y0, kAction.x1, kAction.y1, other),
                          kAction.area() / 10)
                    << "one action only";
            }
        }
    }
    // "L.E.M.O", "B.E.L.O.R.I.N.D", "Unknown": each written out at its own length.
    EXPECT_GT(widths[1], widths[0] + 120);
    EXPECT_GT(widths[2], widths[0]);
    EXPECT_LT(widths[2], widths[1] - 80);
}

// Fill of a stat bar: its cyan columns, in the bar's row.
int BarFill(const Photo& photo, int y) {
    int columns = 0;
    for (int x = 50; x < 385; ++x) columns += photo.Count(x, y - 3, x + 1, y + 3, Cyan) >= 3;
    return columns;
}

TEST_F(MenuScreens, TheHangarShowsNameStatsCoinsAndOneAction) {
    // Orvel as a fresh game has it (selected), then Dax offered for 8000 coins.
    fs::path first = Shot("Jets", "jets-selected", "planet=0 lives=3 coins=12500 jetsUnlocked=1");
    fs::path second = Shot("Jets", "jets-buy", "", "2 click Canvas/Next\n", 40);
    Photo orvel(first), dax(second);
    ASSERT_TRUE(orvel.ok() && dax.ok());
    for (const Photo* p : {&orvel, &dax}) {
        EXPECT_GE(p->Count(kTitle.x0, kTitle.y0, kTitle.x1, kTitle.y1, TitleInk), 300) << "a name";
        EXPECT_GE(p->Count(1100, 35, 1245, 78, CoinInk), 150) << "the coin balance";
    }
    EXPECT_GT(InkWidth(orvel, kTitle), InkWidth(dax, kTitle) + 20) << "Orvel is the longer name";
    EXPECT_GT(orvel.Count(kAction.x0, kAction.y0, kAction.x1, kAction.y1, Grey), kAction.area() * 6 / 10)
        << "selected";
    EXPECT_GT(dax.Count(kAction.x0, kAction.y0, kAction.x1, kAction.y1, Gold), kAction.area() * 5 / 10)
        << "buy";
    EXPECT_GE(dax.Count(kAction.x0 + 150, kAction.y0, kAction.x1, kAction.y1, TitleInk), 100) << "its price";
    // Four stat bars, each filled further for the faster, costlier jet.
    for (int row : {271, 329, 386, 444}) {
        SCOPED_TRACE("bar at y " + std::to_string(row));
        EXPECT_GT(BarFill(orvel, row), 50);
        EXPECT_GT(BarFill(dax, row), BarFill(orvel, row) + 20);
    }
}

}  // namespace
