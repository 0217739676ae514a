#pragma once
// A world with one canvas at one pixel per unit on a 1280x720 screen, and helpers to put
// widgets on it by position and size (canvas units from the screen centre).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine::RegisterUiComponents();
        engine::Screen::SetSize(1280, 720);
        canvasObject = world.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    }
    ~UiTest() override {
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        engine::Cursor::Reset();
    }

    engine::Object* Element(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                            engine::Object* parent = nullptr) {
        auto* o = world.CreateObject(name, parent ? parent : canvasObject);
        auto* r = o->AddComponent<engine::UIRect>();
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return o;
    }
    engine::Button* AddButton(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                              engine::Object* parent = nullptr) {
        auto* o = Element(name, position, size, parent);
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }
    // A button whose click, press and release each log "<name> <what>".
    engine::Button* LoggingButton(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                  engine::Object* parent = nullptr) {
        auto* b = AddButton(name, position, size, parent);
        const std::pair<engine::WidgetEvent<>*, const char*> lists[] = {
            {&b->onPress, "press"}, {&b->onRelease, "release"}, {&b->onClick, "click"}};
        for (auto [list, what] : lists) {
            auto* m = b->object().AddComponent<engine::LogMessage>();
            m->message = name + " " + what;
            list->bound.Add(m, "Log");
        }
        return b;
    }

    // Screen point of a canvas position (from the centre, one pixel per unit).
    static engine::Vec2 At(float x, float y) { return {640 + x, 360 + y}; }

    void Tap(engine::Vec2 p, int id = 0) {
        ui().PointerDown(p, id);
        ui().PointerUp(p, id);
        world.Frame(kDt);
    }

    engine::UiSystem& ui() { return world.GetSubsystem<engine::UiSystem>(); }

    static constexpr float kDt = 1.0f / 60;
    engine::LogCapture log;
    engine::World world;
    engine::Object* canvasObject;
    engine::Canvas* canvas;
};

}  // namespace test
