/*
 * Damages a unit box in one way at a time and checks that InspectMesh reports it. Each case pairs
 * a function that spoils the mesh with one that looks for the expected findings in the report, and
 * the loop at the end runs them on separate boxes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/MeshCheck.h"
#include "engine/assets/Shapes.h"

namespace engine::assets {
namespace {

MeshPtr UnitBox() {
    MeshBuilder b;
    AddBox(b, {1, 1, 1});
    return b.Build();
}

struct FaultCase {
    const char* name;
    std::function<void(Mesh&)> spoil;
    std::function<bool(const MeshReport&)> caught;
};

TEST(MeshCheck, CatchesEachKindOfFault) {
    const std::vector<FaultCase> cases = {
        {"flipped face",
         [](Mesh& m) {
             auto t = m.GetTriangles();
             // Swapping two corners reverses the winding while the stored normals stay, so both
             // checks must notice.
             std::swap(t[1], t[2]);
             m.SetTriangles(t);
         },
         [](const MeshReport& r) { return !r.closed() && !r.normalsFollowWinding; }},
        {"missing face",
         [](Mesh& m) {
             auto t = m.GetTriangles();
             t.resize(t.size() - 3);
             m.SetTriangles(t);
         },
         [](const MeshReport& r) { return !r.closed(); }},
        {"index out of range",
         [](Mesh& m) {
             auto t = m.GetTriangles();
             // The box has 36 vertices, so 999 points past the end.
             t[4] = 999;
             m.SetTriangles(t);
         },
         [](const MeshReport& r) { return !r.indicesInRange && !r.usable(); }},
        {"ragged index list",
         [](Mesh& m) {
             auto t = m.GetTriangles();
             // Leaves 35 indices, which is not a multiple of three.
             t.pop_back();
             m.SetTriangles(t);
         },
         [](const MeshReport& r) { return !r.trianglesWhole; }},
        {"long normal", [](Mesh& m) { m.normals[3] *= 2.0f; },
         [](const MeshReport& r) { return !r.normalsUnit; }},
        {"stale bounds", [](Mesh& m) { m.vertices[0].x += 5; },
         [](const MeshReport& r) { return !r.boundsMatch; }},
        {"all faces inward",
         [](Mesh& m) {
             auto t = m.GetTriangles();
             // The normals are negated along with the winding, so the mesh stays closed; the
             // negative volume and the 12 faces, two per side, give it away.
             for (std::size_t i = 0; i < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
             m.SetTriangles(t);
             for (auto& n : m.normals) n = -n;
         },
         [](const MeshReport& r) { return r.closed() && r.volume < 0 && r.facesFacingCentre == 12; }},
    };
    // The undamaged box must pass first, or a check that fails on any mesh would seem to catch the
    // faults.
    MeshReport good = InspectMesh(*UnitBox());
    ASSERT_TRUE(good.usable() && good.closed() && good.normalsFollowWinding);
    ASSERT_NEAR(good.volume, 1, 1e-5f);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        MeshPtr m = UnitBox();
        c.spoil(*m);
        EXPECT_TRUE(c.caught(InspectMesh(*m)));
    }
}

}  // namespace
}  // namespace engine::assets
