#pragma once
// A world on the real content folder, with a fresh template library for each test, that fails
// the test on any error logged while it ran.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace test {

class ContentWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    engine::World world;

    void SetUp() override {
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
    }
    void TearDown() override {
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }
};

}  // namespace test
