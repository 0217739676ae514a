#pragma once
// A script (the text --script reads) played in process over frames 0..last at 60 frames a
// second, the interface driven the way the game drives it: the same frames as a run of the game
// with that script. Header only.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace test {

inline void RunScriptedFrames(engine::World& world, const std::string& text, long last) {
    engine::InputScript script;
    engine::DriveInterface(script);
    std::string error;
    ASSERT_TRUE(script.Parse(text, &error)) << error;
    for (long f = 0; f <= last; ++f) {
        ASSERT_TRUE(script.Apply(world, f, &error)) << error;
        world.Frame(1.0f / 60);
    }
}

}  // namespace test
