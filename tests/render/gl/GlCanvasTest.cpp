#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <tuple>

#include "GlSceneFixture.h"
#include "engine/render/Texture.h"

using namespace engine;
using test::GlScene;
using test::kHeight;
using test::kWidth;
using test::Near;
using test::PixelAt;
using test::Stripes;
using test::ToRgb;

namespace {

// Pixels differing from the background inside and outside a rect (given bottom-left origin).
std::pair<int, int> InkInsideAndOutside(const RgbaImage& img, const CanvasRect& r, test::Rgb bg) {
    int inside = 0, outside = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x) {
            // Tests the pixel's centre, turned into the rect's bottom-left coordinates: the last
            // row has y = 0.5 and row 0 has y = kHeight - 0.5.
            float y = static_cast<float>(kHeight - 1 - row) + 0.5f, fx = static_cast<float>(x) + 0.5f;
            // The near edges are included and the far edges are not, so a rect 40 wide from x = 10
            // takes in exactly columns 10 to 49.
            bool in = fx >= r.x && fx < r.x + r.width && y >= r.y && y < r.y + r.height;
            // One step of tolerance keeps rounding in the background colour from counting as ink.
            bool ink = !Near(PixelAt(img, x, row), bg, 1);
            if (ink) ++(in ? inside : outside);
        }
    return {inside, outside};
}

const Colour kBg = test::kBackground;

}  // namespace

// A single inked pixel outside the rect fails this; the lower bound inside only shows that glyphs
// were really drawn, without fixing their shapes.
TEST_F(GlScene, TextDrawsInkInsideItsRectOnly) {
    AddCamera({0, 0, -10});
    const CanvasRect rect{10, 20, 140, 40};
    gl().DrawText(rect, "Starlane 42", 20, {1, 1, 1, 1}, {0.5f, 0.5f});
    RgbaImage img = Frame();
    auto [inside, outside] = InkInsideAndOutside(img, rect, ToRgb(kBg));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlScene, TextWrapsAndAligns) {
    AddCamera({0, 0, -10});
    // Measured on one line, so 0.7 of this width cannot hold the whole text but leaves room for
    // either word.
    Vec2 one = gl().MeasureText("Wide words", 16);
    EXPECT_GT(one.x, 40);
    // Too narrow for both words on one line: the second goes below, still inside the rect.
    const CanvasRect narrow{0, 0, one.x * 0.7f, 80};
    gl().DrawText(narrow, "Wide words", 16, {1, 1, 1, 1}, {0, 1});
    RgbaImage img = Frame();
    auto [inside, outside] = InkInsideAndOutside(img, narrow, ToRgb(kBg));
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    // Rows count downwards, so the largest inked row is the lowest ink on the screen.
    int lowestInk = 0;
    for (int row = 0; row < kHeight; ++row)
        for (int x = 0; x < kWidth; ++x)
            if (!Near(PixelAt(img, x, row), ToRgb(kBg), 1)) lowestInk = std::max(lowestInk, row);
    // Upper-left aligned two lines of 16 px reach below the first line's height.
    EXPECT_GT(lowestInk, kHeight - 80 + static_cast<int>(one.y));
}

struct FillCase {
    const char* name;
    CanvasFill fill;
    // Fractions count from the rect's bottom-left corner, as the rect itself does.
    std::vector<std::pair<Vec2, bool>> probes;  // fraction of the rect, painted?
};

class GlFills : public GlScene, public ::testing::WithParamInterface<FillCase> {};

// Probes both sides of where the fill should end, so that a fill too small, too large or from the
// wrong side fails.
TEST_P(GlFills, PaintOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    AddCamera({0, 0, -10});
    const CanvasRect r{20, 20, 100, 80};
    const Colour red{1, 0, 0, 1};
    gl().DrawImage(r, "", red, c.fill);
    RgbaImage img = Frame();
    for (auto [f, painted] : c.probes) {
        // For the rect at 20, 20 sized 100 by 80, the probe (0.3, 0.5) is x = 50 and y = 60, read
        // at row kHeight - 1 - 60.
        int x = static_cast<int>(r.x + f.x * r.width),
            row = kHeight - 1 - static_cast<int>(r.y + f.y * r.height);
        EXPECT_TRUE(Near(PixelAt(img, x, row), ToRgb(painted ? red : kBg), 1)) << f.x << ", " << f.y;
    }
}

using Kind = CanvasFill::Kind;
// The flag in the fill picks the end it starts from: horizontal runs from the left when false and
// from the right when true. The two radial cases complement each other: the forward quarter paints
// the upper right part, and the backward three quarters paint everything but that part.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GlFills,
    ::testing::Values(
        FillCase{"Whole", {}, {{{0.05f, 0.05f}, true}, {{0.95f, 0.95f}, true}}},
        FillCase{"LeftHalf", {Kind::Horizontal, false, 0.5f}, {{{0.3f, 0.5f}, true}, {{0.7f, 0.5f}, false}}},
        FillCase{"RightHalf", {Kind::Horizontal, true, 0.5f}, {{{0.3f, 0.5f}, false}, {{0.7f, 0.5f}, true}}},
        FillCase{
            "BottomQuarter", {Kind::Vertical, false, 0.25f}, {{{0.5f, 0.1f}, true}, {{0.5f, 0.4f}, false}}},
        FillCase{"RadialQuarter",
                 {Kind::Radial, false, 0.25f},
                 {{{0.75f, 0.75f}, true}, {{0.25f, 0.75f}, false}, {{0.75f, 0.25f}, false}}},
        FillCase{"RadialThreeQuartersBack",
                 {Kind::Radial, true, 0.75f},
                 {{{0.25f, 0.75f}, true},
                  {{0.25f, 0.25f}, true},
                  {{0.75f, 0.25f}, true},
                  {{0.75f, 0.75f}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One sliced image and the colours expected at chosen pixels, given directly in canvas pixels
// rather than as fractions, because the borders have a fixed pixel size.
struct SliceCase {
    const char* name;
    CanvasRect rect;
    CanvasFill fill;
    std::vector<std::pair<Vec2, char>>
        probes;  // pixel (origin bottom-left): 'r' border, 'g' middle, '-' none
};

class GlSlices : public GlScene, public ::testing::WithParamInterface<SliceCase> {};

// A 16-texel sprite with a red 4-texel frame round a green middle, sliced 5 texels in (so the
// stretched middle samples green alone) and drawn with 10-pixel borders.
TEST_P(GlSlices, KeepTheBorderAtItsSizeAndStretchTheMiddle) {
    const SliceCase& c = GetParam();
    AddCamera({0, 0, -10});
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Four texels on each side leave an 8 by 8 green middle.
            bool border = x < 4 || x >= 12 || y < 4 || y >= 12;
            px.insert(px.end(), {std::uint8_t(border ? 255 : 0), std::uint8_t(border ? 0 : 255), 0, 255});
        }
    gl().textures().Add("framed", 16, 16, px);
    // Five texels fill the 10-pixel border, two pixels to a texel, so the frame shows red for its
    // outer 8 pixels and green for the last 2. That is why a probe 2 pixels in expects red and one
    // 11 pixels in expects green.
    gl().DrawImage(c.rect, "framed", {1, 1, 1, 1}, c.fill, CanvasSlice{Vec4(5.0f / 16), Vec4(10)});
    RgbaImage img = Frame();
    for (auto [at, want] : c.probes) {
        test::Rgb expected = want == 'r'   ? test::Rgb{255, 0, 0}
                             : want == 'g' ? test::Rgb{0, 255, 0}
                                           : ToRgb(kBg);
        EXPECT_TRUE(
            Near(PixelAt(img, static_cast<int>(at.x), kHeight - 1 - static_cast<int>(at.y)), expected, 8))
            << at.x << ", " << at.y;
    }
}

// Half of the 140-wide rect ends at x = 80, so the right border moves to 70 to 80: 77 is red, 60
// is middle and 85 is empty. Filled from the top, half of the height 60 runs from y = 70 down to
// 40, which puts the bottom border at 40 to 50 and makes 43 red. In the 10-wide rect the two
// borders shrink to 5 pixels each, so both 12 and 17 are red.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GlSlices,
    ::testing::Values(SliceCase{"Whole",
                                {10, 10, 140, 60},
                                {},
                                {{{12, 12}, 'r'},
                                 {{80, 12}, 'r'},
                                 {{12, 40}, 'r'},
                                 {{147, 67}, 'r'},
                                 {{21, 40}, 'g'},
                                 {{80, 40}, 'g'},
                                 {{139, 60}, 'g'},
                                 {{152, 40}, '-'}}},
                      // The border comes along with the filled part's end.
                      SliceCase{"HalfFilled",
                                {10, 10, 140, 60},
                                {Kind::Horizontal, false, 0.5f},
                                {{{60, 40}, 'g'}, {{77, 40}, 'r'}, {{85, 40}, '-'}}},
                      SliceCase{"FilledFromTheTop",
                                {10, 10, 140, 60},
                                {Kind::Vertical, true, 0.5f},
                                {{{80, 60}, 'g'}, {{80, 43}, 'r'}, {{80, 35}, '-'}}},
                      // Narrower than both borders: they share the width and no middle shows.
                      SliceCase{"TooNarrowForItsBorders",
                                {10, 10, 10, 60},
                                {},
                                {{{12, 40}, 'r'}, {{17, 40}, 'r'}, {{25, 40}, '-'}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlScene, ImagesShowTheirTextureTintedAndOverTheScene) {
    AddCamera({0, 0, -10});
    // Left half blue, right half white; probed away from the seams, which filter and wrap.
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            px.insert(px.end(), {std::uint8_t(x < 4 ? 0 : 255), std::uint8_t(x < 4 ? 0 : 255), 255, 255});
    gl().textures().Add("halves", 8, 8, px);
    // The tint multiplies the texture, halving blue: the left half becomes (0, 0, 0.5) and the
    // white half (1, 1, 0.5). Eight texels over 80 pixels put the seam at x = 40, well away from
    // the probes at 24 and 56.
    gl().DrawImage({0, 0, 80, 120}, "halves", {1, 1, 0.5f, 1});
    RgbaImage img = Frame();
    EXPECT_TRUE(Near(PixelAt(img, 24, 60), ToRgb({0, 0, 0.5f, 1}), 1));
    EXPECT_TRUE(Near(PixelAt(img, 56, 60), ToRgb({1, 1, 0.5f, 1}), 1));
    EXPECT_TRUE(Near(PixelAt(img, 120, 60), ToRgb(kBg), 1));
}

// Mipmaps are made only for an image drawn smaller than its texels (sampled trilinearly, as
// before); one drawn at its size keeps every texel sharp without them.
TEST_F(GlScene, OnlyImagesDrawnSmallerThanTheirTexelsGetMipmaps) {
    AddCamera({0, 0, -10});
    const std::vector<std::uint8_t> px = Stripes();
    GlTextures& textures = gl().textures();
    textures.Add("stripes", 64, 64, px);
    textures.Add("stripes.small", 64, 64, px);
    gl().DrawImage({0, 0, 64, 64}, "stripes", {1, 1, 1, 1});
    gl().DrawImage({100, 0, 16, 16}, "stripes.small", {1, 1, 1, 1});
    RgbaImage img = Frame();
    EXPECT_FALSE(textures.HasMipmaps(textures.Find("stripes")));
    EXPECT_TRUE(textures.HasMipmaps(textures.Find("stripes.small")));
    for (int x : {0, 1, 30, 31, 62, 63})
        EXPECT_TRUE(
            Near(PixelAt(img, x, kHeight - 10), x % 2 ? test::Rgb{0, 0, 0} : test::Rgb{255, 255, 255}, 0))
            << "texel " << x;
    test::Rgb grey = PixelAt(img, 108, kHeight - 8);
    EXPECT_NEAR(grey.r, 128, 12);
}

TEST_F(GlScene, ImagesFindTheLibrarysTexturesAndSeeThemReplaced) {
    AddCamera({0, 0, -10});
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> px;
        // Sixteen pixels, exactly a 4 by 4 texture.
        for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, b, 255});
        return px;
    };
    auto& library = TextureLibrary::Get();
    ASSERT_NE(library.Add("test.Swatch", 4, 4, solid(255, 0, 0)), nullptr);
    gl().DrawImage({0, 0, 40, float(kHeight)}, "test.Swatch", {1, 1, 1, 1});
    EXPECT_TRUE(Near(PixelAt(Frame(), 20, 20), {255, 0, 0}, 1));
    // Replaces the pixels under a name that has already been drawn, so an image kept on the
    // graphics side from the first frame would still show red.
    library.Add("test.Swatch", 4, 4, solid(0, 255, 0));
    gl().DrawImage({0, 0, 40, float(kHeight)}, "test.Swatch", {1, 1, 1, 1});
    EXPECT_TRUE(Near(PixelAt(Frame(), 20, 20), {0, 255, 0}, 1));
    // Pixels that do not fill the size are refused.
    EXPECT_EQ(library.Add("test.Short", 4, 5, solid(0, 0, 255)), nullptr);
    // Also removes the swatch from the shared library for later tests. SoftDot can still be found
    // after the clear, so it does not depend on having been added by hand.
    library.Clear();
    EXPECT_EQ(library.Find("test.Swatch"), nullptr);
    ASSERT_NE(library.Find("SoftDot"), nullptr);
    EXPECT_EQ(library.Find("SoftDot")->width, 32);
}

TEST_F(GlScene, ABrokenShaderIsLoggedByName) {
    // Has to exist before the build, so that the error is captured.
    LogCapture log;
    GlShader s;
    // The vertex stage is valid, so the failure must be reported for the fragment stage, under the
    // name given here.
    EXPECT_FALSE(s.Build("wobbly", "void main() { gl_Position = vec4(0.0); }", "void main() { nonsense; }"));
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(log.lines()[0].text.find("Shader 'wobbly' (fragment) failed to compile"), std::string::npos)
        << log.lines()[0].text;
}

TEST_F(GlScene, ScreenshotsRoundTripThroughPng) {
    AddCamera({0, 0, -10});
    // Marks one corner only, so an image saved upside down would be noticed.
    gl().DrawRect({0, 0, 40, 30}, {1, 0, 0, 1});
    RgbaImage img = Frame();
    // Under this build's test area: a folder in /tmp is shared with every other build's run.
    std::filesystem::path dir = std::filesystem::path(STARLANE_TEST_TMP) / "render-gl" / "screenshot";
    std::filesystem::create_directories(dir);
    std::string file = (dir / "shot.png").string();
    std::string error;
    ASSERT_TRUE(WritePngRgba(file, img, &error)) << error;
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the result four bytes a pixel whatever the file holds; n
    // receives the file's own channel count.
    unsigned char* back = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // PNG is lossless, so each byte must come back unchanged.
    EXPECT_TRUE(std::equal(img.rgba.begin(), img.rgba.end(), back));
    // Rows run from the top: the red rect sits at the bottom-left.
    EXPECT_EQ(back[(static_cast<std::size_t>(kHeight - 1) * kWidth) * 4], 255);
    EXPECT_EQ(back[0], ToRgb(kBg).r);
    // The pixels were allocated by stb_image and have to be released through it.
    stbi_image_free(back);
    std::filesystem::remove_all(dir);
}

// The same sources must build for phones.
TEST(GlEs, TheBackendsShadersBuildAsGlslEs300) {
    // Declared first, so it is destroyed last: the backend and the programs below are released
    // while their context still exists.
    test::GlTestContext es(64, 64, true);
    // A machine that cannot create an ES context skips the test instead of failing it.
    if (!es.ok()) GTEST_SKIP() << "no OpenGL ES context: " << es.error();
    // Starts before the backend is made, so errors from the backend's own shaders count in the
    // final check along with those of the mesh programs.
    LogCapture log;
    GlRenderBackend gl;
    EXPECT_TRUE(gl.ok());
    // Every kind of mesh program.
    GlMeshPrograms programs;
    // Three kinds, four fog values, four light set-ups, and with or without a texture: 96
    // programs. The light set-ups include none at all, a sun lit per vertex, and suns and local
    // lights together.
    for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::AdditiveGlow})
        for (int fog = 0; fog < 4; ++fog)
            for (auto [suns, local, perVertex] :
                 {std::tuple{0, 0, false}, {1, 0, true}, {2, 3, false}, {0, 8, false}})
                for (bool textured : {false, true})
                    EXPECT_NE(programs.Get({kind, textured, fog, suns, local, perVertex}), nullptr)
                        << static_cast<int>(kind) << " fog " << fog << " lights " << suns << "+" << local;
    EXPECT_EQ(log.ErrorCount(), 0);
}

namespace {

// 48 x 48 texels, transparent round a soft-edged shape off the centre whose texels all differ;
// the transparent texels are coloured, as a painter's tools leave them.
std::vector<std::uint8_t> Badge() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            bool in = x >= 14 && x < 31 && y >= 9 && y < 37;
            bool edge = in && (x == 14 || x == 30 || y == 9 || y == 36);
            auto a = std::uint8_t(!in ? 0 : edge ? 90 : 255);
            px.insert(px.end(), {std::uint8_t(40 + 4 * x), std::uint8_t(30 + 5 * y), 200, a});
        }
    return px;
}

struct TrimCase {
    const char* name;
    CanvasRect rect;
    CanvasFill fill;
    bool trimmed;  // a good part of the quad left out
};

class GlTrims : public GlScene, public ::testing::WithParamInterface<TrimCase> {};

}  // namespace

// An image is drawn only where it can colour a pixel: its transparent margins are left out,
// and every pixel comes out as it does with the whole quad drawn, at its size, larger, a
// little smaller (sampled from two mipmap levels) and much smaller.
TEST_P(GlTrims, AnImagesTransparentMarginsAreLeftOutAndNoPixelChanges) {
    const TrimCase& c = GetParam();
    AddCamera({0, 0, -10});
    gl().textures().Add("badge", 48, 48, Badge());
    std::vector<RgbaImage> frames;
    for (bool trim : {false, true}) {
        gl().canvas().TrimTransparentMargins(trim);
        gl().DrawImage(c.rect, "badge", {1, 0.9f, 0.8f, 0.9f}, c.fill);
        frames.push_back(Frame());
        EXPECT_EQ(gl().canvas().trimmedDraws(), trim && c.trimmed ? 1 : 0);
    }
    auto [inside, outside] = InkInsideAndOutside(frames[0], c.rect, ToRgb(kBg));
    EXPECT_GT(inside, 0);
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    int differing = 0;
    for (std::size_t i = 0; i < frames[0].rgba.size(); ++i)
        differing += frames[0].rgba[i] != frames[1].rgba[i];
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GlTrims,
    ::testing::Values(TrimCase{"AtItsSize", {20, 10, 48, 48}, {}, true},
                      TrimCase{"Larger", {3.3f, 2.6f, 110.4f, 104.1f}, {}, true},
                      TrimCase{"ALittleSmaller", {40.5f, 30.25f, 39.7f, 38.9f}, {}, true},
                      TrimCase{"HalfTheSize", {60, 50, 23.5f, 24.2f}, {}, true},
                      TrimCase{"MuchSmaller", {70, 40, 9.3f, 8.8f}, {}, false},
                      TrimCase{
                          "PartFilled", {10, 10, 96, 96}, {CanvasFill::Kind::Horizontal, true, 0.7f}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlScene, AnImageWithoutTransparentMarginsIsDrawnWhole) {
    AddCamera({0, 0, -10});
    std::vector<std::uint8_t> px = Badge();
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 1;
    gl().textures().Add("badge.solid", 48, 48, px);
    gl().DrawImage({20, 10, 48, 48}, "badge.solid", {1, 1, 1, 1});
    Frame();
    EXPECT_EQ(gl().canvas().trimmedDraws(), 0);
}
