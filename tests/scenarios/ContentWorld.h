#pragma once
// A world on the real content folder, with a fresh template library for each test, that fails
// the test on any error logged while it ran.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/RealContent.h"

namespace test {

class ContentWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    RealContent content;
    engine::World world;

    void TearDown() override { ExpectNoErrorsBut(log); }
};

}  // namespace test
