#pragma once
// A running world with the real gauge templates from content, and clips of known, steady
// levels standing in for the game's synthesised sounds, so a test can hear which one sounds.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/gauges/Gauges.h"
#include "tests/support/Registration.h"

namespace test {

// Steady levels: what the mixer puts out is the level times the one-shot's volume scale.
inline constexpr float kLowBeepLevel = 0.1f;
inline constexpr float kEmptyLevel = 0.5f;
inline constexpr float kTimeOutLevel = 0.2f;

class GaugeWorld : public testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        for (auto [name, level] : {std::pair{"FuelLow", kLowBeepLevel}, std::pair{"FuelEmpty", kEmptyLevel},
                                   std::pair{"TimeOutBeep", kTimeOutLevel}})
            engine::ClipLibrary::Get().Register(SteadyClip(name, level));
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        world.GetSubsystem<engine::AudioSystem>();
        canvas = world.CreateObject("Canvas");
    }
    void TearDown() override {
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
        EXPECT_EQ(log.ErrorCount(), 0);
    }

    template <class Gauge>
    Gauge* Clone(const std::string& templateName) {
        engine::Object* o = world.Instantiate(engine::TemplateRef{templateName}, canvas);
        auto* gauge = o->GetComponent<Gauge>();
        EXPECT_NE(gauge, nullptr) << templateName;
        return gauge;
    }

    // One frame; returns what the mixer sounds right after it. The clips last 0.05 s, so with
    // frames of 0.1 s a sound is heard in the frame it starts only.
    float Frame(float dt) {
        world.Frame(dt);
        return Heard(world);
    }

    engine::LogCapture log;
    engine::World world;
    engine::Object* canvas = nullptr;
};

}  // namespace test
