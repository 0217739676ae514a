// Scripts that wait for the game: await PATH, await log TEXT, +N frames counted from a wait's
// end, "*" path segments, dump lines and the end of a run while a wait is still open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/PointerTarget.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Shows its object's child "Panel" at a given frame and logs a line at another.
class Stage : public Component {
public:
    STARLANE_COMPONENT(Stage);
    // Frames count from 0 here, so -1 never matches and leaves that action switched off.
    long showAt = -1;
    long logAt = -1;
    std::string line = "stage reached";

protected:
    void OnUpdate() override {
        long f = Time::frameCount() - 1;  // 0-based, as scripts count
        if (f == showAt)
            if (Object* p = object().FindChild("Panel")) p->SetActive(true);
        if (f == logAt) Log::Info(line);
    }
};

// Records the frame of every press it gets.
class Pad : public Component, public PointerTarget {
public:
    STARLANE_COMPONENT(Pad);
    std::vector<long> clicks;
    // A scripted click arrives between frames, when frameCount equals the number of frames already
    // run. That is also the 0-based number of the frame about to start.
    void OnPointerClick() override { clicks.push_back(Time::frameCount()); }
};

// A widget that takes values from set lines and has described fields for dump lines. The quotes in
// its label make the dump show its escaping.
class Dial : public Component, public PointerTarget {
public:
    STARLANE_COMPONENT(Dial);
    float level = 0.5f;
    std::string label = "dial \"A\"";
    bool on = true;
    std::vector<double> set;
    // On refusal the text in why is only the end of the message. The script puts its line number
    // and the quoted path in front, as in "'Canvas/Panel/Dial' goes to 10 at most".
    bool SetValueByPointer(double v, std::string* why) override {
        if (v > 10) {
            *why = "goes to 10 at most";
            return false;
        }
        set.push_back(v);
        return true;
    }
    // A dump writes the fields in the order they are described here, each with the type's name in
    // front.
    static void Describe(ComponentType<Dial>& t) {
        t.field("level", &Dial::level).field("label", &Dial::label).field("on", &Dial::on);
    }
};

// One world with one script and its log. Canvas holds Stage and an inactive Panel, and Panel holds
// Start with the Pad. A test sets up the stage, parses a script, runs frames and then looks at the
// pad, the log or the error.
struct ScriptRun {
    World world;
    InputScript script;
    LogCapture log;
    Stage* stage = nullptr;
    Pad* pad = nullptr;
    std::string error;
    long frame = 0;

    ScriptRun() {
        DriveInterface(script);
        Object* canvas = world.CreateObject("Canvas");
        // Stage sits on the canvas, which stays active, and not on the panel it has to switch on.
        stage = canvas->AddComponent<Stage>();
        Object* panel = world.CreateObject("Panel", canvas);
        panel->SetActive(false);
        pad = world.CreateObject("Start", panel)->AddComponent<Pad>();
    }
    bool Parse(const std::string& text) { return script.Parse(text, &error); }
    // Runs frames the way the headless runner does; false at a script error.
    bool Frames(long n) {
        // Apply comes before the frame, so a script sees what the previous frame left behind. The
        // counter carries over between calls, and after an error it stays on the frame that
        // failed.
        for (long end = frame + n; frame < end; ++frame) {
            if (!script.Apply(world, frame, &error)) return false;
            world.Frame(kFrame);
        }
        return true;
    }
};

}  // namespace

TEST(ScriptWait, AwaitPathThenRelativeFramesCountFromTheWaitsEnd) {
    ScriptRun r;
    r.stage->showAt = 40;  // active from the end of frame 40: the wait ends before frame 41
    ASSERT_TRUE(r.Parse("await Canvas/Panel\n+0 click Canvas/Panel/Start\n+5 click Canvas/Panel/Start\n"))
        << r.error;
    ASSERT_TRUE(r.Frames(60)) << r.error;
    // frameCount is 1-based while a frame runs: the clicks land before frames 41 and 46.
    EXPECT_EQ(r.pad->clicks, (std::vector<long>{41, 46}));
    EXPECT_TRUE(r.script.Finish(r.world, r.frame, &r.error)) << r.error;
}

TEST(ScriptWait, LinesBelowAWaitNeverRunBeforeIt) {
    ScriptRun r;
    r.stage->showAt = 30;
    // Absolute frame 10 after the wait: late, so it runs as soon as the wait ends.
    ASSERT_TRUE(r.Parse("await Canvas/Panel\n10 click Canvas/Panel/Start\n")) << r.error;
    ASSERT_TRUE(r.Frames(40)) << r.error;
    // The panel appears during frame 30, so the next Apply, for frame 31, is the first that can
    // end the wait.
    EXPECT_EQ(r.pad->clicks, (std::vector<long>{31}));
}

TEST(ScriptWait, AwaitLogSeesLinesFromTheLastLineAboveItOn) {
    ScriptRun r;
    r.stage->logAt = 5;
    r.stage->line = "Scene ready";
    // The line at frame 5 is logged before the wait begins at frame 8: it does not count.
    ASSERT_TRUE(r.Parse("8 key down Space\nawait log Scene ready\n+2 key up Space\n")) << r.error;
    ASSERT_TRUE(r.Frames(30)) << r.error;
    // Nothing matching is logged after frame 8, so the wait is still open after 30 frames and the
    // key is never released.
    EXPECT_TRUE(r.script.waiting());
    EXPECT_EQ(r.script.WaitingFor(), "a log line containing 'Scene ready'");
    EXPECT_FALSE(r.script.Finish(r.world, r.frame, &r.error));
    EXPECT_EQ(r.error,
              "script line 2: the run ended while still waiting for a log line containing 'Scene ready'");

    ScriptRun again;
    again.stage->logAt = 12;
    again.stage->line = "Loaded: Scene ready, at last";
    // The awaited text only has to occur somewhere in the logged line. This one is logged during
    // frame 12, after the wait has begun.
    ASSERT_TRUE(again.Parse("8 key down Space\nawait log Scene ready\n+2 key up Space\n")) << again.error;
    ASSERT_TRUE(again.Frames(30)) << again.error;
    EXPECT_FALSE(again.script.waiting());
    EXPECT_FALSE(again.world.input().GetKey(Key::Space)) << "released two frames after the line";
}

TEST(ScriptWait, AWaitSeesWhatTheClickAboveItLogs) {
    ScriptRun r;
    r.world.FindPath("Canvas/Panel")->SetActive(true);
    // Overrides the recording of clicks, so r.pad on the Start object is the only pad whose list
    // fills up.
    struct Noisy : Pad {
        void OnPointerClick() override { Log::Info("Start clicked"); }
    };
    r.world.FindPath("Canvas/Panel")->AddComponent<Noisy>();
    ASSERT_TRUE(r.Parse("3 click Canvas/Panel\nawait log Start clicked\n+1 click Canvas/Panel/Start\n"))
        << r.error;
    ASSERT_TRUE(r.Frames(6)) << r.error;
    // The click at frame 3 logs inside Apply, and the wait below it sees that line at once. The
    // wait thus ends at 3, and +1 makes 4.
    EXPECT_EQ(r.pad->clicks, (std::vector<long>{4}))
        << "the wait ended at frame 3, the click came before frame 4";
}

TEST(ScriptWait, TheRunEndingWhileWaitingNamesThePath) {
    ScriptRun r;
    ASSERT_TRUE(r.Parse("# comment\n2 click Canvas/Panel/Start # not active yet is an error\n")) << r.error;
    EXPECT_FALSE(r.Frames(5));
    EXPECT_EQ(r.error, "script line 2: 'Canvas/Panel/Start' is not active");

    ScriptRun w;
    ASSERT_TRUE(w.Parse("\nawait Canvas/*/Start\n")) << w.error;
    // The star path does lead to Start, but Start is inactive under its panel, and a wait needs an
    // active object.
    ASSERT_TRUE(w.Frames(10)) << w.error;
    EXPECT_FALSE(w.script.Finish(w.world, w.frame, &w.error));
    EXPECT_EQ(w.error, "script line 2: the run ended while still waiting for 'Canvas/*/Start'");

    // Met by the last frame run: not an error.
    ScriptRun last;
    // Ten frames are numbered 0 to 9, so the panel appears in the last one and no Apply follows to
    // notice it. The script still reports that it is waiting, and Finish has to look once more
    // before calling it an error.
    last.stage->showAt = 9;
    ASSERT_TRUE(last.Parse("await Canvas/Panel")) << last.error;
    ASSERT_TRUE(last.Frames(10)) << last.error;
    EXPECT_TRUE(last.script.waiting());
    EXPECT_TRUE(last.script.Finish(last.world, last.frame, &last.error)) << last.error;
}

TEST(ScriptWait, AFramedWaitBeginsNoEarlierThanItsFrame) {
    ScriptRun r;
    r.stage->logAt = 3;
    r.stage->line = "tick";
    // The frame number holds the wait back until frame 5, so the tick of frame 3 is already past
    // when it starts listening.
    ASSERT_TRUE(r.Parse("5 await log tick\n")) << r.error;
    ASSERT_TRUE(r.Frames(10)) << r.error;
    EXPECT_TRUE(r.script.waiting()) << "the line of frame 3 came before the wait";
}

TEST(ScriptWait, StarSegmentsTakeTheFirstActiveMatch) {
    World world;
    Object* canvas = world.CreateObject("Canvas");
    Object* hidden = world.CreateObject("HintA", canvas);
    world.CreateObject("Start", hidden);
    hidden->SetActive(false);
    Object* shown = world.CreateObject("HintB", canvas);
    Object* start = world.CreateObject("Start", shown);
    Object* later = world.CreateObject("HintC", canvas);
    world.CreateObject("Start", later);
    // HintA comes first but is inactive, and that makes its Start inactive too. The search goes on
    // to HintB and stops there, although HintC would match as well.
    EXPECT_EQ(FindByPath(world, "Canvas/*/Start"), start);
    // A star can also stand for an object at the top of the world, here Canvas.
    EXPECT_EQ(FindByPath(world, "*/HintB/Start"), start);
    EXPECT_EQ(FindByPath(world, "Canvas/HintA/Start"), hidden->child(0)) << "inactive, but the only match";
    EXPECT_EQ(FindByPath(world, "Canvas/*/Nothing"), nullptr);
    EXPECT_EQ(FindByPath(world, ""), nullptr);
    shown->SetActive(false);
    // With HintB off as well, HintC holds the only active match.
    EXPECT_EQ(FindByPath(world, "Canvas/*/Start"), later->child(0));
    later->SetActive(false);
    EXPECT_EQ(FindByPath(world, "Canvas/*/Start"), hidden->child(0)) << "none active: the first match";
}

TEST(ScriptWait, DumpWritesOneLinePerObjectWithItsFields) {
    ScriptRun r;
    // Start now carries both a Pad and a Dial. The Pad describes no fields, so the dump shows only
    // the Dial's.
    auto* dial = r.world.FindPath("Canvas/Panel/Start")->AddComponent<Dial>();
    // 0.1f widened to double is about 0.100000001, yet the dump must print the short 0.1.
    dial->level = 0.1f;
    // Dump takes inactive objects, and a missing one gives a log line where click and set would
    // stop the script.
    ASSERT_TRUE(r.Parse("1 dump Canvas/Panel\n1 dump Canvas/Ghost\n")) << r.error;
    ASSERT_TRUE(r.Frames(3)) << r.error;
    auto texts = r.log.texts();
    EXPECT_EQ(
        texts,
        (std::vector<std::string>{
            "dump Canvas/Panel active=0",
            "dump Canvas/Panel/Start active=0 Dial.level=0.1 Dial.label=\"dial \\\"A\\\"\" Dial.on=true",
            "dump: no object 'Canvas/Ghost'",
        }));
}

TEST(ScriptWait, SetHandsTheValueToTheWidgetOrSaysWhyNot) {
    ScriptRun r;
    r.world.FindPath("Canvas/Panel")->SetActive(true);
    auto* dial = r.world.CreateObject("Dial", r.world.FindPath("Canvas/Panel"))->AddComponent<Dial>();
    ASSERT_TRUE(r.Parse("1 set Canvas/Panel/Dial -20.5\n2 set Canvas/Panel/Dial 3\n")) << r.error;
    ASSERT_TRUE(r.Frames(3)) << r.error;
    EXPECT_EQ(dial->set, (std::vector<double>{-20.5, 3}));

    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"0 set Canvas/Panel/Dial 11", "script line 1: 'Canvas/Panel/Dial' goes to 10 at most"},
        {"0 set Canvas/Panel 1", "script line 1: 'Canvas/Panel' has nothing to set"},
        {"0 set Canvas/Nope 1", "script line 1: no object 'Canvas/Nope'"},
    };
    // A new script for each line keeps the line number at 1. The lines parse, and the refusal
    // comes only from Apply, when the object is looked up and asked.
    for (auto& c : cases) {
        InputScript s;
        DriveInterface(s);
        std::string error;
        ASSERT_TRUE(s.Parse(c.line, &error)) << error;
        EXPECT_FALSE(s.Apply(r.world, 0, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptWait, BadWaitAndSetLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"await", "line 1: expected 'await PATH' or 'await log TEXT'"},
        {"await log", "line 1: expected 'await PATH' or 'await log TEXT'"},
        {"1 set Canvas/Music", "line 1: expected 'set PATH VALUE'"},
        {"1 set Canvas/Music loud", "line 1: 'loud' is not a number"},
        {"1 set Canvas/Music nan", "line 1: 'nan' is not a number"},
        {"+x click A", "line 1: '+x' is not a frame number"},
        {"+-3 click A", "line 1: '+-3' is not a frame number"},
        {"++3 click A", "line 1: '++3' is not a frame number"},
        {"1 dump", "line 1: missing the object path after 'dump'"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    InputScript ok;
    std::string error;
    // A path may contain spaces: set takes the last word as its value and the rest as the path.
    // Awaited log text keeps its inner spaces, here two before the c.
    ASSERT_TRUE(
        ok.Parse("await Canvas/Main Menu\n+3 set Canvas/Main Menu/Music -20\nawait log a b  c\n", &error))
        << error;
    // The newline at the end adds no action of its own.
    ASSERT_EQ(ok.actions().size(), 3u);
    EXPECT_EQ(ok.actions()[1].path, "Canvas/Main Menu/Music");
    EXPECT_EQ(ok.actions()[1].value, -20);
    EXPECT_EQ(ok.actions()[2].path, "a b  c");
}
