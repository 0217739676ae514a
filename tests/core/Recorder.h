/*
 * Gives the tests one component whose callbacks each append "label.event" to a process-wide list,
 * so the order of events can be compared across objects. Its fields cover a string, a number, an
 * object reference and a component reference, which loading and cloning have to carry over.
 * Entries pile up across worlds until a test clears the list.
 */
#pragma once
// Test components that write what happens to them into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public engine::Component {
public:
    STARLANE_COMPONENT(Recorder);
    std::string label = "r";
    int counter = 0;
    engine::Ref<engine::Object> target;
    engine::Ref<Recorder> peer;

    // The names given here are the keys a scene file uses for these fields.
    static void Describe(engine::ComponentType<Recorder>& t) {
        t.field("label", &Recorder::label)
            .field("counter", &Recorder::counter)
            .field("target", &Recorder::target)
            .field("peer", &Recorder::peer)
            .timed("Tick", &Recorder::Tick)
            .timed("Note", &Recorder::Note);
    }
    // Counts as well as logs, so runs can be checked without reading the journal; Note leaves the
    // counter alone.
    void Tick() {
        ++counter;
        Log("Tick");
    }
    void Note() { Log("Note"); }
    void Log(const std::string& what) { Journal().push_back(label + "." + what); }

protected:
    void OnCreated() override { Log("Created"); }
    void OnEnabled() override { Log("Enabled"); }
    void OnStarted() override { Log("Started"); }
    void OnFixedUpdate() override { Log("FixedUpdate"); }
    void OnUpdate() override { Log("Update"); }
    void OnLateUpdate() override { Log("LateUpdate"); }
    void OnGUI() override { Log("GUI"); }
    void OnDisabled() override { Log("Disabled"); }
    void OnDestroyed() override { Log("Destroyed"); }
};

inline void RegisterTestComponents() { engine::ComponentRegistry::Get().Register<Recorder>(); }

}  // namespace test
