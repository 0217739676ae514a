// The real device path through SDL's disk and dummy drivers, and the refusal when no driver opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Owns the two channels, so the sounds last only as long as the value returned by Build is kept.
struct Scene {
    std::unique_ptr<AudioChannel> music, effects;
};

// The same sounds on any mixer: a looped chord on Music, a clip with a one-shot on Effects.
Scene Build(AudioMixer& mixer) {
    Synth::Tone tone;
    tone.duration = 0.3f;
    tone.frequency = 330;
    auto chord = Synth::Render(tone, 22050);
    tone.frequency = 415;
    Synth::MixInto(chord, Synth::Render(tone, 22050), 0.05f, 22050);
    // The same tone object is changed step by step, so settings carry over: the noise below keeps
    // the 0.3 s length and both frequencies.
    tone.wave = Synth::Wave::Square;
    tone.frequency = 880;
    tone.endFrequency = 220;
    auto zap = Synth::Render(tone, 44100);
    tone.wave = Synth::Wave::Noise;
    // With 22050 and 44100 Hz above, the third clip rate in the scene, so the comparison with the
    // device also covers resampling.
    auto hiss = Synth::Render(tone, 8000);

    mixer.FindGroup("Music")->SetFloat("volume", -6);
    Scene s{mixer.CreateChannel(), mixer.CreateChannel()};
    s.music->SetGroup(mixer.FindGroup("Music"));
    s.music->SetClip(Synth::MakeClip("chord", chord, 22050));
    s.music->SetLoop(true);
    s.music->Play();
    s.effects->SetGroup(mixer.FindGroup("Effects"));
    s.effects->SetVolume(0.7f);
    s.effects->SetClip(Synth::MakeClip("zap", zap, 44100));
    s.effects->Play();
    s.effects->PlayOneShot(Synth::MakeClip("hiss", hiss, 8000), 0.5f);
    return s;
}

// Polls every millisecond and gives up after ten seconds, returning false so that a stalled device
// fails the test instead of hanging it. The condition is tested first, so one that already holds
// costs no wait.
bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(SdlAudioBackend, DiskDriverWritesWhatTheMixerRenders) {
    std::filesystem::create_directories(STARLANE_TEST_TMP);
    const std::string file = std::string(STARLANE_TEST_TMP) + "/audio-disk.raw";
    // The three variables are set before Open, when SDL reads them: write to a file, which file,
    // and no delay between buffers, so that a second of sound takes far less than a second.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);

    constexpr int kFrames = 48000;  // one second: the looped chord wraps three times
    AudioMixer mixer;
    // Built before the device opens, so the first block the device asks for starts at the
    // beginning of the sounds, as the offline render does.
    Scene live = Build(mixer);
    int bufferFrames = 0;
    {
        // The inner scope closes the device before the file is read, so nothing is still being
        // written to it.
        std::string error;
        auto device = SdlAudioBackend::Open(mixer, error);
        ASSERT_TRUE(device) << error;
        // The reference mixer and the frame count assume this rate; at another one the samples
        // could not match.
        ASSERT_EQ(device->outputRate(), 48000);
        bufferFrames = device->bufferFrames();
        // Two buffers more, so the last rendered one has surely been written.
        ASSERT_TRUE(WaitFor([&] { return mixer.framesMixed() >= kFrames + 2 * bufferFrames; }));
        // Main-thread calls take the device lock while the device renders.
        EXPECT_TRUE(live.music->isPlaying());
        // The clip lasts 0.3 s and at least one second has been mixed.
        EXPECT_FALSE(live.effects->isPlaying());
    }

    AudioMixer offline;
    // The same scene from its start, without a device. Noise has to come out identical each time
    // it is rendered for the samples to agree.
    Scene reference = Build(offline);
    std::vector<float> expected(2 * kFrames);
    offline.Render(expected.data(), kFrames);

    std::vector<float> written(std::filesystem::file_size(file) / sizeof(float));
    std::ifstream(file, std::ios::binary)
        .read(reinterpret_cast<char*>(written.data()),
              static_cast<std::streamsize>(written.size() * sizeof(float)));
    // SDL writes silent buffers between opening the device and unpausing it: skip those.
    const std::size_t buffer = 2 * static_cast<std::size_t>(bufferFrames);
    // Counted in samples and moved by whole buffers, so a zero at the start of the real sound is
    // not skipped with the silence.
    std::size_t start = 0;
    while (start + buffer <= written.size() &&
           std::all_of(written.begin() + start, written.begin() + start + buffer,
                       [](float x) { return x == 0; }))
        start += buffer;
    // The file may hold more than one second, because the device ran on until it was closed; only
    // the first second is compared.
    ASSERT_GE(written.size(), start + expected.size());
    float loudest = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Exact equality: the device path may neither convert nor scale what the mixer produced.
        ASSERT_EQ(written[start + i], expected[i]) << "sample " << i;
        loudest = std::max(loudest, std::abs(expected[i]));
    }
    // Two silent renders would agree as well, so the reference must contain audible sound.
    EXPECT_GT(loudest, 0.1f);
    std::filesystem::remove(file);
}

TEST(SdlAudioBackend, MainThreadChangesWhileTheDeviceRenders) {
    std::filesystem::create_directories(STARLANE_TEST_TMP);
    const std::string file = std::string(STARLANE_TEST_TMP) + "/audio-disk-busy.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    AudioMixer mixer;
    Scene s = Build(mixer);
    std::string error;
    auto device = SdlAudioBackend::Open(mixer, error);
    ASSERT_TRUE(device) << error;
    auto blip = s.effects->clip();
    // The changes begin only once the device is known to be rendering, otherwise they might all
    // happen before its first block.
    ASSERT_TRUE(WaitFor([&] { return mixer.framesMixed() > 0; }));
    for (int i = 0; i < 2000; ++i) {
        // Destroyed at the end of each pass, so channels also come and go while the device
        // renders.
        auto extra = mixer.CreateChannel();
        extra->SetClip(blip);
        extra->Play();
        s.effects->PlayOneShot(blip, 0.1f);
        s.music->SetVolume(static_cast<float>(i % 10) / 10);
        // Sweeps from 0 down to -39 dB and starts again.
        mixer.FindGroup("Effects")->SetFloat("volume", static_cast<float>(-(i % 40)));
        if (i % 7 == 0) s.music->Pause();
        if (i % 7 == 3) s.music->UnPause();
        // Also drops the one-shots, which would otherwise pile up to 2000 on this channel.
        if (i % 50 == 0) s.effects->Stop();
    }
    auto after = mixer.framesMixed();
    // Another second of sound must be mixed after the last change, which shows that the device
    // thread is not stuck.
    EXPECT_TRUE(WaitFor([&] { return mixer.framesMixed() > after + 48000; }));
    // Closes the device before its file is removed and while the mixer and channels still exist.
    device.reset();
    std::filesystem::remove(file);
}

TEST(SdlAudioBackend, DummyDriverPullsInRealTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    std::string error;
    auto device = SdlAudioBackend::Open(mixer, error);
    ASSERT_TRUE(device) << error;
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] { return mixer.framesMixed() >= 2 * device->bufferFrames(); }));
    // Two buffers take at least about one buffer's time to be asked for.
    auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Half a buffer's time leaves room for a first buffer requested before the clock was started.
    EXPECT_GT(elapsed, 0.5 * device->bufferFrames() / device->outputRate());
}

TEST(SdlAudioBackend, NoDriverIsAnErrorNotACrash) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioMixer mixer;
    std::string error;
    // Failure is reported by an empty result and a filled error text, not by an exception.
    EXPECT_FALSE(SdlAudioBackend::Open(mixer, error));
    EXPECT_FALSE(error.empty());
    auto ch = mixer.CreateChannel();  // the mixer carries on without its lock
    ch->SetClip(Synth::MakeClip("beep", Synth::Render({}, 48000), 48000));
    ch->Play();
    EXPECT_TRUE(ch->isPlaying());
}

}  // namespace
}  // namespace engine
