// The music player: one for the whole run, songs at random one after another, each scheduled on
// game time after the one before, and copies in later scenes that remove themselves.

#include <gtest/gtest.h>

#include <set>

#include "game/presentation/ambient/BgMusic.h"
#include "tests/core/ContentDir.h"
#include "tests/presentation/AmbientWorld.h"

namespace {

using game::BgMusic;

class BgMusicTest : public test::AmbientWorld {
protected:
    // Builds the object while it is inactive and activates it last, so it goes live with its clip
    // list and source already set. The source does not play on awake, which leaves the first start
    // to BgMusic.
    BgMusic& Player(std::vector<engine::ClipRef> clips) {
        engine::Object* o = world.CreateObject("Music");
        o->SetActive(false);
        auto* source = o->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        auto* music = o->AddComponent<BgMusic>();
        music->musicClips = std::move(clips);
        music->audioSource.Reset(source);
        o->SetActive(true);
        return *music;
    }
    struct Start {
        double gameTime, realTime;
        std::string song;
    };
    // Frames of dt until that much real time has passed in all; every song started meanwhile.
    std::vector<Start> StartsUntil(BgMusic& music, double until, float dt) {
        std::vector<Start> starts;
        engine::AudioSource& source = *music.audioSource;
        // Taken before the first frame, so a song that is already playing on entry is not reported
        // as a start.
        double lastTime = source.time();
        const engine::AudioClip* lastClip = source.clip().get();
        bool wasPlaying = source.isPlaying();
        // The small margin absorbs rounding in the summed frame times, which could otherwise add
        // one frame too many.
        while (world.time().unscaledTime < until - 1e-6) {
            world.Frame(dt);
            bool playing = source.isPlaying();
            // A start shows in one of three ways: sound after silence, another clip, or the same
            // clip with its position moved back, as when a 1.5 s loop goes from near its end to
            // near 0. Times are those of the frame that revealed it, so they are exact only to one
            // frame.
            if (playing && (!wasPlaying || source.clip().get() != lastClip || source.time() < lastTime))
                starts.push_back({world.time().time, world.time().unscaledTime, source.clip()->name()});
            lastTime = source.time();
            lastClip = source.clip().get();
            wasPlaying = playing;
        }
        return starts;
    }
};

TEST_F(BgMusicTest, TheFirstPlayerSurvivesSceneChangesAndLaterCopiesRemoveThemselves) {
    test::ContentDir content;
    // Thirty seconds is far longer than the two seconds this test runs, so no song change can fall
    // inside it.
    Clip("test.SongA", 30);
    Clip("test.SongB", 30);
    const std::string player = R"({"name": "Music", "components": [
        {"type": "AudioSource", "playOnAwake": false},
        {"type": "BgMusic", "musicClips": ["test.SongA", "test.SongB"],
         "audioSource": {"object": "Music", "component": "AudioSource"}}]})";
    content.Scene("First", R"({"objects": [)" + player + "]}");
    content.Scene("Second", R"({"objects": [)" + player + R"(, {"name": "Marker"}]})");

    world.LoadSceneNow("First");
    Frames(60);
    BgMusic* first = BgMusic::bgm.get();
    ASSERT_NE(first, nullptr);
    engine::AudioSource& source = *first->audioSource;
    ASSERT_TRUE(source.isPlaying());
    const engine::ClipRef song = source.clip();
    const float at = source.time();
    EXPECT_NEAR(at, 1, 0.05f);

    // Marker exists only in the second scene, so finding it after these frames proves that the
    // change took place.
    world.LoadScene("Second");
    Frames(60);
    ASSERT_NE(world.Find("Marker"), nullptr);
    EXPECT_EQ(BgMusic::bgm.get(), first);
    EXPECT_TRUE(first->object().persistent());
    int players = 0;
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        players += world.root(i)->GetComponent<BgMusic>() != nullptr;
    EXPECT_EQ(players, 1) << "the second scene's copy removed itself";
    // The same song goes on, without a break, and no second one started.
    EXPECT_EQ(source.clip(), song);
    EXPECT_TRUE(source.isPlaying());
    // A song restarted by the scene change would stand near 1 s here instead of near 2 s.
    EXPECT_NEAR(source.time(), at + 1, 0.05f);
}

TEST_F(BgMusicTest, OneClipPlaysAgainAndAgainEachTimeAfterItsLength) {
    BgMusic& music = Player({Clip("test.Loop", 1.5f)});
    auto starts = StartsUntil(music, 5.9, 0.05f);
    // On the player's first frame, then each time 1.5 s later.
    ASSERT_EQ(starts.size(), 4u);
    // Starts fall at 0.05, 1.55, 3.05 and 4.55 s; the fifth would come at 6.05 s, after the 5.9 s
    // limit.
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i].gameTime, 0.05 + 1.5 * i, 1e-3) << i;
        EXPECT_EQ(starts[i].song, "test.Loop");
    }
    EXPECT_TRUE(music.IsInvoking("PlayNextSong"));
}

TEST_F(BgMusicTest, TheWaitForTheNextSongRunsOnGameTime) {
    BgMusic& music = Player({Clip("test.Loop", 1)});
    // This frame starts the song at game time 0.05, which makes the next one due at 1.05.
    world.Frame(0.05f);
    // Paused: the song plays to its end, but the next one waits.
    world.SetTimeScale(0);
    EXPECT_TRUE(StartsUntil(music, 3, 0.05f).empty());
    EXPECT_FALSE(music.audioSource->isPlaying());
    // Slowed to 0.4: a one-second song is followed after 2.5 s of real time.
    world.SetTimeScale(0.4f);
    // Each 0.05 s frame now adds 0.02 s of game time, so the missing second takes 50 frames, or
    // 2.5 s. The tolerances are just over one frame on each clock. Three real seconds reach game
    // time 1.25, too early for another start at about 2.05.
    double from = world.time().unscaledTime;
    auto starts = StartsUntil(music, from + 3, 0.05f);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0].gameTime, 1.05, 0.021);
    EXPECT_NEAR(starts[0].realTime - from, 2.5, 0.051);
}

TEST_F(BgMusicTest, SongsArePickedAtRandomAndOneMayFollowItself) {
    BgMusic& music = Player({Clip("test.A", 0.2f), Clip("test.B", 0.2f), Clip("test.C", 0.2f)});
    std::vector<std::string> names;
    for (const Start& s : StartsUntil(music, 12, 0.05f)) names.push_back(s.song);
    ASSERT_GT(names.size(), 40u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    int repeats = 0;
    for (std::size_t i = 1; i < names.size(); ++i) repeats += names[i] == names[i - 1];
    // If the three songs are equally likely, 40 successive picks without a repeat have a chance of
    // (2/3)^40, below one in ten million.
    EXPECT_GT(repeats, 0);
}

TEST_F(BgMusicTest, AnEmptyListPlaysAndSchedulesNothing) {
    BgMusic& music = Player({});
    Frames(30);
    EXPECT_FALSE(music.audioSource->isPlaying());
    // Asked without a name, so no pending call of any kind may be left.
    EXPECT_FALSE(music.IsInvoking());
}

TEST_F(BgMusicTest, TheGamesPlayerRoutesItsThreeSongsThroughTheMusicGroup) {
    engine::content::SetRoot(STARLANE_CONTENT_DIR);
    // Templates cached by an earlier test must go before the content root of the game is used, and
    // the cache and root are reset again at the end because both outlive this test.
    engine::TemplateLibrary::Get().Clear();
    for (const char* name : {"Music0", "Music1", "Music2"}) Clip(name, 40);
    engine::Object* o = world.Instantiate(engine::TemplateRef{"MusicPlayer"});
    auto* music = o->GetComponent<BgMusic>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->musicClips.size(), 3u);
    ASSERT_TRUE(music->audioSource);
    EXPECT_EQ(music->audioSource->group().name(), "Music");
    world.Frame(kDt);
    EXPECT_TRUE(music->audioSource->isPlaying());
    engine::TemplateLibrary::Get().Clear();
    engine::content::SetRoot({});
}

}  // namespace
