#include "game/presentation/art/PickupModels.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Shapes.h"

namespace game::art {

using engine::Vec2;
using engine::Vec3;
using namespace engine::assets;

namespace {

// Quarter circle from the side (radius r at height y0) up to the axis at y0 + r.
std::vector<Vec2> Dome(float r, float y0, int steps, bool upwards) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        float a = 0.5f * engine::kPi * static_cast<float>(i) / static_cast<float>(steps);
        // The last radius is set to exactly 0, since the cosine of a rounded quarter turn can miss
        // it and leave the dome off the axis.
        out.push_back(
            {i == steps ? 0 : r * std::cos(a), upwards ? y0 + r * std::sin(a) : y0 - r * std::sin(a)});
    }
    return out;
}

// Unit-diameter ball shaded from `bottom` up to `top`: the gradient carries its shape where
// lighting does not.
void AddShadedBall(ModelBuilder& b, int subdivisions, engine::Colour bottom, engine::Colour top) {
    AddIcosphere(b, 0.5f, subdivisions,
                 [=](const Vec3& d) { return engine::Lerp(bottom, top, 0.5f + 0.5f * d.y); });
}

// With `hidden`, also the glow band's ends, which stand a fiftieth of a unit proud of the body,
// and the fins' edges. `wide` scales the round parts' radii, so that fewer facets keep the width.
Model BoostCapsuleModel(int sides, int domeSteps, bool hidden, float wide = 1) {
    ModelBuilder b("BoostCapsule");
    b.UsePart("Body", Rgb(255, 140, 30));
    b.Push(engine::vec3::zero, RotationFromUp(engine::vec3::forward));
    // Up the outside: lower dome from the axis outwards, then the upper dome inwards.
    std::vector<Vec2> profile = Dome(0.4f, -0.6f, domeSteps, false);
    std::reverse(profile.begin(), profile.end());
    for (const Vec2& p : Dome(0.4f, 0.6f, domeSteps, true)) profile.push_back(p);
    if (domeSteps == 1) {
        // A dome of one step is a cone: its shoulder moves out along the axis until it covers as
        // much as the quarter circle does from the side.
        const float shoulder = 0.4f * (engine::kPi / 2 - 1);
        profile[1].y -= shoulder;
        profile[2].y += shoulder;
    }
    for (Vec2& p : profile) p.x *= wide;
    // Four facets turned off the fins' planes are about as wide across as deep, as the round body.
    b.Push(engine::vec3::zero, engine::AngleAxis(sides == 4 ? 22.5f : 0.0f, engine::vec3::up));
    AddLathe(b, profile, sides);
    b.UseGlow("Glow", Rgb(255, 230, 120));
    if (hidden)
        AddCylinder(b, 0.42f * wide, 0.25f, sides);
    else
        AddLathe(b, {{0.42f * wide, -0.125f}, {0.42f * wide, 0.125f}}, sides);
    b.Pop();
    b.Pop();
    b.UsePart("Fins", Rgb(60, 50, 60));
    const std::vector<Vec2> fin = {{0.3f, -0.3f}, {0.75f, -0.75f}, {0.75f, -1.05f}, {0.3f, -0.85f}};
    constexpr float kFinThickness = 0.06f;
    for (int i = 0; i < 4; ++i) {
        b.Push({0, 0, 0}, engine::AngleAxis(45.0f + 90.0f * static_cast<float>(i), engine::vec3::forward));
        if (hidden) {
            AddPlate(b, fin, kFinThickness);
        } else {
            // Its two faces; the edges are a few hundredths of a unit wide.
            auto at = [&](std::size_t k, float y) { return Vec3{fin[k].x, y, fin[k].y}; };
            const float h = kFinThickness / 2;
            b.AddQuad(at(0, h), at(1, h), at(2, h), at(3, h));
            b.AddQuad(at(3, -h), at(2, -h), at(1, -h), at(0, -h));
        }
        b.Pop();
    }
    return b.BuildModel();
}

}  // namespace

namespace {

// With `hidden`, also the faces inside another part: the rods' and the core's ends, in the caps.
// `wide` scales the round parts' radii, so that fewer facets keep the width.
Model FuelCellModel(int sides, bool hidden, float wide = 1) {
    ModelBuilder b("FuelCell");
    b.UsePart("Casing", Rgb(200, 205, 210));
    for (float sign : {-1.0f, 1.0f}) {
        b.Push({0, sign * 0.65f, 0}, engine::kIdentity, {1, sign, 1});
        AddLathe(b,
                 {{0, -0.15f}, {0.5f * wide, -0.15f}, {0.5f * wide, 0.05f}, {0.3f * wide, 0.15f}, {0, 0.15f}},
                 sides);
        b.Pop();
    }
    for (int i = 0; i < 3; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / 3;
        AddBox(b, {0.1f, 1.2f, 0.1f}, {0.48f * std::cos(a), 0, 0.48f * std::sin(a)},
               hidden ? kBoxAll : kBoxAll & ~(kBoxUp | kBoxDown));
    }
    b.UseGlow("Core", Rgb(70, 255, 110));
    if (hidden)
        AddCylinder(b, 0.4f, 1.1f, sides);
    else
        AddLathe(b, {{0.4f * wide, -0.55f}, {0.4f * wide, 0.55f}}, sides);
    return b.BuildModel();
}

}  // namespace

Model BuildFuelCell() {
    Model m = FuelCellModel(8, true);
    // Far off, fewer facets as wide; a few pixels across, four.
    m.mesh->details = {{FuelCellModel(6, false, SameWidthScale(8, 6)).mesh, 12},
                       {FuelCellModel(4, false, SameWidthScale(8, 4)).mesh, 5}};
    return m;
}

Model BuildBoostCapsule() {
    Model m = BoostCapsuleModel(10, 3, true);
    // Most of a course's capsules are a few pixels across, where fewer facets look the same.
    // Under a few pixels, four facets as wide as the six and cones for domes.
    m.mesh->details = {{BoostCapsuleModel(6, 2, false).mesh, 28},
                       {BoostCapsuleModel(4, 1, false, SameWidthScale(6, 4)).mesh, 6}};
    return m;
}

Model BuildFinishGate() {
    ModelBuilder b("FinishGate");
    b.UsePart("Frame", Rgb(180, 185, 200));
    const float radius = 4.6f, spring = 2.4f;  // arch radius, and the height where it springs
    for (float side : {-1.0f, 1.0f}) {
        AddBox(b, {0.8f, spring, 0.8f}, {side * radius, spring * 0.5f, 0});
        AddBox(b, {1.4f, 0.3f, 1.4f}, {side * radius, 0.15f, 0});
    }
    const int segments = 9;
    for (int i = 0; i < segments; ++i) {
        float a = engine::kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        Vec3 at{radius * std::cos(a), spring + radius * std::sin(a), 0};
        b.Push(at, engine::AngleAxis(a * engine::kRad2Deg, engine::vec3::forward));
        // Chord of one 20 degree segment, 2 * 4.6 * sin(10 degrees) = 1.6, plus 0.1 so that
        // neighbours overlap along the centre line.
        AddBox(b, {0.8f, 2 * radius * std::sin(engine::kPi / (2 * segments)) + 0.1f, 0.8f});
        b.UseGlow("Lights", Rgb(80, 255, 140));
        AddBox(b, {0.2f, 0.5f, 0.9f}, {-0.35f, 0, 0});
        // Back to the frame, or the next segment's box would join the glowing lights.
        b.UsePart("Frame", Rgb(180, 185, 200));
        b.Pop();
    }
    // Chequered banner across the top.
    for (int i = 0; i < 8; ++i) {
        // UsePart restores the light colour on each pass; without it, every square after the first
        // dark one would stay dark.
        b.UsePart("Banner", Rgb(245, 245, 245));
        if (i % 2) b.SetColour(Rgb(20, 20, 24));
        AddBox(b, {0.6f, 0.6f, 0.1f},
               {-2.1f + 0.6f * static_cast<float>(i), spring + radius - 0.75f, -0.45f});
    }
    return b.BuildModel();
}

Model BuildFireball() {
    ModelBuilder b("Fireball");
    b.UseGlow("Fire", Rgb(255, 170, 60));
    // Hot core colours towards the top, embers below: reads as fire even unlit.
    AddShadedBall(b, 1, Rgb(200, 40, 10), Rgb(255, 220, 90));
    return b.BuildModel();
}

Model BuildSmokePuff() {
    ModelBuilder b("SmokePuff");
    b.UsePart("Smoke", Rgb(225, 225, 230));
    AddShadedBall(b, 0, Rgb(150, 150, 158), Rgb(240, 240, 245));
    return b.BuildModel();
}

Model BuildDebris() {
    ModelBuilder b("Debris");
    b.UsePart("Shard", Rgb(90, 90, 96));
    // Each section has three points, and the end sections repeat a single point, so the loft
    // narrows to a tip at both ends.
    AddLoft(b, {{-0.5f, std::vector<Vec2>(3, Vec2{0, 0})},
                {-0.1f, {{0.35f, -0.2f}, {0, 0.3f}, {-0.3f, -0.25f}}},
                {0.5f, std::vector<Vec2>(3, Vec2{0.05f, 0})}});
    return b.BuildModel();
}

}  // namespace game::art
