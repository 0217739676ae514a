// The hangar's notices: each one closes by its own button, leaving the others.

#include "MenuWorld.h"

namespace {

using Notices = test::MenuWorld;

TEST_F(Notices, TheCloseButtonClosesItsOwnNoticeOnly) {
    Open("Levels");
    engine::Object* canvas = world->FindPath("Canvas");
    // A Ref turns false once its object is destroyed, so it can be tested safely after the close,
    // where a raw pointer would dangle.
    engine::Ref<engine::Object> first(world->Instantiate(engine::TemplateRef{"NoCoins"}, canvas));
    engine::Ref<engine::Object> second(world->Instantiate(engine::TemplateRef{"NoCoins"}, canvas));
    // With two equal names the path finds the earlier one, so that is the one Close reaches.
    EXPECT_EQ(world->FindPath("Canvas/NoCoins"), first.get());
    Click("Canvas/NoCoins/Close");
    Frames(1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(world->FindPath("Canvas/NoCoins"), second.get());
    EXPECT_EQ(Label("Canvas/NoCoins/Box/Title"), "Not enough coins");
}

}  // namespace
