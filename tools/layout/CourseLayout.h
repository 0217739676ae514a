#pragma once
// A planet's course written as lanes of text, one row per stretch of track, and read into the
// pieces a scene is made of. The notation (content/layouts/README.md):
//
//   course NAME           the template to write: content/templates/NAME.json
//   block NAME ... end    rows (and uses) kept under a name
//   use NAME [x N]        a block's rows, N times
//   station NAME          the stations, in flying order; the rest of the line is its name
//   dark / light          a dark stretch begins / ends here, across every lane
//   ROW [x N]             one cell per lane, left to right, N times:
//                         . nothing  | track  O obstacle  L laser  M mine  F fuel cell
//                         B boost capsule  S the start (station 1)  = the station's finish
//
// Every cell but '.' is track; a lane's unbroken run of track is one track object, with a
// stopper at each end. A station's finish row is its last (the one after the last station
// may be followed by a run-out), and its lane carries on far enough for the checkpoint.

#include <optional>
#include <string>
#include <vector>

namespace tools {

struct LayoutStation {
    std::string name;
    int firstRow = 0;
    int finishRow = 0;  // the row of its '='
    int finishLane = 0;
    int line = 0;  // where it is declared
};

struct LayoutMarker {
    bool dark = true;  // dark: a dark stretch begins; else it ends
    int row = 0;
};

struct CourseLayout {
    static constexpr int kLanes = 5;
    static constexpr float kLaneWidth = 20;  // the jet's lane step
    static constexpr float kRowLength = 20;
    static constexpr int kCheckPointRows = 4;  // track needed past a finish for its checkpoint

    std::string name;
    std::vector<std::string> rows;  // kLanes cells each, in flying order
    std::vector<int> rowLines;      // the source line of each row, for messages
    std::vector<LayoutStation> stations;
    std::vector<LayoutMarker> markers;
    int startRow = 0, startLane = 0;

    // Nullopt with "line N: reason" in error for anything that does not make a course.
    static std::optional<CourseLayout> Parse(const std::string& text, std::string* error);

    static float LaneX(int lane) { return (static_cast<float>(lane) - (kLanes - 1) * 0.5f) * kLaneWidth; }
    static float RowZ(int row) { return static_cast<float>(row) * kRowLength; }
};

}  // namespace tools
