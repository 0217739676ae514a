// While the full-screen video offer shows, the keys and the pad are the video's: none of the
// game's own (shift, jump, boost, pause, back) reaches the jet, the pause or the menus beneath
// it, whichever panel the video was asked for from. Once it has gone they work again.

#include <string>

#include "engine/core/Engine.h"
#include "tests/levelflow/PlanetFlight.h"
#include "tests/support/Expect.h"

namespace test {
namespace {

using engine::Key;

class VideoOfferInput : public PlanetFlight {};

TEST_F(VideoOfferInput, NoGameKeyGoesThroughTheVideo) {
    struct Case {
        const char* name;
        bool crashFirst;          // the last life lost in flight, so the video is game over's
        const char* video;        // its button
        const char* afterEscape;  // what Escape opens once the video has gone
    };
    const Case cases[] = {
        {"main menu", false, "Canvas/MainMenu/Video", "Canvas/ExitMenu"},
        {"game over", true, "Canvas/GameOverPanel/Video", "Canvas/PauseMenu"},
    };
    const Key gameKeys[] = {
        Key::Left,    Key::Right,         Key::Space, Key::LeftControl,     Key::Escape,
        Key::PadLeft, Key::PadStickRight, Key::PadX,  Key::PadRightTrigger, Key::PadStart};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Record(1, 1, 40));
        if (c.crashFirst) {
            PlayFromMenu();
            ASSERT_TRUE(UntilLogged("On Ship Crashed()", kStationFrames));
        }
        ASSERT_TRUE(UntilInteractable(c.video, 60 * 5)) << "the local video never got ready";
        Click(c.video);
        Frames(2);
        ASSERT_TRUE(Active("VideoOffer"));
        const State state = Controller().levelState;
        const engine::Vec3 at = Jet().object().position();
        const std::int32_t coins = Saved().coins;

        for (Key k : gameKeys) {
            SCOPED_TRACE(engine::KeyName(k));
            Tap(k);
            EXPECT_TRUE(Active("VideoOffer")) << "not one of the video's keys";
            EXPECT_EQ(Controller().levelState, state);
            EXPECT_FALSE(Active("Canvas/PauseMenu"));
            EXPECT_FALSE(Active("Canvas/ExitMenu"));
            // A wreck drifts on; a jet at rest must stay put.
            if (!c.crashFirst) {
                EXPECT_TRUE(Near(Jet().object().position(), at, 1e-4f)) << "the jet stays where it was";
            }
        }

        // Its own back key skips it, unpaid; then the game has the keys again.
        Tap(Key::PadB);
        ASSERT_TRUE(Until([&] { return !Active("VideoOffer"); }, 10)) << "B skips the video";
        EXPECT_EQ(Saved().coins, coins);
        Tap(Key::Escape);
        EXPECT_TRUE(Active(c.afterEscape));
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace test
