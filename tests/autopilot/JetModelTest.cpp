// The autopilot's model of the jet follows the real jet: the same presses on the same frames
// give the same flight, frame by frame, through a shift onto the next track, a jump and a jump
// with a shift. The game finds contacts in its physics steps, so the model may see a landing a
// frame or two before the jet does.

#include <cmath>
#include <vector>

#include "tests/autopilot/PilotedFlight.h"
#include "tools/autopilot/JetModel.h"

namespace test {
namespace {

using engine::Key;

class JetModelFlight : public PilotedFlight {};

TEST_F(JetModelFlight, FollowsTheRealJetFrameByFrame) {
    struct Press {
        int frame;
        Key key;
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;  // frames counted from the start of the comparison
    };
    const std::vector<Case> cases = {
        {"a shift onto the right track", {{10, Key::Right}}},
        {"a jump", {{10, Key::Space}}},
        {"a jump with a shift", {{10, Key::Space}, {11, Key::Right}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game::Spaceship& jet = SpawnHeld();
        driver->StartJet();
        // Well onto the straight, beside track R.
        ASSERT_TRUE(FramesUntil([&] { return jet.object().position().z >= 300; }, 60 * 20));

        tools::SceneSurvey survey;
        survey.Read(world);
        tools::JetModel model(survey, tools::JetModel::ParamsOf(jet, 100));
        tools::JetState s = model.StateOf(jet, 50, 50);
        float worst = 0, settledWorst = 0;
        int modelLanded = -1, jetLanded = -1;
        for (int f = 0; f < 150; ++f) {
            for (const Press& p : c.presses) {
                if (p.frame != f) continue;
                world.input().QueueKey(p.key, true);
                if (p.key == Key::Right) tools::JetModel::ShiftRight(s);
                if (p.key == Key::Space) tools::JetModel::Jump(s, model.params());
            }
            Frame();
            for (const Press& p : c.presses)
                if (p.frame == f) world.input().QueueKey(p.key, false);
            model.Step(s, kDt);
            const float off = engine::Distance(s.position, jet.object().position());
            worst = std::max(worst, off);
            if (f >= 120) settledWorst = std::max(settledWorst, off);
            if (f > 12 && modelLanded < 0 && s.jump == game::JumpState::LOCKED) modelLanded = f;
            if (f > 12 && jetLanded < 0 && jet.jumpState() == game::JumpState::LOCKED) jetLanded = f;
        }
        EXPECT_LE(std::abs(modelLanded - jetLanded), 2);
        // At the frame of a lock the two may differ by a frame's flight; after it, hardly at all.
        EXPECT_LT(worst, 3.0f);
        EXPECT_LT(settledWorst, 0.5f);
        EXPECT_EQ(survey.TrackOf(jet.currentPathComponent()), s.track);
        EXPECT_EQ(s.shift, jet.shiftState());
        TearDown();
        log.Clear();
    }
}

}  // namespace
}  // namespace test
