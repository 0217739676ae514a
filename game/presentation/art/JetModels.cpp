/*
 * Builds four jets and their engine flames from lofts, plates, pods and glowing shapes. BuildJet
 * picks a palette and a hull function by index, while kLayouts gives the nozzle positions to both
 * the engine pods and BuildJetFlame, so pods and flames stay aligned. The nose points to +z and
 * the exhaust to -z. Palettes, layouts and the switch in BuildJet are matched by index alone and
 * must keep the same order.
 */
#include "game/presentation/art/JetModels.h"

#include <algorithm>

#include "engine/assets/Shapes.h"

namespace game::art {

using engine::Colour;
using engine::Vec2;
using engine::Vec3;
using namespace engine::assets;

namespace {

struct Palette {
    Colour hull, trim, canopy, glow, flame, core;
};

const Palette kPalettes[kJetCount] = {
    {Rgb(216, 218, 230), Rgb(60, 96, 170), Rgb(40, 200, 255), Rgb(120, 200, 255), Rgb(70, 150, 255),
     Rgb(210, 240, 255)},
    {Rgb(235, 190, 60), Rgb(52, 52, 60), Rgb(255, 120, 40), Rgb(255, 200, 90), Rgb(255, 130, 30),
     Rgb(255, 240, 180)},
    {Rgb(200, 40, 60), Rgb(235, 235, 235), Rgb(60, 255, 200), Rgb(120, 255, 220), Rgb(40, 230, 190),
     Rgb(210, 255, 245)},
    {Rgb(90, 100, 92), Rgb(200, 150, 40), Rgb(170, 120, 255), Rgb(200, 160, 255), Rgb(160, 90, 255),
     Rgb(240, 220, 255)},
};

// The first entry is the enginePivot and the second the nozzles. In each row the pivot is the
// midpoint of the nozzles, so a moved nozzle needs its pivot checked as well.
const JetLayout kLayouts[kJetCount] = {
    {{0, 0, -2.6f}, {{0, 0, -2.6f}}, {{-0.3f, -0.1f, 2.0f}, {0.3f, -0.1f, 2.0f}}},
    {{0, 0, -2.6f}, {{-0.55f, 0, -2.6f}, {0.55f, 0, -2.6f}}, {{-1.0f, -0.15f, 0.3f}, {1.0f, -0.15f, 0.3f}}},
    {{0, 0, -2.8f}, {{-1.5f, 0, -2.8f}, {1.5f, 0, -2.8f}}, {{-1.5f, 0, 1.5f}, {1.5f, 0, 1.5f}}},
    {{0, 0, -3.0f},
     {{-0.6f, -0.35f, -3.0f}, {0.6f, -0.35f, -3.0f}, {-0.6f, 0.35f, -3.0f}, {0.6f, 0.35f, -3.0f}},
     {{-0.8f, -0.3f, 2.9f}, {0.8f, -0.3f, 2.9f}}},
};

// Brings a bad index to the nearest end: -1 gives the first jet, and a number past the end gives
// the last.
int Clamped(int index) { return std::clamp(index, 0, kJetCount - 1); }

// Round body along z, given as (z, half width, half height) stations; a zero station is a tip.
void AddFuselage(ModelBuilder& b, int sides, std::initializer_list<Vec3> stations, Vec2 offset = {0, 0}) {
    // Every ring gets the same number of corners, whatever its size. Callers list the stations
    // from tail to nose, with z rising.
    std::vector<Section> sections;
    for (const Vec3& s : stations) {
        auto ring = RegularPolygon(sides, s.y, s.z, 90);
        for (Vec2& p : ring) p += offset;
        sections.push_back({s.x, ring});
    }
    AddLoft(b, sections);
}

// Engine pod from its nozzle forwards, with a glowing disc in the nozzle.
void AddNacelle(ModelBuilder& b, const Palette& pal, const Vec3& nozzle, float radius, float length) {
    // This function leaves the Glow part selected, and AddCanopy leaves Canopy, so a caller adding
    // more hull or trim afterwards must choose its part again.
    b.UsePart("Trim", pal.trim);
    // Moving by half the length puts the pod's rear end on the nozzle plane: with the nozzle at z
    // = -2.6 and a length of 1.0, the pod runs from -2.6 to -1.6.
    b.Push(nozzle + Vec3{0, 0, length * 0.5f}, RotationFromUp(engine::vec3::forward));
    AddFrustum(b, radius * 0.85f, radius, length, 8);
    b.Pop();
    b.UseGlow("Glow", pal.glow);
    // The disc is 0.06 thick and centred 0.02 behind the nozzle, so it stands 0.05 out of the
    // pod's rear end instead of being hidden inside it.
    b.Push(nozzle + Vec3{0, 0, -0.02f}, RotationFromUp(engine::vec3::forward));
    AddCylinder(b, radius * 0.7f, 0.06f, 8);
    b.Pop();
}

void AddCanopy(ModelBuilder& b, const Palette& pal, const Vec3& centre, const Vec3& size) {
    b.UseGlow("Canopy", pal.canopy);
    // A sphere of radius 1 is scaled, so size holds half extents: 0.7 along z makes a canopy 1.4
    // long.
    b.Push(centre, engine::kIdentity, size);
    AddIcosphere(b, 1, 1);
    b.Pop();
}

// A plate on both sides of the centre line.
void AddMirroredPlate(ModelBuilder& b, const std::vector<Vec2>& planform, float thickness, float y) {
    for (float side : {-1.0f, 1.0f}) {
        // The planform is drawn for the +x side, and a scale of -1 mirrors it: a tip at x = 2.0
        // also appears at -2.0.
        b.Push({0, y, 0}, engine::kIdentity, {side, 1, 1});
        AddPlate(b, planform, thickness);
        b.Pop();
    }
}

// Upright fin: planform given as (height, z).
void AddFin(ModelBuilder& b, const Vec3& root, const std::vector<Vec2>& planform, float thickness) {
    // A plate lies flat, so a quarter turn about z stands it up and makes the first planform
    // coordinate the height above the root.
    b.Push(root, engine::AngleAxis(90, engine::vec3::forward));
    AddPlate(b, planform, thickness);
    b.Pop();
}

void BuildOrvel(ModelBuilder& b, const Palette& pal) {
    b.UsePart("Hull", pal.hull);
    AddFuselage(b, 6,
                {{-2.4f, 0.45f, 0.35f},
                 {-1.0f, 0.6f, 0.45f},
                 {1.0f, 0.45f, 0.35f},
                 {2.2f, 0.15f, 0.12f},
                 {2.6f, 0, 0}});
    b.UsePart("Trim", pal.trim);
    // The wing's inner edge at x = 0.4 is less than the hull's half width at the stations around
    // it (0.45 to 0.6), so the root is sunk in the body.
    AddMirroredPlate(b, {{0.4f, 0.6f}, {2.0f, -1.2f}, {2.0f, -1.8f}, {0.4f, -1.6f}}, 0.12f, -0.1f);
    AddFin(b, {0, 0.2f, 0}, {{0, -1.2f}, {1.0f, -2.2f}, {1.0f, -2.5f}, {0, -2.4f}}, 0.1f);
    AddCanopy(b, pal, {0, 0.32f, 0.6f}, {0.3f, 0.22f, 0.7f});
    AddNacelle(b, pal, kLayouts[0].nozzles[0], 0.38f, 1.0f);
}

void BuildDax(ModelBuilder& b, const Palette& pal) {
    b.UsePart("Hull", pal.hull);
    AddFuselage(b, 8, {{-2.3f, 0.5f, 0.35f}, {0.5f, 0.5f, 0.4f}, {2.0f, 0.22f, 0.18f}, {2.6f, 0, 0}});
    b.UsePart("Trim", pal.trim);
    b.Push({0, -0.15f, 0});
    // This outline already crosses the centre line and covers both wings, so it is not mirrored.
    AddPlate(b, {{0, 1.6f}, {2.2f, -2.1f}, {1.9f, -2.5f}, {-1.9f, -2.5f}, {-2.2f, -2.1f}}, 0.14f);
    b.Pop();
    for (float side : {-1.0f, 1.0f})
        AddFin(b, {side * 2.0f, -0.1f, 0}, {{0, -1.6f}, {0.6f, -2.3f}, {0.6f, -2.5f}, {0, -2.4f}}, 0.08f);
    AddCanopy(b, pal, {0, 0.3f, 0.4f}, {0.32f, 0.22f, 0.8f});
    for (const Vec3& n : kLayouts[1].nozzles) AddNacelle(b, pal, n, 0.3f, 1.4f);
}

void BuildSiltra(ModelBuilder& b, const Palette& pal) {
    b.UsePart("Hull", pal.hull);
    AddFuselage(b, 8, {{-0.8f, 0.55f, 0.45f}, {1.2f, 0.5f, 0.42f}, {2.3f, 0.22f, 0.2f}, {2.8f, 0, 0}});
    for (float side : {-1.0f, 1.0f})
        AddFuselage(b, 6, {{-2.6f, 0.25f, 0.25f}, {1.2f, 0.25f, 0.25f}, {1.7f, 0, 0}}, {side * 1.5f, 0});
    b.UsePart("Trim", pal.trim);
    AddPlate(b, {{-2.2f, 0.4f}, {2.2f, 0.4f}, {2.2f, -0.6f}, {-2.2f, -0.6f}}, 0.12f);
    b.Push({0, 0.7f, 0});
    // This plate joins the two fins, lying just under their tops at 0.75.
    AddPlate(b, {{-1.5f, -2.0f}, {1.5f, -2.0f}, {1.5f, -2.6f}, {-1.5f, -2.6f}}, 0.1f);
    b.Pop();
    for (float side : {-1.0f, 1.0f})
        AddFin(b, {side * 1.5f, 0, 0}, {{0, -1.6f}, {0.75f, -2.1f}, {0.75f, -2.6f}, {0, -2.6f}}, 0.1f);
    AddCanopy(b, pal, {0, 0.35f, 1.2f}, {0.34f, 0.25f, 0.75f});
    for (const Vec3& n : kLayouts[2].nozzles) AddNacelle(b, pal, n, 0.24f, 0.8f);
}

void BuildMorrow(ModelBuilder& b, const Palette& pal) {
    b.UsePart("Hull", pal.hull);
    // A rectangle with cut corners: for w = 1.2 and h = 0.8 the upper right cut runs from (1.2,
    // 0.48) to (0.84, 0.8). Each section lists its eight corners in the same order, so the loft
    // joins like with like.
    auto slab = [](float z, float w, float h) {
        return Section{z,
                       {{w, h * 0.6f},
                        {w * 0.7f, h},
                        {-w * 0.7f, h},
                        {-w, h * 0.6f},
                        {-w, -h * 0.6f},
                        {-w * 0.7f, -h},
                        {w * 0.7f, -h},
                        {w, -h * 0.6f}}};
    };
    AddLoft(
        b, {slab(-2.6f, 1.2f, 0.8f), slab(1.6f, 1.2f, 0.8f), slab(2.6f, 0.8f, 0.5f), slab(3.0f, 0.5f, 0.3f)});
    b.UsePart("Trim", pal.trim);
    for (float side : {-1.0f, 1.0f}) {
        AddBox(b, {0.6f, 0.6f, 3.6f}, {side * 1.55f, -0.2f, -0.3f});
        // These two struts bridge a gap: the hull ends at x = 1.2 and the side box begins at 1.25,
        // while a strut spans 0.95 to 1.45.
        AddBox(b, {0.5f, 0.15f, 0.5f}, {side * 1.2f, -0.2f, 0.6f});
        AddBox(b, {0.5f, 0.15f, 0.5f}, {side * 1.2f, -0.2f, -1.4f});
    }
    AddCanopy(b, pal, {0, 0.75f, 1.9f}, {0.6f, 0.25f, 0.5f});
    for (const Vec3& n : kLayouts[3].nozzles) AddNacelle(b, pal, n, 0.3f, 0.8f);
}

}  // namespace

Model BuildJet(int index) {
    index = Clamped(index);
    ModelBuilder b("Jet" + std::to_string(index));
    const Palette& pal = kPalettes[index];
    // Parts in a fixed order, so every jet's materials line up with its sub-meshes.
    b.UsePart("Hull", pal.hull);
    b.UsePart("Trim", pal.trim);
    b.UseGlow("Canopy", pal.canopy);
    b.UseGlow("Glow", pal.glow);
    switch (index) {
        case 0:
            BuildOrvel(b, pal);
            break;
        case 1:
            BuildDax(b, pal);
            break;
        case 2:
            BuildSiltra(b, pal);
            break;
        // The index is clamped already, so this case serves the last jet.
        default:
            BuildMorrow(b, pal);
            break;
    }
    return b.BuildModel();
}

// Makes one outer cone and one inner core for each nozzle, as a model apart from the jet.
Model BuildJetFlame(int index) {
    index = Clamped(index);
    const Palette& pal = kPalettes[index];
    const JetLayout& layout = kLayouts[index];
    ModelBuilder b("Jet" + std::to_string(index) + ".Flame");
    // Each radius is smaller than that of the jet's pods, for example 0.3 against 0.38 for the
    // first jet.
    const float radius = index == 0 ? 0.3f : index == 3 ? 0.24f : 0.22f;
    const float length = 1.6f;
    for (const Vec3& n : layout.nozzles) {
        // Positions are relative to enginePivot, so the flame model belongs at that point of the
        // jet. For the second jet the nozzle (-0.55, 0, -2.6) becomes (-0.55, 0, 0).
        Vec3 at = n - layout.enginePivot;
        // Tip towards -z, base on the nozzle plane.
        b.UseGlow("Flame", pal.flame);
        b.Push(at + Vec3{0, 0, -length * 0.5f}, RotationFromUp(engine::vec3::back));
        AddCone(b, radius, length, 8);
        b.Pop();
        b.UseGlow("Core", pal.core);
        // The core is 0.6 of the flame's length, so half of it is 0.3: both cones start on the
        // nozzle plane, and the core ends at 0.96 inside the 1.6 long flame.
        b.Push(at + Vec3{0, 0, -length * 0.3f}, RotationFromUp(engine::vec3::back));
        AddCone(b, radius * 0.55f, length * 0.6f, 6);
        b.Pop();
    }
    return b.BuildModel();
}

// Returns a copy, so a caller's changes do not reach the table the models are built from.
JetLayout GetJetLayout(int index) { return kLayouts[Clamped(index)]; }

}  // namespace game::art
