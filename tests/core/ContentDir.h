/*
 * Points the engine at an empty folder named after the running test, and writes scene and template
 * JSON into it on request. The template library is cleared on both construction and destruction,
 * so templates held for one test do not reach the next.
 */
#pragma once
// A throwaway content folder for one test: scenes and templates written from strings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"

namespace test {

class ContentDir {
public:
    ContentDir() {
        // There is a current test only while one is running, so build this inside a test or its
        // fixture.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(STARLANE_TEST_TMP) / "content" /
                (std::string(info->test_suite_name()) + "." + info->name());
        // Wiped at the start, not in the destructor: the files of the last run stay on disk until
        // the test runs again.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        engine::content::SetRoot(root_);
        engine::TemplateLibrary::Get().Clear();
    }
    ~ContentDir() {
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }
    void Scene(const std::string& name, const std::string& json) {
        Write(root_ / "scenes" / (name + ".json"), json);
    }
    void Template(const std::string& name, const std::string& json) {
        Write(root_ / "templates" / (name + ".json"), json);
    }

private:
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
    std::filesystem::path root_;
};

}  // namespace test
