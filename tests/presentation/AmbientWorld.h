#pragma once
// A world for the ambient components: every engine and ambient component type registered, and
// helpers to make objects, clips and frames. Fails the test on an error logged while it ran,
// unless the test says which one it expects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/path/PathComponents.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/presentation/ambient/AmbientComponents.h"

namespace test {

class AmbientWorld : public testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        engine::RegisterAudioComponents();
        engine::RegisterPathComponents();
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        game::RegisterAmbientComponents();
        engine::Random::Seed(7);
    }
    void TearDown() override {
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error && line.text.find(expectedError) == std::string::npos)
                ADD_FAILURE() << "error logged: " << line.text;
        if (!expectedError.empty()) {
            EXPECT_GE(log.ErrorCount(), 1) << "expected: " << expectedError;
        }
        engine::Cursor::Reset();
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    // A silent clip of that many seconds, at a low rate so long ones stay small.
    static engine::ClipRef Clip(const std::string& name, float seconds) {
        constexpr int kRate = 1000;
        auto clip = engine::AudioClip::Create(
            name, std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.1f), 1, kRate);
        engine::ClipLibrary::Get().Register(clip);
        return clip;
    }
    void Frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    engine::LogCapture log;
    engine::World world;
    std::string expectedError;  // part of the one error line a test expects
};

}  // namespace test
