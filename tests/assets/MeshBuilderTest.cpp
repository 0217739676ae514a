/*
 * Builds small meshes from simple shapes and checks their sub-meshes, colours, normals, bounds and
 * volume. A builder carries a current colour, a current part and a stack of placements, which
 * apply to the shapes added after them, so the order of calls decides the result.
 */
#include <gtest/gtest.h>

#include "engine/assets/MeshCheck.h"
#include "engine/assets/Shapes.h"

namespace engine::assets {
namespace {

TEST(MeshBuilder, PartsBecomeSubMeshesWithTheirColours) {
    MeshBuilder b("Two parts");
    b.SetColour({1, 0, 0, 1});
    AddBox(b, {1, 1, 1});
    b.SetPart(2);
    b.SetColour({0, 1, 0, 1});
    AddCone(b, 1, 1, 5);
    MeshPtr m = b.Build();
    EXPECT_EQ(m->name, "Two parts");
    ASSERT_EQ(m->subMeshCount(), 3);
    EXPECT_EQ(m->GetTriangles(0).size(), 36u);
    // Part 1 was skipped but still takes a slot, so part numbers and sub-mesh indices agree.
    EXPECT_TRUE(m->GetTriangles(1).empty());
    EXPECT_EQ(m->GetTriangles(2).size(), 3u * 10);  // five sides and five base triangles
    ASSERT_EQ(m->colours.size(), m->vertices.size());
    for (std::uint32_t i : m->GetTriangles(0)) EXPECT_EQ(m->colours[i], (Colour{1, 0, 0, 1}));
    for (std::uint32_t i : m->GetTriangles(2)) EXPECT_EQ(m->colours[i], (Colour{0, 1, 0, 1}));
}

TEST(MeshBuilder, FacesAreFlatAndUnshared) {
    MeshBuilder b;
    AddIcosphere(b, 1, 1);
    MeshPtr m = b.Build();
    ASSERT_EQ(m->vertices.size(), m->GetTriangles().size());
    for (std::size_t i = 0; i < m->vertices.size(); i += 3) {
        EXPECT_EQ(m->normals[i], m->normals[i + 1]);
        EXPECT_EQ(m->normals[i], m->normals[i + 2]);
    }
}

TEST(MeshBuilder, PlacementsNestAndDegenerateFacesAreDropped) {
    MeshBuilder b;
    b.Push({10, 0, 0});
    // The inner placement works inside the outer one: the box doubles in size and centres on (10,
    // 5, 0), reaching x 11 and y 6.
    b.Push({0, 5, 0}, AngleAxis(90, vec3::forward), {2, 2, 2});
    AddBox(b, {1, 1, 1});
    b.Pop();
    b.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    b.Pop();
    b.Pop();  // one too many: harmless
    AddBox(b, {1, 1, 1});
    MeshPtr m = b.Build();
    EXPECT_EQ(m->vertices.size(), 72u);
    EXPECT_NEAR(m->bounds().max().x, 11, 1e-5f);
    EXPECT_NEAR(m->bounds().max().y, 6, 1e-5f);
    // The last box sits unplaced at the origin, which shows that the pops emptied the stack.
    EXPECT_NEAR(m->bounds().min().x, -0.5f, 1e-5f);
    MeshReport r = InspectMesh(*m);
    EXPECT_TRUE(r.closed());
    EXPECT_NEAR(r.volume, 8 + 1, 1e-4f);
}

TEST(MeshBuilder, AppendKeepsPartsColoursAndOrientation) {
    MeshBuilder piece;
    piece.SetColour({0, 0, 1, 1});
    AddCylinder(piece, 0.5f, 1, 8);
    piece.SetPart(1);
    AddBox(piece, {0.2f, 0.2f, 0.2f}, {0, 1, 0});
    MeshPtr part = piece.Build();

    MeshBuilder whole;
    whole.SetPart(1);
    for (float side : {-1.0f, 1.0f}) {
        // A side of -1 mirrors the piece, which reverses its winding unless Append turns the faces
        // back; the two volumes would then cancel instead of adding up.
        whole.Push({side * 2, 0, 0}, kIdentity, {side, 1, 1});
        whole.Append(*part);
        whole.Pop();
    }
    MeshPtr m = whole.Build();
    ASSERT_EQ(m->subMeshCount(), 3);
    // The piece's parts count from the current part 1, so its 0 and 1 land in 1 and 2.
    EXPECT_EQ(m->GetTriangles(1).size(), 2 * part->GetTriangles(0).size());
    EXPECT_EQ(m->GetTriangles(2).size(), 2 * part->GetTriangles(1).size());
    EXPECT_EQ(m->colours[m->GetTriangles(1)[0]], (Colour{0, 0, 1, 1}));
    MeshReport r = InspectMesh(*m);
    EXPECT_TRUE(r.closed());
    EXPECT_NEAR(r.volume, 2 * InspectMesh(*part).volume, 1e-4f);
}

}  // namespace
}  // namespace engine::assets
