/*
 * Turns the course notation into rows, stations and markers, or into one error message. A first
 * pass goes through the text line by line: rows and uses land either in the block being defined or
 * in the course itself, and stations and markers note how many course rows came before them. A
 * second pass checks the assembled course as a whole, since the start, the finishes and the track
 * beyond them can only be judged once the blocks are expanded. The first fault found ends the
 * parse.
 */
#include "tools/layout/CourseLayout.h"

#include <charconv>
#include <map>
#include <sstream>

namespace tools {
namespace {

constexpr std::string_view kCells = ".|OLMFBS=";
constexpr int kMaxRepeat = 100000;

// Everything from the first '#' is dropped, in names too. Stripping '\r' lets text with Windows
// line ends parse the same; a line of blanks or only a comment comes back empty.
std::string Trim(std::string s) {
    if (auto hash = s.find('#'); hash != std::string::npos) s.erase(hash);
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The line is where the row was written. A row placed by 'use' keeps its line inside the block, so
// messages about it point there and not at the 'use'.
struct Row {
    std::string cells;
    int line;
};

// "x N" after a row or a use; 1 when there is none.
bool Repeat(std::istringstream& words, int& n, std::string& why) {
    std::string x, count;
    // Set before anything is read, so a bare row or use counts once.
    n = 1;
    if (!(words >> x)) return true;
    if (x != "x" || !(words >> count)) {
        why = "expected 'x N' after it, got '" + x + "'";
        return false;
    }
    // from_chars stops at the first character that is no digit, so the end pointer has to be
    // compared as well: "12a" yields 12 but stops short of the end and is refused. "0" parses and
    // then fails the range.
    auto [p, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    if (ec != std::errc() || p != count.data() + count.size() || n < 1 || n > kMaxRepeat) {
        why = "'" + count + "' is not a repeat count from 1 to " + std::to_string(kMaxRepeat);
        return false;
    }
    std::string extra;
    if (words >> extra) {
        why = "unexpected '" + extra + "'";
        return false;
    }
    return true;
}

}  // namespace

std::optional<CourseLayout> CourseLayout::Parse(const std::string& text, std::string* error) {
    CourseLayout c;
    std::map<std::string, std::vector<Row>> blocks;
    std::vector<Row>* into = nullptr;  // the block being defined, if any
    std::string blockName;
    int lineNo = 0;
    // Reports against lineNo, which the station checks further down set again to the station's own
    // line.
    auto fail = [&](const std::string& why) -> std::optional<CourseLayout> {
        if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    auto addRows = [&](const std::vector<Row>& rows) {
        if (into) {
            into->insert(into->end(), rows.begin(), rows.end());
            return;
        }
        for (const Row& r : rows) {
            // Both vectors grow together, so one index serves for a row's cells and its source
            // line.
            c.rows.push_back(r.cells);
            c.rowLines.push_back(r.line);
        }
    };

    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "course") {
            if (!(words >> c.name)) return fail("'course' needs a name");
            continue;
        }
        if (first == "block") {
            if (into) return fail("a block cannot be defined inside another");
            if (!(words >> blockName)) return fail("'block' needs a name");
            if (blocks.count(blockName)) return fail("block '" + blockName + "' is defined twice");
            // The entry exists from here on, still empty, which is why a 'use' has to compare
            // against into to refuse a block that uses itself. Map entries stay where they are
            // when others are added, so the pointer holds until 'end'.
            into = &blocks[blockName];
            continue;
        }
        if (first == "end") {
            if (!into) return fail("'end' without a block");
            into = nullptr;
            continue;
        }
        if (first == "use") {
            std::string name, why;
            int n = 1;
            if (!(words >> name)) return fail("'use' needs a block name");
            auto it = blocks.find(name);
            if (it == blocks.end() || &it->second == into)
                return fail("no block '" + name + "' defined before");
            if (!Repeat(words, n, why)) return fail(why);
            const std::vector<Row> rows = it->second;  // a copy: into may be another entry
            for (int i = 0; i < n; ++i) addRows(rows);
            continue;
        }
        if (first == "station" || first == "dark" || first == "light") {
            if (into) return fail("'" + first + "' cannot be inside a block");
            if (first == "station") {
                LayoutStation s;
                // Skips the blanks after the keyword, then takes the rest of the line, so a name
                // may contain spaces.
                std::getline(words >> std::ws, s.name);
                // The count of rows so far is the index the next row will get. Markers use the
                // same rule, so one after the last row holds the row count itself.
                s.firstRow = static_cast<int>(c.rows.size());
                s.line = lineNo;
                c.stations.push_back(s);
            } else {
                c.markers.push_back({first == "dark", static_cast<int>(c.rows.size())});
            }
            continue;
        }
        // A row.
        if (first.size() != static_cast<std::size_t>(kLanes) ||
            first.find_first_not_of(kCells) != std::string::npos)
            return fail("'" + first + "' is neither a directive nor a row of " + std::to_string(kLanes) +
                        " cells from \"" + std::string(kCells) + "\"");
        std::string why;
        int n = 1;
        if (!Repeat(words, n, why)) return fail(why);
        if (!into && c.stations.empty()) return fail("a row before the first station");
        addRows(std::vector<Row>(static_cast<std::size_t>(n), Row{first, lineNo}));
    }
    if (into) return fail("block '" + blockName + "' has no 'end'");
    if (c.name.empty()) return fail("no 'course NAME' line");
    if (c.stations.empty()) return fail("no stations");

    // Each station ends at its one finish; the start is in the first.
    auto at = [&](int row) { return "line " + std::to_string(c.rowLines[static_cast<std::size_t>(row)]); };
    // For faults tied to a row; it names the line the row was written on, which may lie inside a
    // block.
    auto failAt = [&](int row, const std::string& why) -> std::optional<CourseLayout> {
        if (error) *error = at(row) + ": " + why;
        return std::nullopt;
    };
    // Counted over the expanded course: an 'S' in a block used twice makes two starts, and one in
    // a block that is not used makes none.
    int starts = 0;
    for (int r = 0; r < static_cast<int>(c.rows.size()); ++r)
        for (int l = 0; l < kLanes; ++l)
            if (c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(l)] == 'S') {
                ++starts;
                c.startRow = r, c.startLane = l;
            }
    if (starts != 1) {
        if (error) *error = "the course needs exactly one start 'S', it has " + std::to_string(starts);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < c.stations.size(); ++i) {
        LayoutStation& s = c.stations[i];
        // One past the station's last row: the next station's first row, or the end of the course
        // for the last station.
        const int end =
            i + 1 < c.stations.size() ? c.stations[i + 1].firstRow : static_cast<int>(c.rows.size());
        lineNo = s.line;
        if (end == s.firstRow) return fail("station '" + s.name + "' has no rows");
        if (i == 0 && (c.startRow < s.firstRow || c.startRow >= end))
            return fail("the start 'S' is not in the first station");
        int finishes = 0;
        for (int r = s.firstRow; r < end; ++r)
            for (int l = 0; l < kLanes; ++l)
                if (c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(l)] == '=') {
                    ++finishes;
                    s.finishRow = r, s.finishLane = l;
                }
        if (finishes != 1)
            return fail("station '" + s.name + "' needs exactly one finish '=', it has " +
                        std::to_string(finishes));
        // Rows after a finish would still belong to this station. Only the last station may have
        // them, as its run-out.
        if (i + 1 < c.stations.size() && s.finishRow != end - 1)
            return failAt(s.finishRow, "the finish of station '" + s.name + "' must be its last row");
        // These rows usually belong to the next station, and for the last one to its run-out. A
        // finish in row 9 needs track in its lane in rows 10 to 13, so the course must have at
        // least 14 rows.
        for (int k = 1; k <= kCheckPointRows; ++k) {
            const int r = s.finishRow + k;
            if (r >= static_cast<int>(c.rows.size()) ||
                c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(s.finishLane)] == '.')
                return failAt(s.finishRow, "the lane of the finish of station '" + s.name +
                                               "' must go on for " + std::to_string(kCheckPointRows) +
                                               " rows, to its checkpoint");
        }
    }
    // A course begins light, so the first marker has to be 'dark' and the two must then alternate.
    // The last dark stretch may stay open to the end.
    bool dark = false;
    for (const LayoutMarker& m : c.markers) {
        if (m.dark == dark) {
            if (error) *error = std::string("'") + (m.dark ? "dark" : "light") + "' twice in a row";
            return std::nullopt;
        }
        dark = m.dark;
    }
    return c;
}

}  // namespace tools
