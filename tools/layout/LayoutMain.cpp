// starlane_layout: writes the course template of a layout file, and says what is in it.
//   starlane_layout content/layouts/Planet_2.layout content/templates
// writes content/templates/<course name>.json and prints a line per station.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/layout/CourseLayout.h"
#include "tools/layout/CourseTemplate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: starlane_layout LAYOUT_FILE TEMPLATE_FOLDER\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "starlane_layout: cannot read '" << argv[1] << "'\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto course = tools::CourseLayout::Parse(text.str(), &error);
    if (!course) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const std::filesystem::path out = std::filesystem::path(argv[2]) / (course->name + ".json");
    std::ofstream(out, std::ios::binary) << tools::CourseTemplateText(*course);
    std::cout << out.string() << "\n";
    float from = tools::CourseLayout::RowZ(course->startRow);
    for (std::size_t i = 0; i < course->stations.size(); ++i) {
        const auto& s = course->stations[i];
        const float to = tools::CourseLayout::RowZ(s.finishRow) + 70;  // the checkpoint
        std::cout << "  station " << i + 1 << " \"" << s.name << "\": " << to - from << " units\n";
        from = to;
    }
    return 0;
}
