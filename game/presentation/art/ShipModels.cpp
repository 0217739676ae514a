/*
 * Builds three low-poly passenger ships out of primitive shapes. BuildPassengerShip picks one
 * design function, which fills a single ModelBuilder that then yields the finished model. UsePart
 * and UseGlow choose the part that the shapes after them go into, so the order of calls decides
 * what belongs to what, and each Push is matched by a Pop.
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

void AddWindowRow(ModelBuilder& b, float x, float y, float z0, float z1, int count, float size) {
    for (int i = 0; i < count; ++i) {
        // Centres each window in one of count equal cells, so the centres stay half a cell away
        // from both ends: from -1.2 to 0.7 with 5 windows the cells are 0.38 long and the centres
        // run from -1.01 to 0.51.
        float z = z0 + (z1 - z0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        AddBox(b, {0.06f, size, size * 1.3f}, {x, y, z});
    }
}

void BuildShuttle(ModelBuilder& b) {
    b.UsePart("Hull", Rgb(235, 235, 240));
    std::vector<Section> body;
    for (auto [z, w, h] :
         {std::tuple{-1.6f, 0.5f, 0.5f}, {0.8f, 0.55f, 0.55f}, {1.4f, 0.3f, 0.3f}, {1.7f, 0.0f, 0.0f}})
        body.push_back({z, RegularPolygon(8, w, h, 22.5f)});
    AddLoft(b, body);
    b.UsePart("Trim", Rgb(40, 120, 200));
    b.Push({0, -0.25f, 0});
    AddPlate(b, {{0, 0.4f}, {1.4f, -1.0f}, {1.4f, -1.5f}, {-1.4f, -1.5f}, {-1.4f, -1.0f}}, 0.1f);
    b.Pop();
    b.UseGlow("Windows", Rgb(255, 235, 150));
    for (float side : {-0.53f, 0.53f}) AddWindowRow(b, side, 0.1f, -1.2f, 0.7f, 5, 0.16f);
    b.UseGlow("Glow", Rgb(120, 200, 255));
    // Turns the cylinder's axis from up to forward, so it lies as a disc just behind the stern at
    // z -1.6.
    b.Push({0, 0, -1.63f}, RotationFromUp(engine::vec3::forward));
    AddCylinder(b, 0.35f, 0.06f, 8);
    b.Pop();
}

void BuildLiner(ModelBuilder& b) {
    b.UsePart("Hull", Rgb(210, 200, 185));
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
    // At 0.81 the windows stand just proud of the 0.8 flank, and the rows end at z 2.2, before the
    // hull begins to narrow at 2.4.
    for (float side : {-0.81f, 0.81f}) {
        AddWindowRow(b, side, 0.25f, -3.0f, 2.2f, 10, 0.14f);
        AddWindowRow(b, side, -0.05f, -3.0f, 2.2f, 10, 0.14f);
    }
    b.UseGlow("Glow", Rgb(255, 160, 80));
    for (float x : {-0.45f, 0.0f, 0.45f}) {
        b.Push({x, 0, -3.53f}, RotationFromUp(engine::vec3::forward));
        AddCylinder(b, 0.18f, 0.06f, 8);
        b.Pop();
    }
}

void BuildSaucer(ModelBuilder& b) {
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
        // Eight lamps 45 degrees apart at radius 1.55, just inside the 1.6 rim; i = 2 lands on x
        // 0, z 1.55.
        float a = 2 * engine::kPi * static_cast<float>(i) / 8;
        AddBox(b, {0.15f, 0.1f, 0.15f}, {1.55f * std::cos(a), 0, 1.55f * std::sin(a)});
    }
}

}  // namespace

Model BuildPassengerShip(int index) {
    // Out-of-range values still give a ship: -1 becomes 0 and 7 becomes 2. The name is built after
    // this, so it carries the clamped index.
    index = std::clamp(index, 0, kPassengerShipCount - 1);
    ModelBuilder b("PassengerShip" + std::to_string(index));
    // Each design adds its parts in the order Hull, Trim, Windows, Glow.
    switch (index) {
        case 0:
            BuildShuttle(b);
            break;
        case 1:
            BuildLiner(b);
            break;
        default:
            BuildSaucer(b);
            break;
    }
    return b.BuildModel();
}

}  // namespace game::art
