// The audio component in a running world: real-time playback under any time scale, pause,
// enable and disable, fields from scene files, the mixer access point and the device fallback.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Frame length for the tests, which count in whole frames: half a second is 30 of them.
constexpr float kFrame = 1.0f / 60.0f;

// A default tone of the given length, rendered at 22050 Hz, so playing it also involves resampling
// whenever the mixer runs at another rate.
ClipRef Beep(std::string name, float seconds) {
    Synth::Tone tone;
    tone.duration = seconds;
    return Synth::MakeClip(std::move(name), Synth::Render(tone, 22050), 22050);
}

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterAudioComponents();
        world.GetSubsystem<AudioSystem>();
        speaker = world.CreateObject("Speaker");
        source = speaker->AddComponent<AudioSource>();
        // Playback starts only when a test calls Play, so frame counts begin at a known point.
        source->SetPlayOnAwake(false);
        source->SetClip(Beep("half", 0.5f));
    }
    // Frames run until isPlaying first reads false, or limit.
    int FramesUntilSilent(int limit) {
        // The state is read after the frame has run, so the result is the number of frames needed:
        // a clip of 0.5 s gives 30. A source that is already silent gives 1.
        for (int i = 1; i <= limit; ++i) {
            world.Frame(kFrame);
            if (!source->isPlaying()) return i;
        }
        // One past the limit means that the source was still playing, which no expected count in
        // these tests equals.
        return limit + 1;
    }

    World world;
    // Plain pointers into world, set again by SetUp for each test; the fixture does not delete
    // them.
    Object* speaker = nullptr;
    AudioSource* source = nullptr;
};

// Losing the focus silences the output from the next frame, without stopping or holding
// anything; the focus coming back brings the sound back where playback has got to.
TEST_F(AudioSourceTest, OutOfFocusTheOutputIsSilentWhilePlaybackGoesOn) {
    // The half-second clip from SetUp would run out during the 33 frames below, and silence would
    // then prove nothing about focus.
    source->SetClip(Beep("long", 3));
    source->Play();
    AudioMixer& mixer = world.GetSubsystem<AudioSystem>().mixer();
    // Renders 256 interleaved stereo frames and returns the highest absolute sample. Rendering
    // also moves playback on by those frames.
    auto loudest = [&] {
        std::vector<float> out(2 * 256);
        mixer.Render(out.data(), 256);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::abs(v));
        return peak;
    };
    world.Frame(kFrame);
    EXPECT_GT(loudest(), 0.01f);

    AppFocus::Of(world).SetFocused(false);
    // The mixer takes up the focus change when a frame runs, not inside SetFocused.
    world.Frame(kFrame);
    EXPECT_TRUE(mixer.muted());
    EXPECT_EQ(loudest(), 0.0f);
    // Taken after the render above, so the increase comes from the world's frames alone.
    std::int64_t before = mixer.framesMixed();
    for (int i = 0; i < 30; ++i) world.Frame(kFrame);
    EXPECT_GT(mixer.framesMixed(), before) << "playback goes on while quiet";
    EXPECT_TRUE(source->isPlaying());

    AppFocus::Of(world).SetFocused(true);
    world.Frame(kFrame);
    EXPECT_FALSE(mixer.muted());
    EXPECT_GT(loudest(), 0.01f);
}

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInRealTimeWhateverTheTimeScale) {
    for (float scale : {1.0f, 0.4f, 0.0f}) {
        world.SetTimeScale(scale);
        // The previous pass left the source stopped at the end of its clip; Play begins it again
        // from the start.
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        // The count must be 30 even at time scale 0, since audio follows the real frame time.
        EXPECT_EQ(FramesUntilSilent(100), 30) << "time scale " << scale;
    }
}

TEST_F(AudioSourceTest, LoopedClipPlaysOnAndOneShotsNeverCountAsPlaying) {
    world.SetTimeScale(0);
    source->PlayOneShot(Beep("shot", 0.25f));
    // The shot lasts 15 frames, so the loop looks at the source both while the shot sounds and
    // after it has ended.
    for (int i = 0; i < 30; ++i) {
        world.Frame(kFrame);
        EXPECT_FALSE(source->isPlaying());
    }
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Beep("shot", 0.25f));
    for (int i = 0; i < 100; ++i) world.Frame(kFrame);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are 1.667 s; less three passes of 0.5 s, the position is 0.167 s. The one-shot
    // played alongside does not count towards it.
    EXPECT_NEAR(source->time(), 100 * kFrame - 3 * 0.5f, 1e-3f);  // wrapped three times
}

TEST_F(AudioSourceTest, PauseKeepsThePositionUntilUnPause) {
    source->Play();
    // 12 frames of 1/60 s bring the position to 0.2 s.
    for (int i = 0; i < 12; ++i) world.Frame(kFrame);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Two seconds, four times the clip's length: a position that crept on during the pause would
    // show.
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(100), 18);  // the 0.3 s left
}

TEST_F(AudioSourceTest, DisabledSourcesAreSilentAndPlayOnAwakeRestartsThem) {
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Play on a disabled source is ignored rather than raising an error.
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a disabled source does not play";
    source->SetPlayOnAwake(true);
    // Enabling is what starts playback here, because playOnAwake was switched on just before; no
    // Play call follows.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    // Deactivating the owning object silences the source just as disabling the component does.
    speaker->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MixerGroupsAreReachedByName) {
    // A reference is made from the name alone and may name a group that does not exist; the calls
    // on it then return false.
    MixerGroupRef music("Music"), missing("Voices");
    EXPECT_TRUE(music.SetFloat("volume", -20));
    float value = 5;
    EXPECT_TRUE(music.GetFloat("volume", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    // Reading through the subsystem shows that the reference changed the world's real group and
    // not a copy.
    EXPECT_FLOAT_EQ(world.GetSubsystem<AudioSystem>().FindGroup("Music")->volumeDb(), -20.0f);
    // A marker value: the three failed reads below must leave it untouched, as the last check
    // confirms.
    value = 5;
    EXPECT_FALSE(music.GetFloat("pitch", value));
    EXPECT_FALSE(missing.GetFloat("volume", value));
    EXPECT_FALSE(missing.SetFloat("volume", 0));
    EXPECT_FALSE(MixerGroupRef().GetFloat("volume", value));
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(AudioSourceTest, UnknownGroupIsLoggedAndPlaysThroughMaster) {
    // Has to exist before SetGroup, which is the call that logs.
    LogCapture log;
    source->SetGroup(MixerGroupRef("Voices"));
    EXPECT_EQ(log.lines().size(), 1u);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

TEST(AudioSystem, NoDeviceIsOneLogLineAndPlaybackGoesOn) {
    // Set before OpenDevice, because SDL picks its driver from the environment when audio starts.
    // The variable lasts for the whole process, so each test that opens a device sets its own.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    World world;
    LogCapture log;
    auto& audio = world.GetSubsystem<AudioSystem>();
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_FALSE(audio.hasDevice());
    // Fatal on failure, since the next check reads the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("no sound device"), std::string::npos);
    // Having no device counts as a notice, not an error.
    EXPECT_EQ(log.ErrorCount(), 0);

    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Beep("tick", 0.1f));
    source->Play();
    // Six frames are exactly the clip's 0.1 s, so playback ends although no device ever asks for
    // samples.
    for (int i = 0; i < 6; ++i) world.Frame(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystem, DummyDriverOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    World world;
    auto& audio = world.GetSubsystem<AudioSystem>();
    EXPECT_TRUE(audio.OpenDevice());
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(Beep("tick", 0.1f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
}

class AudioContentTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterAudioComponents();
        // The library is reached through a global accessor rather than the world, so clips are
        // registered before any scene names them.
        ClipLibrary::Get().Register(Beep("Hum", 0.5f));
        root = std::filesystem::path(STARLANE_TEST_TMP) / "audio-content";
        std::filesystem::create_directories(root / "scenes");
        content::SetRoot(root);
    }
    // The content root is global too; clearing it keeps later tests from reading these scenes.
    void TearDown() override { content::SetRoot({}); }
    void WriteScene(const std::string& name, const std::string& json) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a scene is loaded from it.
        std::ofstream(root / "scenes" / (name + ".json")) << json;
    }

    std::filesystem::path root;
};

TEST_F(AudioContentTest, SceneFilesNameClipsAndGroups) {
    WriteScene("AudioScene", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Hum", "volume": 0.5, "loop": true, "group": "Music"}]}]})");
    World world;
    world.LoadSceneNow("AudioScene");
    auto* source = world.Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(source);
    // Compares references: the source must share the library's clip, not hold an equal one.
    EXPECT_EQ(source->clip(), ClipLibrary::Get().Find("Hum"));
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->group().name(), "Music");
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on by default";

    Object* copy = world.Instantiate(*world.Find("Speaker"));
    auto* cloned = copy->GetComponent<AudioSource>();
    EXPECT_EQ(cloned->clip(), source->clip());
    EXPECT_EQ(cloned->group(), source->group());
    // The copy starts by itself, through the playOnAwake setting it took from the original.
    EXPECT_TRUE(cloned->isPlaying());
}

// A clip registered as a maker is made when it first plays, once, and is then shared: a scene
// that only names it holds no samples.
TEST_F(AudioContentTest, AClipMakerRunsWhenTheClipFirstPlays) {
    int made = 0;
    ClipLibrary::Get().RegisterMaker("Song", [&made] {
        ++made;
        return Beep("Song", 0.5f);
    });
    // The name is listed before the maker has run.
    auto names = ClipLibrary::Get().Names();
    EXPECT_NE(std::find(names.begin(), names.end(), "Song"), names.end());
    WriteScene("SongScene", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Song", "playOnAwake": false}]}, {"name": "Other", "components": [
        {"type": "AudioSource", "clip": "Song", "playOnAwake": false}]}]})");
    World world;
    world.LoadSceneNow("SongScene");
    // Gives the components a frame to start in, so that the zero below covers more than loading.
    world.Frame(1.0f / 60);
    EXPECT_EQ(made, 0);
    auto* a = world.Find("Speaker")->GetComponent<AudioSource>();
    auto* b = world.Find("Other")->GetComponent<AudioSource>();
    ASSERT_TRUE(a->clip());
    EXPECT_EQ(a->clip(), b->clip());
    EXPECT_EQ(a->clip()->bytes(), 0u);

    a->Play();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(a->clip()->length(), 0.5f, 1e-3f);
    // A second source with the same clip finds the samples already made.
    b->PlayOneShot(b->clip());
    EXPECT_EQ(made, 1);
    EXPECT_GT(a->clip()->bytes(), 0u);
    // Registering a clip of that name replaces it, as it would any clip.
    ClipLibrary::Get().Register(Beep("Song", 0.1f));
    // The source keeps the clip it was given; only later lookups get the new one.
    EXPECT_NE(ClipLibrary::Get().Find("Song"), a->clip());
}

// A maker that makes nothing gives a silent clip, never a crash.
TEST_F(AudioContentTest, AClipMakerThatFailsPlaysNothing) {
    // The empty reference stands for failure. Find must still hand out a clip object, one with no
    // frames.
    ClipLibrary::Get().RegisterMaker("Broken", [] { return ClipRef(); });
    ClipRef clip = ClipLibrary::Get().Find("Broken");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 0);
    EXPECT_TRUE(clip->samples().empty());
}

TEST_F(AudioContentTest, UnknownClipNameIsBrokenContent) {
    WriteScene("BadClip", R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Nope"}]}]})");
    World world;
    // Caught by hand rather than with EXPECT_THROW so that the message can be checked for the
    // clip's name.
    try {
        world.LoadSceneNow("BadClip");
        FAIL() << "loaded a scene naming a missing clip";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("no audio clip named 'Nope'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
