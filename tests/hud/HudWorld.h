#pragma once
// A running world with the real HUD template from content under a canvas scaled as the game's
// scenes scale theirs, and steady clips standing in for the synthesised sounds, so a test can
// hear the coin sound. Fails the test on any error logged while it ran, unless it expects one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/presentation/art/ArtNames.h"
#include "game/ui/HUDHandler.h"
#include "tests/support/Registration.h"

namespace test {

inline constexpr float kCoinLevel = 0.25f;  // what the coin sound sounds at, at volume scale 1

class HudWorld : public testing::Test {
protected:
    void SetUp() override {
        RegisterAllComponents();
        float level = 0.01f;
        for (std::string_view name : game::art::kEffectClips)
            engine::ClipLibrary::Get().Register(
                SteadyClip(std::string(name), name == "Coins" ? kCoinLevel : level));
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        engine::Screen::SetSize(1280, 720);
        world.GetSubsystem<engine::AudioSystem>();
        canvas = world.CreateObject("Canvas");
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->referenceResolution = {800, 600};
        c->matchWidthOrHeight = 0.5f;
    }
    void TearDown() override {
        if (!expectErrors)
            for (const auto& line : log.lines())
                if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    }

    game::HUDHandler& CloneHud() {
        engine::Object* o = world.Instantiate(engine::TemplateRef{"HUD"}, canvas);
        auto* hud = o->GetComponent<game::HUDHandler>();
        if (!hud) throw std::runtime_error("the HUD template has no HUDHandler");
        return *hud;
    }

    // One frame; returns what the mixer sounds right after it.
    float Frame(float dt = 1.0f / 60) {
        world.Frame(dt);
        return Heard();
    }
    float Heard() { return test::Heard(world); }

    engine::LogCapture log;
    engine::World world;
    engine::Object* canvas = nullptr;
    bool expectErrors = false;
};

}  // namespace test
