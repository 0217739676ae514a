// Every designer reference in the shipped content, emptied in turn, must never crash the game.
// An empty reference is either refused when its file loads, or an authoring error that aborts
// the callback meeting it (logged), or optional and skipped. The walk is generic: every string
// or {"object": ...} value of a component field in every template and scene is a candidate, so
// new templates are covered as they land. Each template is flown in the shipped scenes that use
// it (of the planets, the first), and also placed alone in an empty world.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerAction.h"
#include "tests/support/Registration.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

struct Site {
    Json::json_pointer at;
    std::string shown;          // object path, component and field, for messages
    bool linksObjects = false;  // names an object of the file or a template, not an asset
};

bool LooksLikeReference(const Json& v) { return v.is_string() || (v.is_object() && v.contains("object")); }

void CollectObject(const Json& o, const std::string& path, std::vector<Site>& out,
                   const Json::json_pointer& at) {
    if (!o.is_object()) return;
    if (o.contains("components") && o["components"].is_array())
        for (std::size_t i = 0; i < o["components"].size(); ++i) {
            const Json& c = o["components"][i];
            if (!c.is_object()) continue;
            const std::string type = c.value("type", "?");
            for (auto& [key, value] : c.items()) {
                if (key == "type" || key == "enabled") continue;
                const auto field = at / "components" / i / key;
                if (LooksLikeReference(value)) out.push_back({field, path + ": " + type + "." + key});
                if (value.is_array())
                    for (std::size_t k = 0; k < value.size(); ++k)
                        if (LooksLikeReference(value[k]))
                            out.push_back(
                                {field / k, path + ": " + type + "." + key + "[" + std::to_string(k) + "]"});
            }
        }
    if (o.contains("children") && o["children"].is_array())
        for (std::size_t i = 0; i < o["children"].size(); ++i) {
            const Json& ch = o["children"][i];
            CollectObject(ch, path + "/" + (ch.is_object() ? ch.value("name", "?") : "?"), out,
                          at / "children" / i);
        }
    if (o.contains("overrides") && o["overrides"].is_object())
        for (auto& [child, spec] : o["overrides"].items())
            CollectObject(spec, path + "/" + child, out, at / "overrides" / child);
}

void CollectNames(const Json& j, std::set<std::string>& names) {
    if (j.is_object()) {
        if (j.contains("name") && j["name"].is_string()) names.insert(j["name"].get<std::string>());
        for (auto& [key, value] : j.items()) {
            if (key == "components") continue;
            if (key == "overrides" && value.is_object())
                for (auto& [child, _] : value.items()) names.insert(child.substr(0, child.find('/')));
            CollectNames(value, names);
        }
    } else if (j.is_array()) {
        for (const Json& e : j) CollectNames(e, names);
    }
}

// Object, component and template references are flown in the scenes; asset names (meshes,
// materials, clips) are only placed alone, which is where an empty one would show.
std::vector<Site> Sites(const Json& doc, bool scene, const fs::path& content) {
    std::vector<Site> out;
    if (!scene) {
        CollectObject(doc, doc.value("name", "?"), out, Json::json_pointer());
    } else {
        const Json& objects = doc["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i)
            CollectObject(objects[i], objects[i].value("name", "?"), out, Json::json_pointer("/objects") / i);
    }
    std::set<std::string> names;
    CollectNames(doc, names);
    if (!scene) names.insert("");  // a template's root
    for (Site& site : out) {
        const Json& v = doc[site.at];
        if (v.is_object()) {
            site.linksObjects = true;
            continue;
        }
        const std::string text = v.get<std::string>();
        site.linksObjects = names.count(text.substr(0, text.find('/'))) > 0 ||
                            fs::exists(content / "templates" / (text + ".json"));
    }
    return out;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The shipped scenes that place or name the template, directly or through other templates.
std::vector<std::string> ScenesUsing(const fs::path& content, const std::string& name) {
    std::set<std::string> users{name};
    for (bool grew = true; grew;) {
        grew = false;
        for (const std::string& t : Names(content / "templates")) {
            if (users.count(t)) continue;
            const std::string text = ReadText(content / "templates" / (t + ".json"));
            for (const std::string& u : users)
                if (text.find("\"" + u + "\"") != std::string::npos) {
                    users.insert(t);
                    grew = true;
                    break;
                }
        }
    }
    std::vector<std::string> scenes;
    for (const std::string& s : Names(content / "scenes")) {
        const std::string text = ReadText(content / "scenes" / (s + ".json"));
        for (const std::string& u : users)
            if (text.find("\"" + u + "\"") != std::string::npos) {
                scenes.push_back(s);
                break;
            }
    }
    return scenes;
}

// Keys and clicks over a station's first seconds: a jump and a boost on the centre track past
// its pickups, the on-screen buttons, then a shift onto the track with the laser grid, so the
// controls, the gauges, the pickups' effects and a crash all meet their references.
// The planet scenes are large (a whole course each, seconds a flight, minutes under the
// sanitizers) and share their templates: a template they all use is flown in the first planet
// scene that uses it, and the planets are flown in plain builds only.
bool IsPlanet(const std::string& scene) { return scene.rfind("Planet_", 0) == 0; }
#ifdef STARLANE_SANITIZED
constexpr bool kFlyPlanets = false;
#else
constexpr bool kFlyPlanets = true;
#endif

std::vector<std::string> ScenesToFly(const std::vector<std::string>& users) {
    std::vector<std::string> out;
    bool planet = false;
    for (const std::string& s : users) {
        if (IsPlanet(s) && (planet || !kFlyPlanets)) continue;
        planet = planet || IsPlanet(s);
        out.push_back(s);
    }
    return out;
}

constexpr const char* kFlight = R"(
200 key down Space
204 key up Space
300 key down LeftControl
340 key up LeftControl
600 key down Right
604 key up Right
)";
constexpr const char* kClicks[] = {"Canvas/Controls/Jump", "Canvas/Controls/Boost", "Canvas/Controls/Pause",
                                   "Canvas/MainMenu/Play"};
constexpr long kClickFrames[] = {150, 450};
constexpr int kFrames = 700;

class EmptyReferences : public ::testing::TestWithParam<std::string> {
protected:
    fs::path shipped = STARLANE_CONTENT_DIR;
    fs::path content;
    engine::LogCapture log;

    static void SetUpTestSuite() {
        test::RegisterStandInArt();
        test::RegisterAllComponents();
    }

    void SetUp() override {
        std::string name = GetParam();
        std::replace(name.begin(), name.end(), '/', '.');
        content = fs::path(STARLANE_TEST_TMP) / "empty-references" / name;
        fs::remove_all(content);
        fs::create_directories(content);
        fs::copy(shipped, content, fs::copy_options::recursive);
        // A save file of its own: cases run side by side, and one replacing a shared file
        // while another writes it fails that one.
        fs::create_directories(content / "data");
        engine::datafolder::SetOverride(content / "data");
    }
    void TearDown() override {
        engine::datafolder::ClearOverride();
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }

    // The first error-level line logged since mark, if any.
    std::string FirstErrorSince(std::size_t mark) const {
        for (std::size_t i = mark; i < log.lines().size(); ++i)
            if (log.lines()[i].level == engine::LogLevel::Error) return log.lines()[i].text;
        return {};
    }

    std::string refused;  // why the last run's content was refused when it loaded

    void Fly(const std::string& scene) {
        engine::Random::Seed(1);
        engine::World world;
        try {
            world.LoadSceneNow(scene);
        } catch (const engine::ContentError& e) {
            refused = e.what();  // refused as a whole: no crash
            return;
        }
        engine::InputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(kFlight, &error)) << error;
        for (long frame = 0; frame < kFrames && !world.quitRequested(); ++frame) {
            script.Apply(world, frame, &error);
            if (std::find(std::begin(kClickFrames), std::end(kClickFrames), frame) != std::end(kClickFrames))
                for (const char* path : kClicks) engine::PointerAction(world, path, "click", &error);
            world.Frame(1.0f / 60);
        }
    }

    void PlaceAlone(const std::string& name) {
        engine::World world;
        try {
            world.Instantiate(engine::TemplateRef{name});
        } catch (const engine::ContentError& e) {
            refused = e.what();
            return;
        }
        for (int frame = 0; frame < 30; ++frame) world.Frame(1.0f / 60);
    }
};

TEST_P(EmptyReferences, NeverCrashTheGame) {
    const fs::path rel = GetParam();
    const bool scene = rel.parent_path() == "scenes";
    const std::string name = rel.stem().string();
    const fs::path file = content / rel;
    const std::string original = ReadText(file);
    const Json doc = Json::parse(original);
    if (scene && IsPlanet(name) && !kFlyPlanets) GTEST_SKIP() << "planet scenes are flown in plain builds";

    // Only the scenes whose flight builds the template: one that names it in a list it never
    // picks from (Jet1 where Jet0 flies) would fly the same thing again.
    std::vector<std::string> scenes;
    engine::content::SetRoot(content);
    for (const std::string& s :
         scene ? std::vector<std::string>{name} : ScenesToFly(ScenesUsing(content, name))) {
        engine::TemplateLibrary::Get().Clear();
        Fly(s);
        if (scene || engine::TemplateLibrary::Get().Loaded(name)) scenes.push_back(s);
    }
    for (const auto& line : log.lines())
        ASSERT_NE(line.level, engine::LogLevel::Error) << "the shipped content logs an error: " << line.text;

    for (const Site& site : Sites(doc, scene, content)) {
        SCOPED_TRACE(rel.string() + ": " + site.shown);
        Json changed = doc;
        changed[site.at] = nullptr;
        std::ofstream(file, std::ios::trunc) << changed.dump(2);

        // Whatever is logged is the game's own report, never a crash; shown for the record.
        std::vector<std::string> runs = site.linksObjects ? scenes : std::vector<std::string>{};
        if (!scene) runs.insert(runs.begin(), "");  // alone in an empty world
        for (const std::string& s : runs) {
            const std::size_t mark = log.lines().size();
            refused.clear();
            engine::TemplateLibrary::Get().Clear();
            if (s.empty())
                PlaceAlone(name);
            else
                Fly(s);
            const std::string error = refused.empty() ? FirstErrorSince(mark) : "refused: " + refused;
            std::cout << rel.string() << ": " << site.shown << " [" << (s.empty() ? "alone" : s) << "] -> "
                      << (error.empty() ? "no error" : error) << "\n";
        }
    }
    std::ofstream(file, std::ios::trunc) << original;
}

std::vector<std::string> ContentFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"templates", "scenes"})
        for (const std::string& n : Names(fs::path(STARLANE_CONTENT_DIR) / folder))
            files.push_back(std::string(folder) + "/" + n + ".json");
    return files;
}

INSTANTIATE_TEST_SUITE_P(Content, EmptyReferences, ::testing::ValuesIn(ContentFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param.substr(0, info.param.size() - 5);
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

}  // namespace
