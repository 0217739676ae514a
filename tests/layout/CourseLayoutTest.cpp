// Course layouts: what a layout becomes, what it refuses and why, and that every layout in the
// content folder matches the course template written from it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/layout/CourseLayout.h"
#include "tools/layout/CourseTemplate.h"

namespace {

using tools::CourseLayout;

// Binary mode keeps line endings as they are on disk, since the template is compared with the
// generated text byte for byte.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Twelve rows once expanded: the start is row 0, the block used three times gives rows 1 to 3, the
// obstacle is row 4, the gap 5, the fuel cell and laser 6, the finish 7, and the last line
// repeated gives 8 to 11.
const char* kSmall = R"(course Course_Test
block run
.|||.
end
station First
.|S|.
use run x 3
.|O|.
.....
.F|L.
..=..
..|.. x 4
)";

TEST(CourseLayout, BecomesTracksHazardsAStartAndAFinish) {
    std::string error;
    auto c = CourseLayout::Parse(kSmall, &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->rows.size(), 12u);
    ASSERT_EQ(c->stations.size(), 1u);
    EXPECT_EQ(c->stations[0].finishRow, 7);
    // Lanes count from 0 at the left, so the third cell, the centre lane C, is 2.
    EXPECT_EQ(c->stations[0].finishLane, 2);
    EXPECT_EQ(c->startRow, 0);

    const auto doc = nlohmann::json::parse(tools::CourseTemplateText(*c));
    EXPECT_EQ(doc["name"], "Course_Test");
    // Indexing a name that was not written gives a null value, so a missing object shows up as a
    // failed comparison below.
    std::map<std::string, nlohmann::json> byName;
    for (const auto& o : doc["children"]) byName[o["name"].get<std::string>()] = o;
    // Lane L1 runs rows 0 to 4, then 6; the centre runs 0 to 4, then 6 to 11.
    ASSERT_TRUE(byName.count("Track L1 0"));
    // Lanes lie 20 apart around the centre, so L1 is at x -20. A row is 20 long: rows 0 to 4 make
    // a track of 100, and rows 6 to 11 one of 120.
    EXPECT_EQ(byName["Track L1 0"]["position"], nlohmann::json::parse("[-20.0, 0, 0.0]"));
    EXPECT_EQ(byName["Track L1 0"]["components"][0]["controlPoints"][1][2], 100.0);
    EXPECT_TRUE(byName.count("Track L1 6"));
    EXPECT_EQ(byName["Track C 6"]["components"][0]["controlPoints"][1][2], 120.0);
    // Things stand in the middle of their row: row 4 gives 4 * 20 + 10 = 90, the start in row 0
    // gives 10 and the finish in row 7 gives 150.
    EXPECT_EQ(byName["Obstacle C 4"]["position"], nlohmann::json::parse("[0.0, 0, 90.0]"));
    EXPECT_EQ(byName["FuelCell L1 6"]["template"], "FuelCell");
    EXPECT_EQ(byName["Laser R1 6"]["template"], "Laser");
    EXPECT_EQ(byName["Start"]["position"], nlohmann::json::parse("[0.0, 0, 10.0]"));
    EXPECT_EQ(byName[tools::FinishName(0)]["template"], "Finish");
    EXPECT_EQ(byName[tools::FinishName(0)]["position"], nlohmann::json::parse("[0.0, 0, 150.0]"));
}

TEST(CourseLayout, RefusesWhatDoesNotMakeACourse) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // Each error is only a part of the expected message. Line numbers count from 1 and include the
    // course line. A block's name is unknown until its end, so using it inside itself is reported
    // like any unknown block. Rows after a finish are accepted in the last station, as in kSmall,
    // but refused when another station follows.
    const Case cases[] = {
        {"no course line", "station A\n..S..\n..=..\n..|.. x 4\n", "no 'course NAME' line"},
        {"a row of four cells", "course C\nstation A\n.S..\n", "line 3: '.S..' is neither"},
        {"an unknown cell", "course C\nstation A\n..X..\n", "line 3: '..X..' is neither"},
        {"a bad repeat", "course C\nstation A\n..S.. x 0\n", "line 3: '0' is not a repeat count"},
        {"a row before any station", "course C\n..S..\n", "line 2: a row before the first station"},
        {"an unknown block", "course C\nstation A\nuse nothing\n", "line 3: no block 'nothing'"},
        {"a block used inside itself", "course C\nblock b\nuse b\nend\n", "line 3: no block 'b'"},
        {"a block without end", "course C\nblock b\n..|..\n", "block 'b' has no 'end'"},
        {"two starts", "course C\nstation A\n.SS..\n..=..\n..|.. x 4\n", "exactly one start 'S', it has 2"},
        {"no finish", "course C\nstation A\n..S..\n..|.. x 4\n",
         "line 2: station 'A' needs exactly one finish"},
        {"a finish before the end of a station",
         "course C\nstation A\n..S..\n..=..\n..|.. x 4\nstation B\n..|..\n..=..\n..|.. x 4\n",
         "line 4: the finish of station 'A' must be its last row"},
        {"a finish with nowhere to stop", "course C\nstation A\n..S..\n..=..\n..|.. x 2\n",
         "line 4: the lane of the finish of station 'A' must go on"},
        {"dark twice", "course C\nstation A\ndark\n..S..\ndark\n..=..\n..|.. x 4\n", "'dark' twice in a row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(CourseLayout::Parse(c.text, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(CourseLayout, EveryLayoutMatchesTheTemplateWrittenFromIt) {
    const std::filesystem::path content = STARLANE_CONTENT_DIR;
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(content / "layouts")) {
        if (entry.path().extension() != ".layout") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++layouts;
        std::string error;
        auto c = CourseLayout::Parse(Read(entry.path()), &error);
        // A layout that does not parse ends the whole test, while a template that differs is only
        // recorded, so the remaining layouts are still compared.
        ASSERT_TRUE(c) << error;
        // The template is found by the course name inside the layout, not by the layout's file
        // name.
        const auto written = content / "templates" / (c->name + ".json");
        EXPECT_EQ(Read(written), tools::CourseTemplateText(*c))
            << written << " is out of date: build/tools/layout/starlane_layout " << entry.path()
            << " content/templates";
    }
    // Without this an empty folder, or a changed file extension, would let the test pass having
    // compared nothing.
    EXPECT_GT(layouts, 0);
}

}  // namespace
