#include "game/presentation/art/HazardModels.h"

#include <cmath>

#include "engine/assets/Shapes.h"

namespace game::art {

using engine::Vec2;
using engine::Vec3;
using namespace engine::assets;

namespace {

// With `hidden`, also the faces that lie inside another part or on the ground (the body's ends,
// top and bottom, the posts' feet, the bar's underside and ends) and the stripes' sides and lower
// ends, a tenth of a unit proud of the body.
Model ObstacleModel(bool hidden) {
    using namespace engine::assets;
    ModelBuilder b("Obstacle");
    b.UsePart("Body", Rgb(70, 74, 86));
    AddBox(b, {3.4f, 2.6f, 1.0f}, {0, 1.3f, 0}, hidden ? kBoxAll : kBoxForward | kBoxBack);
    AddBox(b, {0.3f, 3.0f, 1.2f}, {-1.85f, 1.5f, 0}, hidden ? kBoxAll : kBoxAll & ~kBoxDown);
    AddBox(b, {0.3f, 3.0f, 1.2f}, {1.85f, 1.5f, 0}, hidden ? kBoxAll : kBoxAll & ~kBoxDown);
    AddBox(b, {3.4f, 0.2f, 1.1f}, {0, 2.7f, 0}, hidden ? kBoxAll : kBoxUp | kBoxForward | kBoxBack);
    // Slanted hazard stripes on the side that faces the oncoming jet.
    b.UsePart(Part{"Stripes", Rgb(255, 190, 20), engine::ShaderKind::Lit, Rgb(120, 80, 0)});
    for (int i = 0; i < 5; ++i) {
        float x = -1.36f + 0.68f * static_cast<float>(i);
        b.Push({x, 1.3f, -0.55f}, engine::AngleAxis(35, engine::vec3::forward));
        AddBox(b, {0.26f, 2.0f, 0.1f}, engine::vec3::zero, hidden ? kBoxAll : kBoxBack | kBoxUp);
        b.Pop();
    }
    return b.BuildModel();
}

}  // namespace

Model BuildObstacle() {
    Model m = ObstacleModel(true);
    m.mesh->details = {{ObstacleModel(false).mesh, 20}};
    return m;
}

namespace {

// Upright sides from y0 to y1 round the y axis, with a flat top of sides - 2 triangles when asked.
void AddPrism(ModelBuilder& b, int sides, float radius, float y0, float y1, bool top) {
    AddLathe(b, {{radius, y0}, {radius, y1}}, sides);
    if (!top) return;
    auto rim = [&](int j) {
        float a = 2 * engine::kPi * static_cast<float>(j) / static_cast<float>(sides);
        return Vec3{radius * std::cos(a), y1, radius * std::sin(a)};
    };
    for (int k = 1; k + 1 < sides; ++k) b.AddTriangle(rim(0), rim(k + 1), rim(k));
}

// `beamSides` round each beam; with `hidden`, the beams' ends (seen only from beside the grid) and
// the faces inside another part or on the ground: the posts' ends in the rails, the bottom rail's
// underside and the emitters' outer ends in the posts. `tiny` leaves out the emitters' tops and
// bottoms too, a fifth of a unit seen edge on from the track.
Model LaserGridModel(int beamSides, bool hidden, bool tiny = false) {
    ModelBuilder b("LaserGrid");
    b.UsePart("Frame", Rgb(50, 54, 64));
    const unsigned post = hidden ? kBoxAll : kBoxAll & ~(kBoxUp | kBoxDown);
    AddBox(b, {0.4f, 3.2f, 0.4f}, {-2.0f, 1.6f, 0}, post);
    AddBox(b, {0.4f, 3.2f, 0.4f}, {2.0f, 1.6f, 0}, post);
    AddBox(b, {4.4f, 0.3f, 0.5f}, {0, 0.15f, 0}, hidden ? kBoxAll : kBoxAll & ~kBoxDown);
    AddBox(b, {4.4f, 0.3f, 0.5f}, {0, 3.05f, 0});
    const engine::Colour emitter = Rgb(255, 80, 80), beam = Rgb(255, 30, 40);
    // Fewer-sided beams as wide on average as the four-sided ones.
    const float beamRadius = 0.05f * SameWidthScale(4, beamSides);
    for (int i = 0; i < 4; ++i) {
        float y = 0.7f + 0.6f * static_cast<float>(i);
        b.UseGlow("Emitters", emitter);
        for (float side : {-1.0f, 1.0f})
            AddBox(b, {0.12f, 0.2f, 0.2f}, {side * 1.76f, y, 0},
                   hidden ? kBoxAll
                          : kBoxAll & ~(side > 0 ? kBoxRight : kBoxLeft) & ~(tiny ? kBoxUp | kBoxDown : 0u));
        b.UseGlow("Beams", beam);
        b.Push({0, y, 0}, RotationFromUp(engine::vec3::right));
        if (hidden)
            AddCylinder(b, 0.05f, 3.4f, beamSides);
        else
            AddLathe(b, {{beamRadius, -1.7f}, {beamRadius, 1.7f}}, beamSides);
        b.Pop();
    }
    return b.BuildModel();
}

}  // namespace

Model BuildLaserGrid() {
    Model m = LaserGridModel(6, true);
    // Far off a beam is under a pixel thick: four sides and no ends draw the same red line.
    m.mesh->details = {{LaserGridModel(4, false).mesh, 28}, {LaserGridModel(3, false, true).mesh, 8}};
    return m;
}

namespace {

// With `hidden`, also the spikes' feet and the lights' sides and inner ends, all inside the shell
// but for a thirtieth of a unit of the lights' sides.
Model MineModel(int spikeSides, int lightSides, bool hidden) {
    ModelBuilder b("Mine");
    b.UsePart("Shell", Rgb(60, 60, 66));
    AddIcosphere(b, 0.8f, 1);
    // Spikes on the twelve corners of an icosahedron: evenly spread, none on the same line.
    const float t = (1 + std::sqrt(5.0f)) * 0.5f;
    const Vec3 corners[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                              {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    b.UsePart("Spikes", Rgb(170, 170, 180));
    for (const Vec3& c : corners) {
        Vec3 d = engine::Normalized(c);
        b.Push(d * 0.95f, RotationFromUp(d));
        if (hidden)
            AddCone(b, 0.18f, 0.5f, spikeSides);
        else
            AddLathe(b, {{0.18f * SameWidthScale(5, spikeSides), -0.25f}, {0, 0.25f}}, spikeSides);
        b.Pop();
    }
    b.UseGlow("Lights", Rgb(255, 40, 30));
    for (const Vec3& d :
         {engine::vec3::right, engine::vec3::left, engine::vec3::forward, engine::vec3::back}) {
        b.Push(d * 0.78f, RotationFromUp(d));
        if (hidden)
            AddCylinder(b, 0.12f, 0.1f, lightSides);
        else
            AddPrism(b, lightSides, 0.12f, 0.05f, 0.05f, true);
        b.Pop();
    }
    return b.BuildModel();
}

}  // namespace

Model BuildMine() {
    Model m = MineModel(5, 6, true);
    // A mine a few pixels across shows its spikes and lights, not their facets or feet.
    m.mesh->details = {{MineModel(3, 6, false).mesh, 12}};
    return m;
}

namespace {

// With `hidden`, also the faces no camera above the track sees: the post's foot inside the base and
// the bands' ends, which stand a fiftieth of a unit proud of the post.
Model StopperModel(int sides, bool hidden) {
    ModelBuilder b("Stopper");
    b.UsePart("Post", Rgb(230, 230, 225));
    std::vector<Vec2> post = {{0.38f, 0.15f}, {0.38f, 2.1f}, {0.3f, 2.35f}, {0.12f, 2.4f}, {0, 2.4f}};
    if (hidden) post.insert(post.begin(), {0, 0.15f});
    AddLathe(b, post, sides);
    b.UsePart(Part{"Bands", Rgb(230, 30, 20), engine::ShaderKind::Lit, Rgb(110, 10, 5)});
    for (float y : {0.6f, 1.25f, 1.9f}) {
        if (hidden) {
            b.Push({0, y, 0});
            AddCylinder(b, 0.4f, 0.3f, sides);
            b.Pop();
        } else {
            AddLathe(b, {{0.4f, y - 0.15f}, {0.4f, y + 0.15f}}, sides);
        }
    }
    b.UsePart("Base", Rgb(60, 60, 64));
    b.Push({0, 0.075f, 0});
    AddCylinder(b, 0.45f, 0.15f, sides);
    b.Pop();
    return b.BuildModel();
}

// A bollard a few pixels across: three-sided, the post's rounded top a flat one at its mean
// height, and the post cut between the bands instead of running on inside them: so far off, the
// depth buffer cannot tell a band from the post a fiftieth of a unit behind it.
Model TinyStopperModel() {
    // As wide as the four-sided stand-in it follows.
    constexpr int kSides = 3;
    const float wide = SameWidthScale(4, kSides);
    ModelBuilder b("Stopper");
    // Turned so that its box, like the round one's, is about as deep as it is wide.
    b.Push(engine::vec3::zero, engine::AngleAxis(15, engine::vec3::up));
    const float bands[] = {0.6f, 1.25f, 1.9f}, half = 0.15f;
    float y = 0.15f;
    for (float band : bands) {
        b.UsePart("Post", Rgb(230, 230, 225));
        AddPrism(b, kSides, 0.38f * wide, y, band - half, false);
        b.UsePart(Part{"Bands", Rgb(230, 30, 20), engine::ShaderKind::Lit, Rgb(110, 10, 5)});
        AddPrism(b, kSides, 0.4f * wide, band - half, band + half, false);
        y = band + half;
    }
    b.UsePart("Post", Rgb(230, 230, 225));
    AddPrism(b, kSides, 0.38f * wide, y, 2.35f, true);
    b.UsePart("Base", Rgb(60, 60, 64));
    AddPrism(b, kSides, 0.45f * wide, 0, 0.15f, true);
    b.Pop();
    return b.BuildModel();
}

}  // namespace

Model BuildStopper() {
    Model m = StopperModel(10, true);
    // Most of a course's bollards are a few pixels across, where fewer facets look the same.
    m.mesh->details = {
        {StopperModel(6, false).mesh, 28}, {StopperModel(4, false).mesh, 10}, {TinyStopperModel().mesh, 5}};
    return m;
}

}  // namespace game::art
