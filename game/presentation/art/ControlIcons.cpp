/*
 * Draws each icon as a yes-or-no test on a point, with the centre at the origin and y up. Icon
 * wraps a test in a Picture that answers white inside and clear outside, and ControlIconPictures
 * gathers them under their registered names. The tests know nothing of pixels, so kSize can change
 * without touching a shape.
 */
#include "game/presentation/art/ControlIcons.h"

#include <cmath>
#include <vector>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/IconShapes.h"
#include "game/presentation/art/Icons.h"

namespace game::art {

using engine::Vec2;
using namespace shapes;

namespace {

constexpr int kSize = 96;
constexpr float kStroke = 0.13f;  // half-width of an icon's lines

Vec2 Mirror(Vec2 p) { return {-p.x, p.y}; }

bool ArrowLeft(Vec2 p) {
    return InCapsule(p, {-0.6f, 0}, {0.62f, 0}, kStroke) ||
           InCapsule(p, {-0.6f, 0}, {-0.12f, 0.48f}, kStroke) ||
           InCapsule(p, {-0.6f, 0}, {-0.12f, -0.48f}, kStroke);
}

bool Jump(Vec2 p) {
    bool arrow = InCapsule(p, {0, -0.32f}, {0, 0.62f}, kStroke) ||
                 InCapsule(p, {0, 0.62f}, {-0.42f, 0.2f}, kStroke) ||
                 InCapsule(p, {0, 0.62f}, {0.42f, 0.2f}, kStroke);
    // The ground bar tops out at -0.57 and the shaft's round end reaches -0.45, which leaves a
    // clear gap between them.
    return arrow || InCapsule(p, {-0.66f, -0.66f}, {0.66f, -0.66f}, 0.09f);
}

// The outline is concave at two corners, so it relies on InPolygon accepting such shapes.
bool Bolt(Vec2 p) {
    return InPolygon(p, {{0.18f, 0.92f},
                         {-0.56f, -0.08f},
                         {-0.06f, -0.08f},
                         {-0.22f, -0.92f},
                         {0.58f, 0.14f},
                         {0.06f, 0.14f}});
}

bool Pause(Vec2 p) {
    return RoundedBoxDistance(p, {-0.3f, 0}, {0.15f, 0.62f}, 0.08f) <= 0 ||
           RoundedBoxDistance(p, {0.3f, 0}, {0.15f, 0.62f}, 0.08f) <= 0;
}

// A circle with a tapering point on top. At the centre's height the point's half-width is 0.5,
// equal to the circle's radius, so the sides join without a step; at y = 0.3 it is 0.25.
bool Drop(Vec2 p) {
    const Vec2 centre{0, -0.28f};
    const float r = 0.5f, tip = 0.88f;
    bool body = Length(p - centre) <= r;
    // The sides run from the tip to where they meet the round bottom.
    bool point = p.y >= centre.y && p.y <= tip && std::abs(p.x) <= r * (tip - p.y) / (tip - centre.y);
    bool shine = InCapsule(p, {-0.26f, -0.16f}, {-0.12f, -0.46f}, 0.06f);
    return (body || point) && !shine;
}

bool Play(Vec2 p) { return InPolygon(p, {{-0.42f, 0.68f}, {0.72f, 0}, {-0.42f, -0.68f}}); }

bool Retry(Vec2 p) {
    const float radius = 0.56f;
    float angle = ClockAngle(p);
    // Angles run clockwise from the top, so the opening spans 80 degrees, from 330 through 0 to
    // 50.
    bool ring = std::abs(Length(p) - radius) <= kStroke && angle >= 50 && angle <= 330;
    // The head at the arc's end, pointing on round the circle.
    static const std::vector<Vec2> head = [radius] {
        const float end = 330 * engine::kDeg2Rad;
        Vec2 at{std::sin(end) * radius, std::cos(end) * radius};
        // The clockwise tangent and the outward radius at the arc's end, so the head follows if
        // the end angle changes.
        Vec2 along{std::cos(end), -std::sin(end)}, out{std::sin(end), std::cos(end)};
        return std::vector<Vec2>{at + along * 0.34f, at + out * 0.3f, at - out * 0.3f};
    }();
    return ring || InPolygon(p, head);
}

bool Home(Vec2 p) {
    bool roof = InPolygon(p, {{-0.8f, 0.02f}, {0, 0.78f}, {0.8f, 0.02f}});
    // The walls rise past the roof's base at 0.02, so the two overlap and no seam shows.
    bool walls = std::abs(p.x) <= 0.52f && p.y >= -0.72f && p.y <= 0.1f;
    bool door = std::abs(p.x) <= 0.15f && p.y >= -0.72f && p.y <= -0.22f;
    return (roof || walls) && !door;
}

bool Gear(Vec2 p) {
    float r = Length(p);
    // A 45 degree period gives eight teeth, and the shift centres one at the top: 10 degrees gives
    // 21.25, a tooth, and 20 gives 31.25, a notch.
    float inTooth = std::fmod(ClockAngle(p) + 11.25f, 45.0f);
    float outer = inTooth < 22.5f ? 0.86f : 0.64f;
    return r <= outer && r >= 0.27f;
}

bool Camera(Vec2 p) {
    bool body = RoundedBoxDistance(p, {-0.16f, 0}, {0.5f, 0.4f}, 0.12f) <= 0;
    bool lens = InPolygon(p, {{0.3f, 0}, {0.82f, 0.38f}, {0.82f, -0.38f}});
    return body || lens;
}

bool Lock(Vec2 p) {
    bool body = RoundedBoxDistance(p, {0, -0.3f}, {0.56f, 0.42f}, 0.1f) <= 0;
    const Vec2 top{0, 0.22f};
    // The legs share the arc's 0.34 radius and 0.11 half-thickness, so they meet it evenly at y =
    // 0.22.
    bool shackle = (p.y >= top.y && std::abs(Length(p - top) - 0.34f) <= 0.11f) ||
                   (p.y < top.y && p.y > -0.1f && std::abs(std::abs(p.x) - 0.34f) <= 0.11f);
    bool keyhole =
        Length(p - Vec2{0, -0.24f}) <= 0.11f || (std::abs(p.x) <= 0.05f && p.y > -0.52f && p.y < -0.24f);
    return (body && !keyhole) || shackle;
}

bool Close(Vec2 p) {
    return InCapsule(p, {-0.56f, -0.56f}, {0.56f, 0.56f}, kStroke) ||
           InCapsule(p, {-0.56f, 0.56f}, {0.56f, -0.56f}, kStroke);
}

bool Planet(Vec2 p) {
    // A ring tilted by 20 degrees: its far half passes behind the disc, its near half in front
    // with a thin gap.
    const float c = std::cos(20 * engine::kDeg2Rad), s = std::sin(20 * engine::kDeg2Rad);
    // Turns the point into the ring's own frame, where the ellipse lies along the axes and e is 1
    // on its midline.
    Vec2 q{p.x * c + p.y * s, -p.x * s + p.y * c};
    float e = (q.x / 0.88f) * (q.x / 0.88f) + (q.y / 0.3f) * (q.y / 0.3f);
    bool disc = Length(p) <= 0.46f;
    bool ring = std::abs(e - 1) <= 0.2f;
    bool gap = std::abs(e - 1) <= 0.42f;
    // In the near half, straight below the centre, q.y = -0.3 is ring, -0.34 (e about 1.28) is gap
    // and -0.4 is disc again.
    if (q.y < 0) return ring || (disc && !gap);
    return disc || ring;
}

bool Jet(Vec2 p) { return InPolygon(p, JetOutline()); }

template <class Shape>
Picture Icon(std::string_view name, Shape inside) {
    return Picture(name, kSize, [=](Vec2 p) { return inside(p) ? kWhite : kClear; });
}

}  // namespace

// Lists the icons in the same order as kControlIcons; a new icon needs an entry in both. The right
// arrow tests the mirrored point against the left one, so the pair stay symmetrical.
std::vector<Picture> ControlIconPictures() {
    return {Icon(kIconLeft, ArrowLeft), Icon(kIconRight, [](Vec2 p) { return ArrowLeft(Mirror(p)); }),
            Icon(kIconJump, Jump),      Icon(kIconBoost, Bolt),
            Icon(kIconPause, Pause),    Icon(kIconFuel, Drop),
            Icon(kIconPlay, Play),      Icon(kIconRetry, Retry),
            Icon(kIconHome, Home),      Icon(kIconSettings, Gear),
            Icon(kIconVideo, Camera),   Icon(kIconLock, Lock),
            Icon(kIconClose, Close),    Icon(kIconPlanet, Planet),
            Icon(kIconJet, Jet)};
}

}  // namespace game::art
