/*
 * Lets a test write content files from strings and have the engine load them. It redirects the
 * engine's global content root for its lifetime and empties the shared libraries at both ends, so
 * two of these must not be alive at once.
 */
#pragma once
// A throwaway content folder for one test: scenes, templates, materials and clips from strings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

namespace test {

class ContentFolder {
public:
    ContentFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(STARLANE_TEST_TMP) / "render-content" /
                (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root_);
        engine::content::SetRoot(root_);
        // The libraries outlive a test; an entry cached under the same name would otherwise be
        // returned in place of this test's file.
        Forget();
    }
    ~ContentFolder() {
        engine::content::SetRoot({});
        Forget();
    }
    void Scene(const std::string& name, const std::string& json) { File("scenes/" + name + ".json", json); }
    void Template(const std::string& name, const std::string& json) {
        File("templates/" + name + ".json", json);
    }
    void File(const std::string& relative, const std::string& text) {
        auto p = root_ / relative;
        // Creates subfolders such as materials on demand, along with the root the constructor
        // removed.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

private:
    static void Forget() {
        engine::TemplateLibrary::Get().Clear();
        engine::MaterialLibrary::Get().Clear();
        engine::AnimationClipLibrary::Get().Clear();
    }
    std::filesystem::path root_;
};

}  // namespace test
