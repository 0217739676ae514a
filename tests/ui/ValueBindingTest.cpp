// Designer-bound lists of valued widget events: a slider's list hands its float to the methods
// that take one, a dropdown's its index, from a scene file, through a clone and from a script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/Ui.h"
#include "tests/core/ContentDir.h"

namespace {

// Stands in for a game component that widget events call. All its methods write to one list, so
// the tests see the order of the calls as well as their values.
class Mixer : public engine::Component {
public:
    STARLANE_COMPONENT(Mixer);
    std::vector<std::string> calls;
    // FormatDumpValue gives the short form "level -20", where std::to_string would give
    // "-20.000000".
    void SetLevel(float v) { calls.push_back("level " + engine::FormatDumpValue(engine::Json(v))); }
    void SetMode(int i) { calls.push_back("mode " + std::to_string(i)); }
    void Ping() { calls.push_back("ping"); }
    // Scene files bind methods by these names. The parameter type registered with each one decides
    // which widget lists may call it.
    static void Describe(engine::ComponentType<Mixer>& t) {
        t.method("SetLevel", &Mixer::SetLevel)
            .method("SetMode", &Mixer::SetMode)
            .method("Ping", &Mixer::Ping);
    }
};

// Level lists SetLevel before Ping, while Mode lists Ping before SetMode. The opposite orders let
// the tests show that bindings run in list order and not in the order Describe gives.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [{"type": "UIRect"}, {"type": "Mixer"}],
  "children": [
    {"name": "Level", "components": [
      {"type": "UIRect"},
      {"type": "Slider", "minValue": -80, "maxValue": 0, "value": 0,
       "onValueChanged": [{"object": "", "method": "SetLevel"}, {"object": "", "method": "Ping"}]}]},
    {"name": "Mode", "components": [
      {"type": "UIRect"},
      {"type": "Dropdown", "options": ["Low", "Mid", "High"], "value": 2,
       "onValueChanged": [{"object": "", "method": "Ping"}, {"object": "", "method": "SetMode"}]}]}
  ]
})";

class ValueBindingTest : public ::testing::Test {
protected:
    ValueBindingTest() {
        engine::RegisterUiComponents();
        // Mixer has to be registered before a scene or template that names it is loaded.
        engine::ComponentRegistry::Get().Register<Mixer>();
    }
    // Members are destroyed in reverse order, so the world goes before the log and the content it
    // was built with.
    test::ContentDir content;
    engine::LogCapture log;
    engine::World world;
};

TEST_F(ValueBindingTest, ValuedListsHandTheirValueToMethodsThatTakeIt) {
    content.Template("Panel", kPanel);
    content.Scene("Settings", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
                                               "children": [{"template": "Panel"}]}]})");
    world.LoadSceneNow("Settings");
    // A clone's bindings point into the clone, not into the original.
    engine::Object* copy = world.Instantiate(engine::TemplateRef{"Panel"}, world.FindPath("Canvas"));
    // The new name separates the two panels, so that Canvas/Panel and Canvas/Copy each lead to one
    // of them.
    copy->SetName("Copy");
    world.Frame(1.0f / 60);

    engine::InputScript script;
    engine::DriveInterface(script);
    std::string error;
    // Level goes from 0 to -20 and Mode from 2 to 0, so each list fires once. The line for frame 1
    // sets -20 again, which changes nothing and must call nothing.
    ASSERT_TRUE(
        script.Parse("0 set Canvas/Panel/Level -20\n0 set Canvas/Panel/Mode 0\n0 set Canvas/Copy/Level -7.5\n"
                     "1 set Canvas/Panel/Level -20\n",
                     &error));
    for (long f = 0; f < 2; ++f) {
        ASSERT_TRUE(script.Apply(world, f, &error)) << error;
        world.Frame(1.0f / 60);
    }
    EXPECT_EQ(world.FindPath("Canvas/Panel")->GetComponent<Mixer>()->calls,
              (std::vector<std::string>{"level -20", "ping", "ping", "mode 0"}))
        << "list order, and no call when the value does not change";
    // If the clone's bindings still led to the original, this call would be in the other mixer's
    // list and this one would be empty.
    EXPECT_EQ(copy->GetComponent<Mixer>()->calls, (std::vector<std::string>{"level -7.5", "ping"}));
    EXPECT_EQ(log.ErrorCount(), 0);

    // Code raising the list itself: the value goes along.
    auto* slider = world.FindPath("Canvas/Panel/Level")->GetComponent<engine::Slider>();
    // Invoke runs the list without going through SetValue. The bindings run as SetLevel, then
    // Ping, so the valued call is the last but one.
    slider->onValueChanged.Invoke(-3);
    EXPECT_EQ(world.FindPath("Canvas/Panel")->GetComponent<Mixer>()->calls.back(), "ping");
    EXPECT_EQ(world.FindPath("Canvas/Panel")->GetComponent<Mixer>()->calls.end()[-2], "level -3");
}

// A list accepts methods that take nothing or exactly the kind of value it hands out. A float is
// not turned into an index or an index into a float, and a button's click has no value to give.
// The mismatch shows when the scene loads, not when the event first fires.
TEST_F(ValueBindingTest, AMethodTakingAnotherValueIsAContentError) {
    struct Case {
        const char* widget;
        const char* says;
    } cases[] = {
        {R"({"type": "Button", "onClick": [{"object": "Canvas", "method": "SetLevel"}]})",
         "field 'onClick[0]': no component on 'Canvas' has a method 'SetLevel' taking nothing"},
        {R"({"type": "Slider", "onValueChanged": [{"object": "Canvas", "method": "SetMode"}]})",
         "has a method 'SetMode' taking nothing or a number"},
        {R"({"type": "Dropdown", "onValueChanged": [{"object": "Canvas", "method": "SetLevel"}]})",
         "has a method 'SetLevel' taking nothing or a whole number"},
    };
    for (auto& c : cases) {
        // Each round replaces the scene "Bad" with one that holds a single widget. The Mixer sits
        // on Canvas, the object named by the bindings, so only the parameter type can be at fault.
        content.Scene(
            "Bad",
            std::string(
                R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "Mixer"}],
              "children": [{"name": "W", "components": [{"type": "UIRect"}, )") +
                c.widget + "]}]}]}");
        try {
            world.LoadSceneNow("Bad");
            // Reached only if the load did not throw. ADD_FAILURE lets the loop go on to the
            // remaining widgets.
            ADD_FAILURE() << c.widget << " loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(ValueBindingTest, ScriptedValuesAreKeptAsTheWidgetKeepsThem) {
    content.Template("Panel", kPanel);
    content.Scene("Settings", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
                                               "children": [{"template": "Panel"}]}]})");
    world.LoadSceneNow("Settings");
    world.Frame(1.0f / 60);
    // The rows share one world and build on each other: Level starts at 0, so 12 is cut back to 0
    // and changes nothing, while -100 is cut to -80 and does. A dropdown does not cut its value:
    // an index that is out of range or not whole is an error.
    struct Case {
        const char* line;
        const char* call;   // the valued call it makes, or "" for none
        const char* error;  // or "" when it is carried out
    } cases[] = {
        {"0 set Canvas/Panel/Level 12", "", ""},  // kept inside the range: no change
        {"0 set Canvas/Panel/Level -100", "level -80", ""},
        {"0 set Canvas/Panel/Mode 1", "mode 1", ""},
        {"0 set Canvas/Panel/Mode 3", "",
         "script line 1: 'Canvas/Panel/Mode' has no option 3 (it has 3, from 0)"},
        {"0 set Canvas/Panel/Mode 1.5", "",
         "script line 1: 'Canvas/Panel/Mode' has no option 1.5 (it has 3, from 0)"},
        {"0 set Canvas/Panel/Mode -1", "",
         "script line 1: 'Canvas/Panel/Mode' has no option -1 (it has 3, from 0)"},
    };
    auto* mixer = world.FindPath("Canvas/Panel")->GetComponent<Mixer>();
    for (auto& c : cases) {
        SCOPED_TRACE(c.line);
        engine::InputScript script;
        engine::DriveInterface(script);
        std::string error;
        ASSERT_TRUE(script.Parse(c.line, &error)) << error;
        // Cleared for each row, since the mixer outlives the rows and would still hold the calls
        // of earlier ones.
        mixer->calls.clear();
        // Apply must succeed exactly when the row names no error. No frame is run, so the bound
        // calls have to happen inside Apply.
        EXPECT_EQ(script.Apply(world, 0, &error), *c.error == 0);
        EXPECT_EQ(error, c.error);
        std::vector<std::string> expected;
        if (*c.call) expected = {c.call, "ping"};
        // Mode's list calls Ping first, so the expected order is turned round for calls that begin
        // with "mode".
        if (std::string(c.call).rfind("mode", 0) == 0) expected = {"ping", c.call};
        EXPECT_EQ(mixer->calls, expected);
    }
    // A locked slider ignores the scripted drag, as it ignores the pointer.
    world.FindPath("Canvas/Panel/Level")->GetComponent<engine::Slider>()->SetInteractable(false);
    engine::InputScript locked;
    engine::DriveInterface(locked);
    std::string error;
    ASSERT_TRUE(locked.Parse("0 set Canvas/Panel/Level -5", &error));
    // Needed so that the empty list below proves that this line called nothing.
    mixer->calls.clear();
    // A locked widget does not stop the script: the line counts as carried out and leaves only a
    // message in the log.
    EXPECT_TRUE(locked.Apply(world, 0, &error));
    EXPECT_TRUE(mixer->calls.empty());
    EXPECT_TRUE(log.Contains("Pointer set on 'Canvas/Panel/Level' ignored: not interactable"));
}

}  // namespace
