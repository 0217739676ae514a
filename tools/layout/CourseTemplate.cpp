/*
 * Writes a parsed course out as the JSON text of a template, a flat list of child objects. Tracks
 * come first, then the start and whatever stands on the cells, then the finishes and the dark-area
 * triggers. Lanes become x and rows become z, through the layout's own conversions. It relies on
 * the checks made in parsing and repeats none of them, and the same layout gives the same text.
 */
#include "tools/layout/CourseTemplate.h"

#include <nlohmann/json.hpp>

namespace tools {
namespace {

using json = nlohmann::ordered_json;

constexpr float kDarkWidth = 12;  // the dark-area templates' trigger width, stretched over every lane

json Position(float x, float z) { return json::array({x, 0, z}); }

// Null for the cells that place nothing by template here: '.', '|', 'S' and '='. The caller tests
// for it and handles 'S' itself; finishes are placed from the stations.
const char* TemplateFor(char cell) {
    switch (cell) {
        case 'O':
            return "Obstacle";
        case 'L':
            return "Laser";
        case 'M':
            return "Mine";
        case 'F':
            return "FuelCell";
        case 'B':
            return "BoostCapsule";
    }
    return nullptr;
}

}  // namespace

std::string StartName() { return "Start"; }
// Takes the index from 0 and names from 1: index 0 gives "Station 1 End".
std::string FinishName(int station) { return "Station " + std::to_string(station + 1) + " End"; }
// The lane must be from 0 to kLanes - 1, as it indexes the table directly.
std::string LaneName(int lane) {
    static const char* names[CourseLayout::kLanes] = {"L2", "L1", "C", "R1", "R2"};
    return names[lane];
}

std::string CourseTemplateText(const CourseLayout& c) {
    std::vector<json> objects;
    const int rows = static_cast<int>(c.rows.size());
    auto cell = [&](int r, int l) {
        return c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(l)];
    };

    for (int l = 0; l < CourseLayout::kLanes; ++l) {
        for (int r = 0; r < rows;) {
            if (cell(r, l) == '.') {
                ++r;
                continue;
            }
            int e = r;
            while (e + 1 < rows && cell(e + 1, l) != '.') ++e;
            // A run over rows 3 to 5 goes from z 60 to 120, so its length is 60. The path's points
            // start at 0 because the object itself is placed at the start of the run.
            const float length = CourseLayout::RowZ(e + 1) - CourseLayout::RowZ(r);
            objects.push_back(
                {{"template", "Track"},
                 {"name", "Track " + LaneName(l) + " " + std::to_string(r)},
                 {"position", Position(CourseLayout::LaneX(l), CourseLayout::RowZ(r))},
                 {"components",
                  json::array({{{"type", "PathCreator"},
                                {"controlPoints",
                                 json::array({json::array({0, 0, 0}), json::array({0, 0, length})})}}})}});
            r = e + 1;
        }
    }
    for (int r = 0; r < rows; ++r) {
        // Objects stand in the middle of their row, not on its edge: row 3 covers z 60 to 80, so
        // they get 70.
        const float z = CourseLayout::RowZ(r) + CourseLayout::kRowLength * 0.5f;
        for (int l = 0; l < CourseLayout::kLanes; ++l) {
            const char k = cell(r, l);
            const float x = CourseLayout::LaneX(l);
            if (const char* t = TemplateFor(k))
                objects.push_back({{"template", t},
                                   {"name", std::string(t) + " " + LaneName(l) + " " + std::to_string(r)},
                                   {"position", Position(x, z)}});
            else if (k == 'S')
                objects.push_back({{"name", StartName()}, {"position", Position(x, z)}});
        }
    }
    for (std::size_t i = 0; i < c.stations.size(); ++i) {
        const LayoutStation& s = c.stations[i];
        objects.push_back(
            {{"template", "Finish"},
             {"name", FinishName(static_cast<int>(i))},
             {"position", Position(CourseLayout::LaneX(s.finishLane),
                                   CourseLayout::RowZ(s.finishRow) + CourseLayout::kRowLength * 0.5f)}});
    }
    // Five lanes of 20 make 100, so a trigger 12 wide is scaled by about 8.33.
    const float span = CourseLayout::kLanes * CourseLayout::kLaneWidth / kDarkWidth;
    int darks = 0, lights = 0;
    for (const LayoutMarker& m : c.markers) {
        const std::string name =
            m.dark ? "Dark " + std::to_string(++darks) : "Light " + std::to_string(++lights);
        // Unlike the objects on cells, a marker sits on the leading edge of its row, so the row
        // after it is affected from its start. An x of 0 is the middle lane.
        objects.push_back({{"template", m.dark ? "DarkArea" : "DarkAreaExit"},
                           {"name", name},
                           {"position", Position(0, CourseLayout::RowZ(m.row))},
                           {"scale", json::array({span, 1, 1})}});
    }

    // The outer frame is put together by hand so that each object takes one line; dump() still
    // quotes and escapes the name.
    std::string out = "{\n  \"name\": " + json(c.name).dump() + ",\n  \"children\": [\n";
    for (std::size_t i = 0; i < objects.size(); ++i)
        out += "    " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
    out += "  ]\n}\n";
    return out;
}

}  // namespace tools
