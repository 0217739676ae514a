#pragma once
// The real content folder, mirrored, with some scenes replaced by one-object stand-ins (an
// object named "Stand-in NAME"): a test of where a screen goes then sees only that it arrived
// there, not what the scene does when it comes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "engine/core/ContentFiles.h"
#include "engine/core/Templates.h"

namespace test {

class StandInScenes {
public:
    explicit StandInScenes(std::initializer_list<std::string> scenes) {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(STARLANE_TEST_TMP) / "stand-in-content" /
                (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        const fs::path real = STARLANE_CONTENT_DIR;
        for (const auto& entry : fs::directory_iterator(real))  // templates, materials, ... as they are
            if (entry.path().filename() != "scenes")
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(real / "scenes"))
            fs::create_symlink(entry.path(), root_ / "scenes" / entry.path().filename());
        for (const std::string& scene : scenes) {
            fs::path file = root_ / "scenes" / (scene + ".json");
            fs::remove(file);
            std::ofstream(file) << R"({"objects": [{"name": "Stand-in )" << scene << R"("}]})";
        }
        engine::content::SetRoot(root_);
        engine::TemplateLibrary::Get().Clear();
    }
    ~StandInScenes() {
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }
    StandInScenes(const StandInScenes&) = delete;
    StandInScenes& operator=(const StandInScenes&) = delete;

    static std::string Marker(const std::string& scene) { return "Stand-in " + scene; }

private:
    std::filesystem::path root_;
};

}  // namespace test
