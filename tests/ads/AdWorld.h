#pragma once
// A world on the real content whose rewarded-video service is the local one in a chosen mode,
// and a listener that writes each callback it gets, with the frame it came in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "tests/support/RealContent.h"
#include "tests/support/Registration.h"

namespace test {

class AdJournal final : public engine::Component, public engine::AdListener {
public:
    STARLANE_COMPONENT(AdJournal);
    std::vector<std::string> seen;

    void OnAdReady(const std::string& p) override { Note("ready " + p); }
    void OnAdStart(const std::string& p) override { Note("start " + p); }
    void OnAdError(const std::string& m) override { Note("error " + m); }
    void OnAdFinish(const std::string& p, engine::ShowResult r) override {
        Note("finish " + p + " " + engine::ShowResultName(r));
    }
    std::vector<std::string> Take() {
        auto out = std::move(seen);
        seen.clear();
        return out;
    }

private:
    void Note(std::string what) { seen.push_back(std::move(what)); }
};

class AdWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    RealContent content;
    engine::KeepScreenSize keepScreen;
    std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
    engine::World& W() const { return *world_; }
    // A fresh world, with a fresh service.
    void ResetWorld() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
    }
    std::vector<std::string> expectedErrors;

    AdWorld() {
        RegisterAllComponents();
        engine::Screen::SetSize(1280, 720);
    }
    ~AdWorld() override {
        world_.reset();
        ExpectNoErrorsBut(log, expectedErrors);
    }

    engine::AdService& Ads() { return engine::AdService::Of(W()); }
    engine::LocalAdNetwork& UseLocal(engine::LocalAdMode mode, std::string overlay = "VideoOffer") {
        engine::LocalAdOptions o;
        o.mode = mode;
        o.overlayTemplate = std::move(overlay);
        auto network = std::make_unique<engine::LocalAdNetwork>(o);
        engine::LocalAdNetwork& ref = *network;
        Ads().SetNetwork(std::move(network));
        return ref;
    }
    AdJournal& Listener() {
        auto* j = W().CreateObject("Listener")->AddComponent<AdJournal>();
        Ads().AddListener(j);
        return *j;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) W().Frame(kDt);
    }
    // Frames until the listener hears something (at most limit); how many ran.
    int FramesUntilHeard(AdJournal& j, int limit) {
        int n = 0;
        while (j.seen.empty() && n < limit) {
            W().Frame(kDt);
            ++n;
        }
        return n;
    }
    bool Showing() const { return W().FindPath("VideoOffer") != nullptr; }
};

}  // namespace test
