#pragma once
// A world with a canvas on the real content, where panels are cloned from their templates and
// activated with callbacks that write what they were asked to do into a journal; buttons are
// pressed the way a script presses them. Any error logged fails the test unless it expects it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "tests/support/RealContent.h"
#include "tests/support/Registration.h"

namespace test {

class PanelWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    RealContent content;
    engine::KeepScreenSize keepScreen;
    engine::World world;
    engine::Object* canvas = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> expectedErrors;

    PanelWorld() {
        RegisterAllComponents();
        engine::Screen::SetSize(1280, 720);
        canvas = world.CreateObject("Canvas");
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->referenceResolution = {800, 600};
        c->matchWidthOrHeight = 0.5f;
    }
    ~PanelWorld() override { ExpectNoErrorsBut(log, expectedErrors); }

    // A callback that notes its name.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    template <class C>
    C& Open(const std::string& templateName) {
        engine::Object* o = world.Instantiate(engine::TemplateRef{templateName}, canvas);
        C* c = o->GetComponent<C>();
        EXPECT_NE(c, nullptr) << templateName << " has no " << C::kTypeName;
        return *c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // A click as a script gives it, then the frame it shows in.
    void Click(const std::string& path) {
        std::string error;
        EXPECT_TRUE(engine::PointerAction(world, path, "click", &error)) << error;
        Frames(1);
    }
    bool Active(const std::string& path) const {
        engine::Object* o = engine::FindByPath(world, path);
        return o && o->activeInHierarchy();
    }
    bool Exists(const std::string& path) const { return world.FindPath(path) != nullptr; }
    std::string TextAt(const std::string& path) const {
        engine::Object* o = world.FindPath(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    int ChildrenNamed(const std::string& parent, const std::string& name) const {
        engine::Object* p = world.FindPath(parent);
        int n = 0;
        for (std::size_t i = 0; p && i < p->childCount(); ++i) n += p->child(i)->name() == name;
        return n;
    }
    std::vector<std::string> Take() {
        auto out = std::move(journal);
        journal.clear();
        return out;
    }
};

}  // namespace test
