/*
 * Checks the draw list that the interface hands to its backend, with a null backend keeping the
 * last one for inspection. The tests build canvases, images, texts, world texts and immediate
 * labels, run a frame, and compare the items' order and contents. Items are expected in screen
 * pixels with their canvas's scale applied, ordered by canvas and then by hierarchy, with
 * immediate labels on top. World texts and the cursor travel beside the items, not among them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Texture.h"

namespace {

// Draws one immediate label per OnGUI, the way a frame-time readout does.
class FrameLabel final : public engine::Component {
public:
    STARLANE_COMPONENT(FrameLabel);
    std::string text = "16.7 ms (60 fps)";

protected:
    void OnGUI() override {
        int w = engine::Screen::width(), h = engine::Screen::height();
        engine::GUIStyle style;
        style.alignment = engine::TextAnchor::UpperLeft;
        // Multiplying before the integer division loses less than a pixel: 720 rows give 2880 /
        // 100 = 28, and 500 give 20.
        style.fontSize = h * 4 / 100;
        style.textColour = {0.8f, 0.8f, 0.8f, 1};
        engine::GUI::Label({0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, text, style);
    }
};

class DrawListTest : public test::UiTest {
protected:
    // Every call runs another frame, and the result refers into the backend, so a list has to be
    // read before the next call. The cast holds only while the fixture's backend is a
    // NullUiBackend.
    const engine::UiDrawList& Drawn() {
        world.Frame(kDt);
        return static_cast<engine::NullUiBackend&>(ui().backend()).last();
    }
    static std::vector<std::string> Sources(const engine::UiDrawList& list) {
        std::vector<std::string> out;
        // Immediate labels belong to no object, so a null source stands for them here.
        for (auto& item : list.items) out.push_back(item.source ? item.source->name() : "(label)");
        return out;
    }
};

TEST_F(DrawListTest, PaintOrderFollowsCanvasesAndTheHierarchy) {
    auto* panel = Element("Panel", {0, 0}, {400, 300});
    panel->AddComponent<engine::Image>();
    Element("Title", {0, 100}, {300, 40}, panel)->AddComponent<engine::Text>();
    Element("Hidden", {0, 0}, {10, 10}, panel)->AddComponent<engine::Image>();
    world.FindPath("Canvas/Panel/Hidden")->SetActive(false);
    Element("Footer", {0, -200}, {100, 20})->AddComponent<engine::Image>();
    auto* over = world.CreateObject("Over");
    // Over is created before Under, so it is sortOrder that puts Under first: -2, then the
    // fixture's canvas, then 2.
    over->AddComponent<engine::Canvas>()->sortOrder = 2;
    auto* under = world.CreateObject("Under");
    under->AddComponent<engine::Canvas>()->sortOrder = -2;
    Element("Top", {0, 0}, {10, 10}, over)->AddComponent<engine::Image>();
    Element("Bottom", {0, 0}, {10, 10}, under)->AddComponent<engine::Image>();
    // The label comes last in the expected order, above even the canvas with the highest sort
    // order.
    world.CreateObject("Fps")->AddComponent<FrameLabel>();

    EXPECT_EQ(Sources(Drawn()),
              (std::vector<std::string>{"Bottom", "Panel", "Title", "Footer", "Top", "(label)"}));
}

TEST_F(DrawListTest, CanvasesAndWorldTextsComeAndGoWithTheirObjects) {
    // Enabled first but later in the scene: drawn after the fixture's canvas, sort orders equal.
    auto* late = world.CreateObject("Late");
    // Switched off before its canvas is added, so LateImage is missing from the first list and
    // joins once the object is activated.
    late->SetActive(false);
    late->AddComponent<engine::Canvas>();
    Element("LateImage", {0, 0}, {10, 10}, late)->AddComponent<engine::Image>();
    Element("Own", {0, 0}, {10, 10})->AddComponent<engine::Image>();
    // A canvas inside a canvas belongs to the outer one: drawn once, in its place.
    auto* inner = Element("Inner", {0, 0}, {10, 10});
    inner->AddComponent<engine::Canvas>();
    Element("InnerImage", {0, 0}, {10, 10}, inner)->AddComponent<engine::Image>();
    auto* sign = world.CreateObject("Sign")->AddComponent<engine::TextMesh>();
    sign->text = "Dock";

    EXPECT_EQ(Sources(Drawn()), (std::vector<std::string>{"Own", "InnerImage"}));
    late->SetActive(true);
    const auto& list = Drawn();
    EXPECT_EQ(Sources(list), (std::vector<std::string>{"Own", "InnerImage", "LateImage"}));
    ASSERT_EQ(list.worldTexts.size(), 1u);
    EXPECT_EQ(list.worldTexts[0].text, "Dock");

    late->GetComponent<engine::Canvas>()->SetEnabled(false);  // its children are plain objects now
    sign->SetEnabled(false);
    const auto& after = Drawn();
    EXPECT_EQ(Sources(after), (std::vector<std::string>{"Own", "InnerImage"}));
    EXPECT_TRUE(after.worldTexts.empty());
    world.Destroy(inner);
    world.Frame(kDt);
    EXPECT_EQ(Sources(Drawn()), (std::vector<std::string>{"Own"}));
}

TEST_F(DrawListTest, ItemsCarryColourFillAndScaledFontSize) {
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {640, 360};  // two pixels per unit on 1280x720
    auto* bar = Element("Bar", {0, 0}, {100, 10});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->colour = {1, 0, 0, 1};
    fill->fillMethod = engine::FillMethod::Horizontal;
    // The out-of-range amount must leave nothing behind: the list carries the 0.25 set after it.
    fill->SetFillAmount(1.7f);
    fill->SetFillAmount(0.25f);
    auto* text = Element("Speed", {0, 50}, {200, 30})->AddComponent<engine::Text>();
    text->text = "Speed: 42";
    text->fontSize = 20;
    text->alignment = engine::TextAnchor::MiddleRight;

    const auto& list = Drawn();
    ASSERT_EQ(list.items.size(), 2u);
    const auto& image = std::get<engine::UiImageItem>(list.items[0].shape);
    // The bar is centred on (640, 360) and its 100 x 10 units become 200 x 20 pixels, so its
    // corner is at 640 - 100 = 540 and 360 - 10 = 350.
    EXPECT_EQ(image.rect, (engine::Rect{540, 350, 200, 20}));
    EXPECT_EQ(image.colour, (engine::Colour{1, 0, 0, 1}));
    EXPECT_EQ(image.fillMethod, engine::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    const auto& label = std::get<engine::UiTextItem>(list.items[1].shape);
    EXPECT_EQ(label.text, "Speed: 42");
    EXPECT_FLOAT_EQ(label.fontSize, 40);
    EXPECT_EQ(label.alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(list.screenSize, (engine::Vec2{1280, 720}));
}

TEST_F(DrawListTest, SlicedImagesCarryTheirSpritesBorderScaledWithTheCanvas) {
    auto* canvas = world.FindPath("Canvas")->GetComponent<engine::Canvas>();
    canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {640, 360};  // two pixels per unit on 1280x720
    // Four bytes a pixel make 32 * 16 * 4 = 2048 bytes. The border is given in texture pixels.
    engine::TextureLibrary::Get().Add("test.Rounded", 32, 16, std::vector<std::uint8_t>(32 * 16 * 4, 255),
                                      {8, 4, 8, 4});
    struct Case {
        const char* name;
        std::string sprite;
        engine::ImageType type;
        float multiplier;
        engine::Vec4 uv, pixels;
    };
    // The uv is the border over the texture's size: 8 / 32 and 4 / 16 are both 0.25, whatever the
    // canvas. The pixels are the border times the canvas scale over the multiplier: 8 * 2 / 1 =
    // 16, and 8 * 2 / 2 = 8. An image that is not sliced, or has no border to slice by, carries
    // value-initialised vectors.
    const Case cases[] = {
        {"Sliced",
         "test.Rounded",
         engine::ImageType::Sliced,
         1,
         {0.25f, 0.25f, 0.25f, 0.25f},
         {16, 8, 16, 8}},
        {"HalfCorners",
         "test.Rounded",
         engine::ImageType::Sliced,
         2,
         {0.25f, 0.25f, 0.25f, 0.25f},
         {8, 4, 8, 4}},
        {"Simple", "test.Rounded", engine::ImageType::Simple, 1, {}, {}},
        {"NoBorder", "SoftDot", engine::ImageType::Sliced, 1, {}, {}},
        {"NoSprite", "", engine::ImageType::Sliced, 1, {}, {}},
    };
    for (const Case& c : cases) {
        // Siblings are painted in creation order, so item i belongs to cases[i] in the checks
        // below.
        auto* img = Element(c.name, {0, 0}, {100, 40})->AddComponent<engine::Image>();
        img->sprite = c.sprite;
        img->imageType = c.type;
        img->pixelsPerUnitMultiplier = c.multiplier;
    }
    const auto& list = Drawn();
    ASSERT_EQ(list.items.size(), std::size(cases));
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const auto& image = std::get<engine::UiImageItem>(list.items[i].shape);
        EXPECT_EQ(image.sliceUv, cases[i].uv) << cases[i].name;
        EXPECT_EQ(image.slicePixels, cases[i].pixels) << cases[i].name;
    }
    // The library is shared by the whole process; clearing it keeps test.Rounded from later tests.
    engine::TextureLibrary::Get().Clear();
}

TEST_F(DrawListTest, ImmediateLabelUsesTopLeftRectsAndItsStyle) {
    engine::Screen::SetSize(1000, 500);
    world.CreateObject("Fps")->AddComponent<FrameLabel>();
    const auto& list = Drawn();
    ASSERT_EQ(list.items.size(), 1u);
    const auto& label = std::get<engine::UiTextItem>(list.items[0].shape);
    EXPECT_EQ(label.text, "16.7 ms (60 fps)");
    // OnGUI measures y down from the top, the list up from the bottom: 500 - 0 - 10 = 490.
    EXPECT_EQ(label.rect, (engine::Rect{0, 490, 1000, 10}));  // the top strip of the screen
    EXPECT_FLOAT_EQ(label.fontSize, 20);
    EXPECT_EQ(label.colour, (engine::Colour{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(label.alignment, engine::TextAnchor::UpperLeft);
    // Only for the frame it was drawn in.
    world.FindPath("Fps")->SetActive(false);
    EXPECT_TRUE(Drawn().items.empty());
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DrawListTest, LabelOutsideOnGUIIsDroppedWithAnError) {
    world.Frame(kDt);
    engine::GUI::Label({0, 0, 10, 10}, "stray");
    // The error is counted right after the call; Drawn then runs a fresh frame, which shows that
    // the stray label was not saved up for it.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_TRUE(Drawn().items.empty());
}

TEST_F(DrawListTest, LabelInAWorldWithoutACanvasStillDraws) {
    engine::World bare;
    bare.CreateObject("Fps")->AddComponent<FrameLabel>();
    // Drawn runs the fixture's world, so this one is run by hand and its list read from its own
    // UiSystem.
    bare.Frame(kDt);
    ASSERT_NE(bare.FindSubsystem<engine::UiSystem>(), nullptr);
    EXPECT_EQ(bare.FindSubsystem<engine::UiSystem>()->drawList().items.size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(DrawListTest, TextMeshesAndCursorGoWithTheList) {
    auto* sign = world.CreateObject("Sign");
    sign->SetPosition({1, 2, 3});
    auto* mesh = sign->AddComponent<engine::TextMesh>();
    mesh->text = "Recommended Jet : Falcon";
    mesh->anchor = engine::TextAnchor::MiddleCenter;
    engine::Cursor::SetCursor("crosshair", {16, 16});
    engine::Cursor::SetVisible(false);

    const auto& list = Drawn();
    ASSERT_EQ(list.worldTexts.size(), 1u);
    EXPECT_EQ(list.worldTexts[0].text, "Recommended Jet : Falcon");
    // Element 3 of the transform is its translation, here the sign's position.
    EXPECT_EQ(engine::Vec3(list.worldTexts[0].transform[3]), (engine::Vec3{1, 2, 3}));
    EXPECT_TRUE(list.items.empty());  // not part of any canvas
    EXPECT_FALSE(list.cursor.visible);
    EXPECT_EQ(list.cursor.image, "crosshair");
    EXPECT_EQ(list.cursor.hotSpot, (engine::Vec2{16, 16}));
}

}  // namespace
