#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"

namespace {

class DropdownTest : public test::UiTest {
protected:
    DropdownTest() {
        below = LoggingButton("Below", {0, -45}, {400, 30});  // under the open list
        auto* o = Element("Quality", {0, 0}, {200, 30});
        o->AddComponent<engine::Image>();
        dropdown = o->AddComponent<engine::Dropdown>();
        auto* caption = Element("Caption", {0, 0}, {200, 30}, o)->AddComponent<engine::Text>();
        caption->raycastTarget = false;
        dropdown->captionText = caption;
        dropdown->SetOptions({"Low", "Medium", "High"});
        dropdown->onValueChanged.AddListener(this, &DropdownTest::Changed);
    }
    void Changed(int v) { changes.push_back(v); }
    engine::Button* below;
    engine::Dropdown* dropdown;
    std::vector<int> changes;
};

TEST_F(DropdownTest, ClickOpensTheListAndARowChoosesAnOption) {
    EXPECT_EQ(dropdown->captionText->text, "Low");
    Tap(At(0, 0));
    ASSERT_TRUE(dropdown->expanded());
    Tap(At(0, -50));  // row 1, which lies over the button
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(dropdown->captionText->text, "Medium");
    EXPECT_EQ(changes, std::vector<int>{1});
    // The list lay over the button: the button saw nothing.
    EXPECT_FALSE(log.Contains("Below press"));
}

TEST_F(DropdownTest, AListThatWouldRunOffTheScreenIsLiftedOntoIt) {
    // 30 units (pixels here) above the bottom of the screen: three rows of 30 end at 0.
    dropdown->object().GetComponent<engine::UIRect>()->anchoredPosition = {0, -315};
    Tap(At(0, -315));
    ASSERT_TRUE(dropdown->expanded());
    auto rows = dropdown->ItemRects();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(rows[2].y, 0);
    EXPECT_FLOAT_EQ(rows[0].y, 60);
    Tap(At(0, -285));  // the first row, over the dropdown itself
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_FALSE(dropdown->expanded());
    // Taller than the screen: it starts at the top and runs off the bottom.
    dropdown->itemHeight = 300;
    dropdown->Show();
    rows = dropdown->ItemRects();
    EXPECT_FLOAT_EQ(rows[0].y + rows[0].height, 720);
}

TEST_F(DropdownTest, PressOutsideTheOpenListOnlyClosesIt) {
    Tap(At(0, 0));
    Tap(At(190, -45));  // on the button, beside the list
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_FALSE(log.Contains("Below press"));
    Tap(At(190, -45));
    EXPECT_TRUE(log.Contains("Below click"));
}

TEST_F(DropdownTest, ValueIsClampedIntoTheListAndNotifiesOnlyOnChange) {
    const std::pair<int, int> cases[] = {{1, 1}, {1, 1}, {7, 2}, {-3, 0}};
    for (auto [set, stored] : cases) {
        dropdown->SetValue(set);
        EXPECT_EQ(dropdown->value(), stored) << "set " << set;
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    dropdown->SetValue(2);
    dropdown->SetOptions({"Only"});  // the value follows the shorter list
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "Only");
}

TEST_F(DropdownTest, OpenListIsDrawnOverItsCanvas) {
    Tap(At(0, 0));
    world.Frame(kDt);
    const auto& items = ui().drawList().items;
    ASSERT_GE(items.size(), 6u);
    std::vector<std::string> tail;
    for (std::size_t i = items.size() - 6; i < items.size(); ++i)
        if (auto* t = std::get_if<engine::UiTextItem>(&items[i].shape)) tail.push_back(t->text);
    EXPECT_EQ(tail, (std::vector<std::string>{"Low", "Medium", "High"}));
}

}  // namespace
