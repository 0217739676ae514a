// The mixer on its own: playback state over real time, pause, groups, resampling, and that
// rendering and the device-less advance agree.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

constexpr int kRate = 48000;
constexpr double kFrame = 1.0 / 60.0;

// A clip holding one value everywhere: interpolation keeps it, so output levels read as gains.
ClipRef Constant(float value, float seconds, int rate = kRate, int channels = 1) {
    // Rounded, because a float product such as 0.37 s times a rate may land just below a whole
    // number.
    auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    // The vector holds samples, so a stereo clip needs two for each frame.
    return AudioClip::Create("constant", std::vector<float>(frames * channels, value), channels, rate);
}

// The resampling test needs this tone to reach a level of 1 a quarter period in, and to keep
// crossing zero until its end.
ClipRef Sine(float frequency, float seconds, int rate) {
    Synth::Tone tone;
    tone.frequency = frequency;
    tone.duration = seconds;
    tone.amplitude = 1;
    tone.envelope = {0, 0, 1, 0};
    return Synth::MakeClip("sine", Synth::Render(tone, rate), rate);
}

// Returns interleaved stereo: left samples at even indices, right at odd. Rendering moves the
// mixer on, so two calls in a row give successive stretches of sound.
std::vector<float> RenderFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// Runs frames of real time and records isPlaying at each.
std::vector<bool> PlayingOver(AudioMixer& mixer, const AudioChannel& ch, int frames) {
    std::vector<bool> states;
    for (int i = 0; i < frames; ++i) {
        // Advance comes before the reading, so entry 0 is the state after one frame and not the
        // state at the start.
        mixer.AdvanceSeconds(kFrame);
        states.push_back(ch.isPlaying());
    }
    return states;
}

TEST(AudioClip, RejectsBadShapes) {
    // Three samples do not divide into stereo frames. The next two cases fail on the channel count
    // and on a rate of zero.
    EXPECT_FALSE(AudioClip::Create("x", {0, 0, 0}, 2, kRate));
    EXPECT_FALSE(AudioClip::Create("x", {0}, 3, kRate));
    EXPECT_FALSE(AudioClip::Create("x", {0}, 1, 0));
    auto stereo = AudioClip::Create("x", std::vector<float>(2 * 22050), 2, 22050);
    ASSERT_TRUE(stereo);
    // Frames count samples per channel: 44100 samples in stereo are 22050 frames, one second at
    // this rate.
    EXPECT_EQ(stereo->frames(), 22050);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
}

TEST(AudioChannel, ClipPlaysForItsLengthThenStops) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    ch->SetClip(Constant(0.5f, 0.5f));
    ch->Play();
    // Play takes effect at once, before the mixer has moved.
    EXPECT_TRUE(ch->isPlaying());
    auto states = PlayingOver(mixer, *ch, 60);
    // 0.5 s is 30 frames of 1/60 s: the last frame still playing is the 29th.
    for (int i = 0; i < 60; ++i) EXPECT_EQ(states[i], i < 29) << "frame " << i + 1;
    // A clip that runs out goes back to its start instead of resting at 0.5 s.
    EXPECT_FLOAT_EQ(ch->time(), 0.0f);
}

TEST(AudioChannel, LoopedClipKeepsPlayingAndWraps) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    ch->SetClip(Constant(0.5f, 0.5f));
    ch->SetLoop(true);
    ch->Play();
    auto states = PlayingOver(mixer, *ch, 100);  // 1 2/3 s: three and a third passes
    for (bool playing : states) EXPECT_TRUE(playing);
    // 100 frames are 1.667 s; three passes use 1.5 s and leave 1/6 s.
    EXPECT_NEAR(ch->time(), 1.0f / 6.0f, 1e-4f);
    ch->SetLoop(false);  // the pass under way is the last
    // From 1/6 s the pass has 1/3 s left, or 20 frames: still playing after 19, stopped after one
    // more.
    PlayingOver(mixer, *ch, 19);
    EXPECT_TRUE(ch->isPlaying());
    PlayingOver(mixer, *ch, 1);
    EXPECT_FALSE(ch->isPlaying());
}

TEST(AudioChannel, OneShotsSoundWithoutMakingTheSourcePlay) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    ch->PlayOneShot(Constant(1.0f, 0.5f), 0.5f);
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->oneShotCount(), 1);
    auto out = RenderFrames(mixer, 100);
    // The clip's level 1.0 times the one-shot's own volume 0.5.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FALSE(ch->isPlaying());
    // With the 100 frames already rendered this goes past the shot's 0.5 s, so it must have been
    // dropped.
    mixer.AdvanceSeconds(0.5);
    EXPECT_EQ(ch->oneShotCount(), 0);
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], 0.0f);
}

TEST(AudioChannel, OneShotsMixOnTopOfTheClip) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    ch->SetClip(Constant(0.25f, 1.0f));
    ch->SetVolume(0.8f);
    ch->Play();
    // At volume 0.5 this adds 0.25, and the next at full volume adds 0.5. With the clip's 0.25
    // they sum to 1.0, which the source volume brings to 0.8, below the level where output is
    // clipped.
    ch->PlayOneShot(Constant(0.5f, 1.0f), 0.5f);
    ch->PlayOneShot(Constant(0.5f, 1.0f));
    // Source volume scales its one-shots too.
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], 0.8f * (0.25f + 0.25f + 0.5f));
}

TEST(AudioChannel, PauseHoldsThePositionAndUnPauseResumesIt) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    ch->SetClip(Constant(0.5f, 2.0f));
    ch->Play();
    ch->PlayOneShot(Constant(0.5f, 0.5f));
    mixer.AdvanceSeconds(0.3);
    ch->Pause();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_TRUE(ch->isPaused());
    // Longer than what is left of the one-shot, which would end here if only the clip were held.
    mixer.AdvanceSeconds(1.0);
    EXPECT_NEAR(ch->time(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 10)[0], 0.0f);  // paused one-shots are silent too
    EXPECT_EQ(ch->oneShotCount(), 1);
    ch->UnPause();
    EXPECT_TRUE(ch->isPlaying());
    mixer.AdvanceSeconds(0.2);
    EXPECT_NEAR(ch->time(), 0.5f, 1e-5f);
    EXPECT_EQ(ch->oneShotCount(), 0);  // 0.3 + 0.2 s: the one-shot has ended
}

TEST(AudioChannel, CommandsInTheWrongStateChangeNothing) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    ch->Play();  // no clip
    EXPECT_FALSE(ch->isPlaying());
    ch->SetClip(Constant(0.5f, 1.0f));
    ch->UnPause();  // stopped, not paused
    EXPECT_FALSE(ch->isPlaying());
    // Pausing a stopped channel does not mark it as paused, so a later UnPause has nothing to
    // resume.
    ch->Pause();
    EXPECT_FALSE(ch->isPaused());

    ch->Play();
    mixer.AdvanceSeconds(0.4);
    // Play rewinds even while the clip is playing; only UnPause carries on from the held position.
    ch->Play();  // again: from the start
    EXPECT_FLOAT_EQ(ch->time(), 0.0f);
    ch->Pause();
    ch->Play();  // a paused source restarts too
    EXPECT_TRUE(ch->isPlaying());
    mixer.AdvanceSeconds(0.25);
    EXPECT_NEAR(ch->time(), 0.25f, 1e-5f);

    ch->PlayOneShot(Constant(0.5f, 1.0f));
    // Stop ends the one-shots as well as the clip, and rewinds.
    ch->Stop();
    EXPECT_FALSE(ch->isPlaying());
    EXPECT_EQ(ch->oneShotCount(), 0);
    EXPECT_FLOAT_EQ(ch->time(), 0.0f);
}

TEST(AudioChannel, VolumeSaturates) {
    AudioMixer mixer;
    auto ch = mixer.CreateChannel();
    // Pairs of the volume set and the volume read back: values outside 0 to 1 are brought to the
    // nearer end.
    for (auto [set, read] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f}}) {
        ch->SetVolume(set);
        EXPECT_FLOAT_EQ(ch->volume(), read) << set;
    }
}

TEST(AudioChannel, StereoClipsKeepTheirSidesAndMonoFeedsBoth) {
    AudioMixer mixer;
    auto stereo = mixer.CreateChannel();
    std::vector<float> lr;
    // One left and one right sample for each of 100 frames, with opposite signs so that swapped
    // sides would show.
    for (int i = 0; i < 100; ++i) lr.insert(lr.end(), {0.5f, -0.25f});
    stereo->SetClip(AudioClip::Create("lr", lr, 2, kRate));
    stereo->Play();
    auto mono = mixer.CreateChannel();
    mono->SetClip(Constant(0.125f, 0.1f));
    mono->Play();
    auto out = RenderFrames(mixer, 1);
    // Left is 0.5 + 0.125 and right is -0.25 + 0.125: the mono clip is added at full level to both
    // sides.
    EXPECT_FLOAT_EQ(out[0], 0.625f);
    EXPECT_FLOAT_EQ(out[1], -0.125f);
}

TEST(AudioMixerGroup, VolumeIsAnExposedParameterInDecibels) {
    AudioMixer mixer;
    for (const char* name : {"Master", "Music", "Effects"}) {
        AudioMixerGroup* group = mixer.FindGroup(name);
        ASSERT_TRUE(group) << name;
        // A marker that no real reading here equals, so the 0 below must come from the group.
        float value = 123;
        EXPECT_TRUE(group->GetFloat("volume", value));
        EXPECT_FLOAT_EQ(value, 0.0f);
        EXPECT_TRUE(group->SetFloat("volume", -20));
        EXPECT_TRUE(group->GetFloat("volume", value));
        EXPECT_FLOAT_EQ(value, -20.0f);
        value = 123;
        EXPECT_FALSE(group->GetFloat("pitch", value));
        // Parameter names are case-sensitive: a capital letter makes it another name.
        EXPECT_FALSE(group->SetFloat("Volume", 0));
        EXPECT_FLOAT_EQ(value, 123.0f) << "a missing parameter leaves the value alone";
    }
    EXPECT_EQ(mixer.FindGroup("Music")->parent(), mixer.master());
    EXPECT_EQ(mixer.FindGroup("Effects")->parent(), mixer.master());
    EXPECT_FALSE(mixer.FindGroup("Voices"));

    // Added with false as its last argument, the group does not offer its volume by name, and
    // reading it fails like any missing parameter.
    AudioMixerGroup* hidden = mixer.AddGroup("Hidden", nullptr, 0, false);
    float value = 7;
    EXPECT_FALSE(hidden->GetFloat("volume", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST(AudioMixerGroup, VolumesAttenuateThroughTheRouting) {
    struct Case {
        float masterDb, musicDb, gain;
    };
    // The gain is 10 to the power dB / 20, and levels along the route add up: -20 and -20 make -40
    // dB, a gain of 0.01.
    for (Case c : {Case{0, 0, 1}, {0, -20, 0.1f}, {-20, -20, 0.01f}, {6.0206f, 0, 2}, {0, -80, 0.0001f}}) {
        AudioMixer mixer;
        mixer.master()->SetFloat("volume", c.masterDb);
        mixer.FindGroup("Music")->SetFloat("volume", c.musicDb);
        auto ch = mixer.CreateChannel();
        ch->SetGroup(mixer.FindGroup("Music"));
        ch->SetClip(Constant(0.25f, 0.1f));
        ch->Play();
        // The tolerance still tells -80 dB from silence: the expected 0.000025 is larger than
        // 0.00001.
        EXPECT_NEAR(RenderFrames(mixer, 1)[0], 0.25f * c.gain, 1e-5f) << c.masterDb << " " << c.musicDb;
    }
}

TEST(AudioMixer, OutputIsClippedToFullScale) {
    AudioMixer mixer;
    std::vector<std::unique_ptr<AudioChannel>> chs;
    for (int i = 0; i < 3; ++i) {
        chs.push_back(mixer.CreateChannel());
        // The levels are 0.75, -0.75 and -0.75. Their sum, -0.75, is within range and must come
        // out unchanged.
        chs.back()->SetClip(Constant(i == 0 ? 0.75f : -0.75f, 0.1f));
        chs.back()->Play();
    }
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], -0.75f);
    // Leaves channels 0 and 2, both at 0.75 after the change below; their sum of 1.5 is cut to 1.
    chs[1]->Stop();
    chs[2]->SetClip(Constant(0.75f, 0.1f));
    chs[2]->Play();
    EXPECT_FLOAT_EQ(RenderFrames(mixer, 1)[0], 1.0f);
}

// Output frames a clip lasts: its length at the output rate, rounded up to a whole frame.
TEST(AudioMixer, ResamplingKeepsLengthAndPitch) {
    struct Case {
        int clipRate, outRate;
        long outFrames;
    };
    // The clip lasts one second in each case, so the expected frame count equals the output rate.
    for (Case c : {Case{22050, 48000, 48000},
                   {44100, 48000, 48000},
                   {48000, 48000, 48000},
                   {96000, 48000, 48000},
                   {8000, 44100, 44100},
                   {22050, 44100, 44100}}) {
        SCOPED_TRACE(testing::Message() << c.clipRate << " Hz to " << c.outRate << " Hz");
        AudioMixer mixer(c.outRate);
        auto ch = mixer.CreateChannel();
        ch->SetClip(Sine(441, 1.0f, c.clipRate));
        ASSERT_FLOAT_EQ(ch->clip()->length(), 1.0f);
        ch->Play();
        // Stops one frame short of the end, so that the single frame rendered next must be the one
        // that finishes the clip.
        std::vector<float> out = RenderFrames(mixer, static_cast<int>(c.outFrames - 1));
        EXPECT_TRUE(ch->isPlaying());
        RenderFrames(mixer, 1);
        EXPECT_FALSE(ch->isPlaying());

        // 441 Hz over one second: 882 sign changes, give or take the ends.
        int crossings = 0;
        // Steps by two to follow the left channel only.
        for (std::size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0);
        EXPECT_NEAR(crossings, 882, 2);
        // A quarter period in, the sine is at its peak whatever the rates.
        std::size_t quarter = static_cast<std::size_t>(c.outRate / 441 / 4);
        // The index is in whole frames: at 48000 Hz, 48000 / 441 / 4 gives 27 where the true
        // quarter is 27.2. The tolerance covers that and the interpolation between clip samples.
        EXPECT_NEAR(out[2 * quarter], 1.0f, 0.02f);
    }
}

TEST(AudioMixer, AdvanceMovesPositionsExactlyAsRenderDoes) {
    // Sets up both mixers identically. The differing clip rates give each channel its own step
    // through its clip, and channel 1 does not loop, so ending is compared as well as wrapping.
    auto build = [](AudioMixer& mixer, std::vector<std::unique_ptr<AudioChannel>>& chs) {
        const int rates[] = {22050, 44100, 11025};
        for (int i = 0; i < 3; ++i) {
            chs.push_back(mixer.CreateChannel());
            chs.back()->SetClip(Constant(0.1f, 0.37f + 0.1f * i, rates[i]));
            chs.back()->SetLoop(i != 1);
            chs.back()->Play();
            chs.back()->PlayOneShot(Constant(0.1f, 0.2f * (i + 1), rates[i]));
        }
    };
    AudioMixer rendered, advanced;
    std::vector<std::unique_ptr<AudioChannel>> a, b;
    build(rendered, a);
    build(advanced, b);
    std::vector<float> scratch(2 * 1024);
    for (int step = 0; step < 200; ++step) {
        // Uneven blocks of 100 to 999 frames, which stay within the 1024 that scratch holds.
        int frames = 100 + (step * 37) % 900;
        rendered.Render(scratch.data(), frames);
        advanced.Advance(frames);
        for (int i = 0; i < 3; ++i) {
            // Exact equality, not a tolerance: a small difference on each step would add up, and
            // playback would then depend on whether a device is present.
            ASSERT_EQ(a[i]->time(), b[i]->time()) << "step " << step << " channel " << i;
            ASSERT_EQ(a[i]->isPlaying(), b[i]->isPlaying());
            ASSERT_EQ(a[i]->oneShotCount(), b[i]->oneShotCount());
        }
    }
    EXPECT_EQ(rendered.framesMixed(), advanced.framesMixed());
}

TEST(AudioMixer, ChangingTheOutputRateKeepsPlayingPositions) {
    AudioMixer mixer(48000);
    auto ch = mixer.CreateChannel();
    ch->SetClip(Constant(0.1f, 2.0f, 22050));
    ch->Play();
    mixer.AdvanceSeconds(0.5);
    mixer.SetOutputRate(44100);
    // The position is kept in time and not in output frames: the 24000 frames played so far would
    // read as 0.544 s at the new rate.
    EXPECT_NEAR(ch->time(), 0.5f, 1e-4f);
    // Checks that the step through the clip was also adapted to the new rate.
    mixer.AdvanceSeconds(0.5);
    EXPECT_NEAR(ch->time(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
