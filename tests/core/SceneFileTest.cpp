/*
 * Exercises scene and template files from JSON text to live objects: what loads, how broken
 * content is reported, which sizes are accepted, and when a World switches scenes. Tests write
 * their files through a ContentDir and load them through a World, or hand parsed JSON straight to
 * SceneBuilder where no World is needed. LoadSceneNow switches at once and throws ContentError on
 * bad content, LoadScene waits for the next Frame, and LoadSceneAsync builds over several frames.
 * A failed load must leave the previous scene in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ContentDir.h"
#include "Recorder.h"

using namespace engine;
using test::Recorder;

namespace {
// GoogleTest makes a new fixture for each test, so each has its own ContentDir. Recorder is
// registered first because scene files refer to it by its type name.
struct SceneFiles : ::testing::Test {
    test::ContentDir content;
    void SetUp() override { test::RegisterTestComponents(); }
};
}  // namespace

TEST_F(SceneFiles, ObjectsFieldsAndReferencesLoad) {
    // Ship comes before Track in the file yet refers to Track/Road, so references can be resolved
    // only once the objects they name exist. A target is given as a path; a peer here names both
    // the object and the component.
    content.Scene("Main", R"({"objects": [
      {"name": "Ship", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Recorder", "label": "ship", "counter": 4, "target": "Track/Road",
                       "peer": {"object": "Track/Road", "component": "Recorder"}}]},
      {"name": "Track", "children": [{"name": "Road", "active": false, "components": [{"type": "Recorder"}]}]}
    ]})");
    World world;
    world.LoadSceneNow("Main");
    Object* ship = world.FindPath("Ship");
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->tag(), "Player");
    EXPECT_EQ(ship->layer(), 3);
    EXPECT_TRUE(ApproxEqual(ship->position(), {1, 2, 3}));
    // A turn of 90 degrees about Y takes forward to right, which shows that rotations in the file
    // are in degrees.
    EXPECT_TRUE(ApproxEqual(ship->forward(), vec3::right));
    auto* rec = ship->GetComponent<Recorder>();
    EXPECT_EQ(rec->label, "ship");
    EXPECT_EQ(rec->counter, 4);
    Object* road = world.FindPath("Track/Road");
    EXPECT_EQ(rec->target.get(), road);
    EXPECT_EQ(rec->peer.get(), road->GetComponent<Recorder>());
    EXPECT_FALSE(road->activeInHierarchy());
    EXPECT_EQ(world.activeSceneName(), "Main");
}

TEST_F(SceneFiles, TemplatesPlaceInstancesWithOverrides) {
    // The template's own reference says "Sparks", without the name of its root, because an
    // instance may be renamed: here the roots become First and Last.
    content.Template(
        "Stopper",
        R"({"name": "Stopper", "components": [{"type": "Recorder", "label": "stop", "target": "Sparks"}],
                                    "children": [{"name": "Sparks", "components": [{"type": "Recorder", "label": "sparks"}]}]})");
    content.Scene("Main", R"({"objects": [
      {"template": "Stopper", "name": "First", "position": [0, 0, 5],
       "components": [{"type": "Recorder", "counter": 9}],
       "overrides": {"Sparks": {"components": [{"type": "Recorder", "label": "bright"}]}}},
      {"template": "Stopper", "name": "Last", "position": [0, 0, 50]},
      {"name": "Watcher", "components": [{"type": "Recorder", "target": "Last/Sparks"}]}
    ]})");
    World world;
    world.LoadSceneNow("Main");
    Object* first = world.FindPath("First");
    Object* last = world.FindPath("Last");
    ASSERT_TRUE(first && last);
    // The component given with the instance is merged into the template's Recorder: counter
    // becomes 9 while label keeps the template's "stop".
    auto* fr = first->GetComponent<Recorder>();
    EXPECT_EQ(fr->label, "stop");
    EXPECT_EQ(fr->counter, 9);
    EXPECT_EQ(fr->target.get(), first->FindChild("Sparks"));  // remapped to this instance
    EXPECT_EQ(first->FindChild("Sparks")->GetComponent<Recorder>()->label, "bright");
    // Overrides of First must not leak into the template or into its other instance, so Last still
    // has the template's label and a counter of 0.
    EXPECT_EQ(last->FindChild("Sparks")->GetComponent<Recorder>()->label, "sparks");
    EXPECT_EQ(last->GetComponent<Recorder>()->counter, 0);
    EXPECT_EQ(world.FindPath("Watcher")->GetComponent<Recorder>()->target.get(), last->FindChild("Sparks"));

    // Cloning a template from code.
    Object* c = world.Instantiate(TemplateRef{"Stopper"}, Vec3{0, 0, 9}, kIdentity);
    EXPECT_EQ(c->GetComponent<Recorder>()->target.get(), c->FindChild("Sparks"));
}

TEST_F(SceneFiles, BrokenContentNamesFileObjectAndField) {
    content.Template("Good", R"({"name": "Good"})");
    content.Template("Overflowing", R"({"name": "Overflowing", "scale": [1, 1, -1e400]})");
    // Each mustSay is a part of the message, which leads from the file through the object path,
    // component and field to the problem. The number cases fail at different stages: 1e400 is too
    // large for a double and stops the JSON parser, 1e39 parses but exceeds a float, and
    // 3000000000 is a whole number above the int limit of 2147483647.
    struct Case {
        const char* what;
        const char* scene;
        const char* mustSay;
    } cases[] = {
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: object 'A': component 'Nope': unknown component type"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "colour": 1}]}]})",
         "scenes/Bad.json: object 'A': component 'Recorder': field 'colour': unknown field"},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "counter": "many"}]}]})",
         "scenes/Bad.json: object 'A': component 'Recorder': field 'counter': expected a number"},
        {"fraction for an int",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "counter": 1.5}]}]})",
         "field 'counter': expected a whole number"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "target": "Ghost"}]}]})",
         "scenes/Bad.json: object 'A': component 'Recorder': field 'target': no object 'Ghost'"},
        {"reference without the component",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "B"}]}, {"name": "B"}]})",
         "field 'peer': the referenced object has no matching component"},
        {"missing template", R"({"objects": [{"template": "Missing", "name": "A"}]})",
         "object 'A': in template 'Missing': templates/Missing.json: file not found"},
        {"unknown object key", R"({"objects": [{"name": "A", "colour": 1}]})",
         "object 'A': unknown key 'colour'"},
        {"bad position", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "field 'position': expected [x, y, z]"},
        {"nested child error",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "object 'A/B': component 'Nope'"},
        {"override of a missing child",
         R"({"objects": [{"template": "Good", "name": "G", "overrides": {"X": {}}}]})",
         "object 'G/X': the template has no such child"},
        {"not JSON", R"({"objects": [)", "scenes/Bad.json: not valid JSON"},
        // Numbers the library or the field cannot hold are refused, not wrapped or made infinite.
        {"number beyond a double", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "scenes/Bad.json: not valid JSON: number overflow parsing '1e400'"},
        {"number beyond a double in a template", R"({"objects": [{"template": "Overflowing", "name": "A"}]})",
         "object 'A': in template 'Overflowing': templates/Overflowing.json: not valid JSON: number "
         "overflow"},
        {"number beyond a float", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
         "field 'position': expected a number from -3.4e+38 to 3.4e+38"},
        {"whole number beyond an int",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "counter": 3000000000}]}]})",
         "field 'counter': expected a whole number from -2147483648 to 2147483647"},
        {"whole number beyond any", R"({"objects": [{"name": "A", "layer": 99999999999999999999}]})",
         "field 'layer': expected a whole number"},
        {"not a scene", R"([1, 2])", "a scene file is"},
    };
    // Gives the world a scene to fall back on, so that a failed load can be seen to leave both the
    // objects and the scene name untouched.
    content.Scene("Main0", R"({"objects": [{"name": "Old"}]})");
    for (auto& c : cases) {
        content.Scene("Bad", c.scene);
        World world;
        world.LoadSceneNow("Main0");
        // Stays empty if nothing is thrown, and then the search for mustSay fails, so a broken
        // scene that loads is reported too.
        std::string message;
        try {
            world.LoadSceneNow("Bad");
        } catch (const ContentError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.mustSay), std::string::npos) << c.what << ": got '" << message << "'";
        EXPECT_EQ(world.activeSceneName(), "Main0") << c.what << ": the old scene must stay";
        EXPECT_NE(world.FindPath("Old"), nullptr) << c.what;
    }
    std::string missing;
    try {
        World world;
        world.LoadSceneNow("Nowhere");
    } catch (const ContentError& e) {
        missing = e.what();
    }
    EXPECT_NE(missing.find("scenes/Nowhere.json: file not found"), std::string::npos) << missing;
}

namespace {
// Joins item(0) to item(n - 1) with ", " and puts none before the first, so the result fits inside
// a JSON array or object; n = 0 gives an empty string. The brackets matter: without them the +
// would bind to the "" branch and the items after the first would be lost.
std::string Repeat(int n, const std::function<std::string(int)>& item) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? ", " : "") + item(i);
    return out;
}
}  // namespace

// A template instance overriding each of 100,000 children, and as many objects referring into
// it: found by scanning, that is some 10^10 name comparisons (minutes); by index, about a second.
TEST_F(SceneFiles, LargeFilesLoadInLinearTime) {
    constexpr int n = 100'000;
    auto name = [](int i) { return "C" + std::to_string(i); };
    content.Template("Many", R"({"name": "Many", "children": [)" +
                                 Repeat(n, [&](int i) { return R"({"name": ")" + name(i) + "\"}"; }) + "]}");
    // C5 takes C7's name: as with a scan, the first child of a name is the one meant after that.
    std::string overrides = Repeat(n, [&](int i) {
        return "\"" + name(i) + (i == 5 ? R"(": {"name": "C7"})" : R"(": {"active": false})");
    });
    // The targets run backwards: R0 refers to the last child and R99999 to C0. No child is called
    // C5 after the rename, so the object that would ask for it asks for C7 instead.
    std::string roots = Repeat(n, [&](int i) {
        return R"({"name": "R)" + std::to_string(i) +
               R"(", "components": [{"type": "Recorder", "target": "M/)" +
               name(n - 1 - i == 5 ? 7 : n - 1 - i) + "\"}]}";
    });
    // M, its 100,000 children and the 100,000 R objects make 200,001 objects, which stays below
    // the limit of 250,000 per file.
    Json doc = Json::parse(R"({"objects": [{"template": "Many", "name": "M", "overrides": {)" + overrides +
                           "}}, " + roots + "]}");
    // Builds from the parsed document without a World; the path is given as the file's name for
    // messages.
    auto objects = SceneBuilder::BuildScene(doc, "scenes/Big.json");
    ASSERT_EQ(objects.size(), std::size_t(n) + 1);
    Object& many = *objects[0];
    EXPECT_EQ(many.child(5)->name(), "C7");
    EXPECT_FALSE(many.child(5)->activeSelf());  // the override of "C7" met it, not the old C7
    EXPECT_TRUE(many.child(7)->activeSelf());
    EXPECT_FALSE(many.child(n - 1)->activeSelf());
    // Slot 0 holds M, so Ri sits at 1 + i.
    auto target = [&](int i) { return objects[1 + i]->GetComponent<Recorder>()->target.get(); };
    EXPECT_EQ(target(0), many.child(n - 1));
    // i = n - 8 asks for C7, and two children now have that name; the first of them, child 5, is
    // the answer.
    EXPECT_EQ(target(n - 1 - 7), many.child(5));
    EXPECT_EQ(target(n - 1), many.child(0));
}

TEST_F(SceneFiles, CountsPastTheLimitsAreRefused) {
    // One root and 999 children make 1000 objects per instance. 251 instances come to 251,000,
    // past the limit of 250,000, although the scene itself lists only 251 entries.
    content.Template("Thousand", R"({"name": "T", "children": [)" +
                                     Repeat(999, [](int) { return std::string(R"({"name": "c"})"); }) + "]}");
    std::string nested = R"({"name": "A"})";
    // Starts with one object and wraps it kMaxDepth times, which makes the nesting one level
    // deeper than allowed.
    for (int i = 0; i < SceneBuilder::kMaxDepth; ++i)
        nested = R"({"name": "A", "children": [)" + nested + "]}";
    struct Case {
        std::string what, scene, mustSay;
    } cases[] = {
        {"components",
         R"({"objects": [{"name": "A", "components": [)" +
             Repeat(1001, [](int) { return std::string(R"({"type": "Recorder"})"); }) + "]}]}",
         "object 'A': field 'components': an object holds at most 1000 components"},
        {"depth", R"({"objects": [)" + nested + "]}", "objects nest at most 100 deep"},
        {"objects, counting templates",
         R"({"objects": [)" + Repeat(251, [](int) { return std::string(R"({"template": "Thousand"})"); }) +
             "]}",
         "a file makes at most 250000 objects, counting those its templates bring"},
    };
    for (auto& c : cases) {
        try {
            SceneBuilder::BuildScene(Json::parse(c.scene), "scenes/Big.json");
            // Reached only when BuildScene accepts the content. ADD_FAILURE records that and lets
            // the loop go on with the other cases.
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustSay), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(SceneFiles, ABrokenSceneRequestedDuringPlayEndsTheRun) {
    content.Scene("Broken", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    content.Scene("Main0", R"({"objects": [{"name": "Old"}]})");
    LogCapture log;
    World world;
    world.LoadSceneNow("Main0");
    // Only records the request. The file is read during Frame, where no caller waits for a
    // ContentError, so the failure shows up as one logged error and a quit request with exit code
    // 1.
    world.LoadScene("Broken");
    world.Frame(0.02f);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.exitCode(), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(world.activeSceneName(), "Main0");
}

TEST_F(SceneFiles, BackgroundLoadingReportsProgressAndSwitchesWhenAllowed) {
    std::string objects;
    for (int i = 0; i < 40; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
                   R"(", "components": [{"type": "Recorder"}]})";
    content.Scene("Big", R"({"objects": [)" + objects + "]}");
    content.Scene("Main0", R"({"objects": [{"name": "Old"}]})");
    World world;
    world.LoadSceneNow("Main0");
    auto load = world.LoadSceneAsync("Big");
    // Holds the finished scene back: progress stops at 0.9 and the old scene stays until this is
    // set to true.
    load->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        world.Frame(0.02f);
        seen.push_back(load->progress());
    }
    EXPECT_FALSE(load->isDone());
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // At least one reading strictly between 0 and 0.9 shows that the 40 objects are built over
    // several frames and not in a single one.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 0.9f; }), 0);
    EXPECT_NE(world.FindPath("Old"), nullptr);
    load->allowSceneActivation = true;
    world.Frame(0.02f);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(world.activeSceneName(), "Big");
    EXPECT_EQ(world.FindPath("Old"), nullptr);
    // O39 is the last of the 40 objects, so finding it shows that the build ran to its end.
    EXPECT_NE(world.FindPath("O39"), nullptr);
}

// One scene at a time: the newest request wins, and a synchronous request for the scene being
// built in the background finishes that load instead of starting over.
TEST_F(SceneFiles, EachSceneRequestReplacesTheOneBefore) {
    std::string objects;
    for (int i = 0; i < 40; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"("})";
    content.Scene("Big", R"({"objects": [)" + objects + "]}");
    content.Scene("Main0", R"({"objects": [{"name": "Old"}]})");
    content.Scene("Other", R"({"objects": [{"name": "Else"}]})");
    enum class Then { SameSceneNow, OtherSceneNow, BackgroundAfterNow };
    for (Then then : {Then::SameSceneNow, Then::OtherSceneNow, Then::BackgroundAfterNow}) {
        World world;
        world.LoadSceneNow("Main0");
        std::shared_ptr<AsyncSceneLoad> load;
        // Both requests are made before any frame runs, so the background load replaces a
        // synchronous request that has not started yet.
        if (then == Then::BackgroundAfterNow) {
            world.LoadScene("Other");
            load = world.LoadSceneAsync("Big");
        } else {
            load = world.LoadSceneAsync("Big");
            // The hold applies to the background load alone. In the SameSceneNow case the later
            // LoadScene("Big") switches in spite of it.
            load->allowSceneActivation = false;
            world.Frame(0.02f);  // parsed, nothing built yet
            // The case makes sense only while the build is unfinished; at 0.9 there would be
            // nothing left to complete.
            ASSERT_LT(load->progress(), 0.9f);
            EXPECT_EQ(world.backgroundLoad(), load);
            world.LoadScene(then == Then::SameSceneNow ? "Big" : "Other");
        }
        world.Frame(0.02f);
        switch (then) {
            case Then::SameSceneNow:
                EXPECT_EQ(world.activeSceneName(), "Big");
                // The handle from LoadSceneAsync reports completion, so code waiting on it is
                // served even though a synchronous request finished the work.
                EXPECT_TRUE(load->isDone());
                EXPECT_NE(world.FindPath("O39"), nullptr);
                break;
            case Then::OtherSceneNow:
                EXPECT_EQ(world.activeSceneName(), "Other");
                EXPECT_EQ(world.backgroundLoad(), nullptr);
                break;
            case Then::BackgroundAfterNow:
                EXPECT_EQ(world.activeSceneName(), "Main0") << "the synchronous request was replaced";
                break;
        }
        // Further frames show that the outcome is settled: a dropped load of Big must not come
        // back and replace Other, while in the last case Big arrives once it is built.
        for (int i = 0; i < 10; ++i) world.Frame(0.02f);
        EXPECT_EQ(world.activeSceneName(), then == Then::OtherSceneNow ? "Other" : "Big");
    }
}

namespace {
// Starts a background load as soon as its scene arrives.
class Preloader : public engine::Component {
public:
    STARLANE_COMPONENT(Preloader);
    std::string next;
    static void Describe(engine::ComponentType<Preloader>& t) { t.field("next", &Preloader::next); }

protected:
    // Runs while the scene that brought this component is still being switched in. The new load
    // must survive the end of that switch, and the returned handle is not kept here, so the world
    // has to hold on to it.
    void OnEnabled() override { world().LoadSceneAsync(next)->allowSceneActivation = false; }
};
}  // namespace

TEST_F(SceneFiles, ASceneArrivingFromTheBackgroundMayStartTheNextLoad) {
    engine::ComponentRegistry::Get().Register<Preloader>();
    content.Scene("First", R"({"objects": [{"name": "Old"}]})");
    content.Scene(
        "Second",
        R"({"objects": [{"name": "Loader", "components": [{"type": "Preloader", "next": "Third"}]}]})");
    content.Scene("Third", R"({"objects": [{"name": "Last"}]})");
    World world;
    world.LoadSceneNow("First");
    // Activation is left on, so Second takes over by itself once built, and its Loader object then
    // requests Third.
    world.LoadSceneAsync("Second");
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    EXPECT_EQ(world.activeSceneName(), "Second");
    // An assertion, because the next two lines dereference the pointer. Third must be the pending
    // load, built up to 0.9 and held there by the Preloader.
    ASSERT_NE(world.backgroundLoad(), nullptr);
    EXPECT_EQ(world.backgroundLoad()->sceneName(), "Third");
    EXPECT_FLOAT_EQ(world.backgroundLoad()->progress(), 0.9f);
}

TEST_F(SceneFiles, DumpShowsDeclaredFields) {
    content.Scene(
        "Main",
        R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": "x", "target": "A"}]}]})");
    World world;
    world.LoadSceneNow("Main");
    Json d = Dump(*world.FindPath("A"));
    EXPECT_EQ(d["components"][0]["type"], "Recorder");
    EXPECT_EQ(d["components"][0]["label"], "x");
    // The reference is written out as the object's path, in the same form the scene file used.
    EXPECT_EQ(d["components"][0]["target"], "A");
}
