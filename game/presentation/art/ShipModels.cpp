/*
 * Builds three small ships out of lofts, boxes, cylinders and a lathed disc, each with a lighter
 * mesh attached for when it is small on screen. BuildPassengerShip runs the same builder twice,
 * with `far` off and then on, so both meshes have the same parts in the same order. The flag only
 * drops hidden faces from the small lit boxes. UsePart and UseGlow choose the part that the
 * following shapes go into, and each Push needs its Pop before the next shape is placed.
 */
#include "game/presentation/art/ShipModels.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/assets/Shapes.h"

namespace game::art {

using engine::Vec2;
using engine::Vec3;
using namespace engine::assets;

namespace {

// Far off (`far`), a window is its outer face: the rest stands a few hundredths of a unit proud of
// the hull, under a fraction of a pixel.
void AddWindowRow(ModelBuilder& b, float x, float y, float z0, float z1, int count, float size, bool far) {
    const unsigned faces = !far ? kBoxAll : x > 0 ? kBoxRight : kBoxLeft;
    for (int i = 0; i < count; ++i) {
        // Each window sits in the middle of an equal slice: 5 windows from -1.2 to 0.7 give slices
        // of 0.38 and centres from -1.01 to 0.51.
        float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        AddBox(b, {0.06f, size, size * 1.3f}, {x, y, z}, faces);
    }
}

void BuildShuttle(ModelBuilder& b, bool far) {
    b.UsePart("Hull", Rgb(235, 235, 240));
    std::vector<Section> body;
    // Sections run from tail to nose; the last has no size, which closes the nose to a point. The
    // list's element type is deduced from its first entry, so that one must spell out std::tuple.
    for (auto [z, w, h] :
         {std::tuple{-1.6f, 0.5f, 0.5f}, {0.8f, 0.55f, 0.55f}, {1.4f, 0.3f, 0.3f}, {1.7f, 0.0f, 0.0f}})
        body.push_back({z, RegularPolygon(8, w, h, 22.5f)});
    AddLoft(b, body);
    b.UsePart("Trim", Rgb(40, 120, 200));
    b.Push({0, -0.25f, 0});
    AddPlate(b, {{0, 0.4f}, {1.4f, -1.0f}, {1.4f, -1.5f}, {-1.4f, -1.5f}, {-1.4f, -1.0f}}, 0.1f);
    b.Pop();
    b.UseGlow("Windows", Rgb(255, 235, 150));
    for (float side : {-0.53f, 0.53f}) AddWindowRow(b, side, 0.1f, -1.2f, 0.7f, 5, 0.16f, far);
    b.UseGlow("Glow", Rgb(120, 200, 255));
    b.Push({0, 0, -1.63f}, RotationFromUp(engine::vec3::forward));
    AddCylinder(b, 0.35f, 0.06f, 8);
    b.Pop();
}

void BuildLiner(ModelBuilder& b, bool far) {
    b.UsePart("Hull", Rgb(210, 200, 185));
    // A box section with cut corners, w and h being half sizes: 0.8 by 0.7 has upright sides up to
    // 0.35 and a flat top out to 0.64. Every section lists its eight corners in the same order, so
    // the loft joins like to like.
    auto slab = [](float z, float w, float h) {
        return Section{z,
                       {{w, h * 0.5f},
                        {w * 0.8f, h},
                        {-w * 0.8f, h},
                        {-w, h * 0.5f},
                        {-w, -h * 0.5f},
                        {-w * 0.8f, -h},
                        {w * 0.8f, -h},
                        {w, -h * 0.5f}}};
    };
    AddLoft(b, {slab(-3.5f, 0.8f, 0.7f), slab(2.4f, 0.8f, 0.7f), slab(3.3f, 0.45f, 0.4f),
                slab(3.5f, 0.2f, 0.2f)});
    b.UsePart("Trim", Rgb(170, 40, 40));
    AddBox(b, {1.0f, 0.35f, 1.2f}, {0, 0.85f, 1.4f});
    AddBox(b, {1.7f, 0.12f, 5.4f}, {0, -0.2f, -0.6f});
    b.UseGlow("Windows", Rgb(255, 230, 170));
    for (float side : {-0.81f, 0.81f}) {
        AddWindowRow(b, side, 0.25f, -3.0f, 2.2f, 10, 0.14f, far);
        AddWindowRow(b, side, -0.05f, -3.0f, 2.2f, 10, 0.14f, far);
    }
    b.UseGlow("Glow", Rgb(255, 160, 80));
    for (float x : {-0.45f, 0.0f, 0.45f}) {
        b.Push({x, 0, -3.53f}, RotationFromUp(engine::vec3::forward));
        AddCylinder(b, 0.18f, 0.06f, 8);
        b.Pop();
    }
}

void BuildSaucer(ModelBuilder& b, bool far) {
    b.UsePart("Hull", Rgb(170, 175, 190));
    AddLathe(b, {{0, -0.35f}, {0.8f, -0.3f}, {1.6f, -0.05f}, {1.6f, 0.05f}, {0.9f, 0.25f}, {0, 0.3f}}, 16);
    b.UsePart("Trim", Rgb(90, 90, 110));
    b.Push({0, -0.35f, 0});
    AddCylinder(b, 0.5f, 0.2f, 12);
    b.Pop();
    b.UseGlow("Windows", Rgb(150, 255, 230));
    b.Push({0, 0.3f, 0}, engine::kIdentity, {0.6f, 0.35f, 0.6f});
    AddIcosphere(b, 1, 1);
    b.Pop();
    b.UseGlow("Glow", Rgb(255, 120, 220));
    for (int i = 0; i < 8; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / 8;
        // Far off, only the faces out of the rim, which hides all but their outer fortieth of a unit.
        const float c = std::cos(a), s = std::sin(a);
        unsigned faces = kBoxAll;
        if (far) {
            faces = 0;
            // The boxes stay square to the axes, so one on a diagonal shows two faces: at 45
            // degrees c and s are both about 0.71, giving right and forward. The 0.1 margin keeps
            // a rounded cosine of 90 degrees, tiny but not zero, from adding a side face.
            if (c > 0.1f) faces |= kBoxRight;
            if (c < -0.1f) faces |= kBoxLeft;
            if (s > 0.1f) faces |= kBoxForward;
            if (s < -0.1f) faces |= kBoxBack;
        }
        AddBox(b, {0.15f, 0.1f, 0.15f}, {1.55f * c, 0, 1.55f * s}, faces);
    }
}

Model PassengerShipModel(int index, bool far) {
    ModelBuilder b("PassengerShip" + std::to_string(index));
    // Each design adds its parts in the order Hull, Trim, Windows, Glow.
    switch (index) {
        case 0:
            BuildShuttle(b, far);
            break;
        case 1:
            BuildLiner(b, far);
            break;
        default:
            BuildSaucer(b, far);
            break;
    }
    return b.BuildModel();
}

}  // namespace

Model BuildPassengerShip(int index) {
    // Out-of-range values take the nearest design, which also keeps the kFarBelow lookup inside
    // its array.
    index = std::clamp(index, 0, kPassengerShipCount - 1);
    Model m = PassengerShipModel(index, false);
    // Below this many pixels across, the windows' and lights' edges are under a quarter pixel.
    constexpr float kFarBelow[kPassengerShipCount] = {15, 30, 28};
    m.mesh->details = {{PassengerShipModel(index, true).mesh, kFarBelow[index]}};
    return m;
}

}  // namespace game::art
