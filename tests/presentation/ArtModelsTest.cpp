#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/assets/MeshCheck.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/art/JetModels.h"
#include "game/presentation/art/Model.h"
#include "game/presentation/art/PlanetModels.h"

namespace game::art {
namespace {

using engine::Vec3;

// The box round one sub-mesh, found by walking its triangle indices into the shared vertex array.
// It starts at the part's own first vertex, because starting at the origin would stretch the box
// of a part that lies away from it. A part without triangles gives a box of no size at the origin.
engine::Bounds PartBounds(const engine::Mesh& mesh, int part) {
    const auto& tris = mesh.GetTriangles(part);
    engine::Bounds b{tris.empty() ? Vec3{} : mesh.vertices[tris[0]], {0, 0, 0}};
    for (std::uint32_t k : tris) b.Encapsulate(mesh.vertices[k]);
    return b;
}

TEST(ArtModels, EveryModelIsSoundAndClosedWithOneMaterialPerPart) {
    // Collects the name of every model built. A repeated name fails at the insert, and the whole
    // set is compared with the listed names at the end.
    std::set<std::string> names;
    for (const Model& m : BuildAllModels()) {
        ASSERT_TRUE(m.mesh);
        SCOPED_TRACE(m.mesh->name);
        EXPECT_TRUE(names.insert(m.mesh->name).second) << "name used twice";
        engine::assets::MeshReport r = engine::assets::InspectMesh(*m.mesh);
        EXPECT_TRUE(r.usable());
        EXPECT_TRUE(r.normalsFollowWinding);
        // Models are unions of closed pieces, so every edge still has its partner.
        EXPECT_TRUE(r.closed()) << r.unmatchedEdges << " unmatched edges";
        EXPECT_GT(r.volume, 0);
        // Asserted rather than expected, since the loop below uses the sub-mesh number as an index
        // into parts.
        ASSERT_EQ(static_cast<int>(m.parts.size()), m.mesh->subMeshCount());
        for (int s = 0; s < m.mesh->subMeshCount(); ++s)
            EXPECT_FALSE(m.mesh->GetTriangles(s).empty())
                << "part " << m.parts[static_cast<std::size_t>(s)].name;
        EXPECT_EQ(m.mesh->colours.size(), m.mesh->vertices.size());
    }
    // The comparison works both ways: a model built but not listed fails, and so does a name
    // listed with no model behind it. A new model therefore needs its name in one of these lists.
    std::set<std::string> listed;
    for (auto list :
         {std::vector<std::string_view>(kJetMeshes.begin(), kJetMeshes.end()),
          std::vector<std::string_view>(kJetFlameMeshes.begin(), kJetFlameMeshes.end()),
          std::vector<std::string_view>(kPlanetMeshes.begin(), kPlanetMeshes.end()),
          std::vector<std::string_view>(kPassengerShipMeshes.begin(), kPassengerShipMeshes.end()),
          std::vector<std::string_view>{kObstacle, kLaserGrid, kMine, kStopper, kFuelCell, kBoostCapsule,
                                        kFinishGate, kFireball, kSmokePuff, kDebris, kVeiledPlanet}})
        for (std::string_view n : list) listed.insert(std::string(n));
    EXPECT_EQ(names, listed);
}

// A model's far stand-ins take its materials: the same parts, each with faces, painted, within
// the model's bounds and filling them, with fewer triangles the farther they stand in.
TEST(ArtModels, StandInsHaveTheModelsPartsAndShapeWithFewerTriangles) {
    int withStandIns = 0;
    for (const Model& m : BuildAllModels()) {
        SCOPED_TRACE(m.mesh->name);
        std::vector<engine::Mesh::Detail> details = m.mesh->details;
        std::sort(details.begin(), details.end(),
                  [](const auto& a, const auto& b) { return a.belowPixels > b.belowPixels; });
        std::size_t triangles = m.mesh->AllTriangles().size();
        for (const engine::Mesh::Detail& d : details) {
            ASSERT_TRUE(d.mesh);
            EXPECT_GT(d.belowPixels, 0);
            ASSERT_EQ(d.mesh->subMeshCount(), m.mesh->subMeshCount());
            for (int s = 0; s < m.mesh->subMeshCount(); ++s) {
                EXPECT_FALSE(d.mesh->GetTriangles(s).empty()) << "part " << s;
                EXPECT_LT(glm::distance(PartBounds(*d.mesh, s).size, PartBounds(*m.mesh, s).size), 0.1f)
                    << "part " << s;
            }
            EXPECT_EQ(d.mesh->colours.size(), d.mesh->vertices.size());
            EXPECT_LT(d.mesh->AllTriangles().size(), triangles);
            triangles = d.mesh->AllTriangles().size();
        }
        withStandIns += details.empty() ? 0 : 1;
    }
    EXPECT_GE(withStandIns, 2);  // the bollard and the boost capsule
}

// A stand-in with fewer facets, widened by SameWidthScale, is as wide as the shape it stands in
// for, averaged over the directions it is seen from.
TEST(ArtModels, FewerFacetsWidenedAsTheyStandInAreAsWideOnAverage) {
    auto meanWidth = [](int sides, float radius) {
        constexpr int kDirections = 3600;
        double sum = 0;
        for (int d = 0; d < kDirections; ++d) {
            const double view = 2 * engine::kPi * d / kDirections;
            double lo = 1e9, hi = -1e9;
            for (int k = 0; k < sides; ++k) {
                const double a = 2 * engine::kPi * k / sides;
                const double across = radius * std::cos(a - view);
                lo = std::min(lo, across);
                hi = std::max(hi, across);
            }
            sum += hi - lo;
        }
        return sum / kDirections;
    };
    for (auto [sides, fewer] : {std::pair{4, 3}, {6, 4}, {5, 3}, {10, 4}, {6, 6}}) {
        SCOPED_TRACE(std::to_string(sides) + " by " + std::to_string(fewer));
        const float scale = SameWidthScale(sides, fewer);
        EXPECT_GE(scale, 1.0f);
        EXPECT_NEAR(meanWidth(fewer, scale), meanWidth(sides, 1), 1e-3);
    }
}

TEST(ArtModels, JetsAreDistinctAndJetSized) {
    // As many different vertex counts as there are jets means that no two jets share a mesh of the
    // same size.
    std::set<std::size_t> vertexCounts;
    std::vector<engine::Bounds> bounds;
    for (int i = 0; i < kJetCount; ++i) {
        SCOPED_TRACE(i);
        Model jet = BuildJet(i);
        // A reference into this jet's mesh, valid only while jet lives; the list of bounds keeps
        // copies for later jets.
        const engine::Bounds& b = jet.mesh->bounds();
        EXPECT_GE(b.size.z, 4.0f);
        EXPECT_LE(b.size.z, 6.2f);
        EXPECT_GE(b.size.x, 2.0f);
        EXPECT_LE(b.size.x, 6.0f);
        EXPECT_LT(b.size.y, b.size.x);  // flat, not tall
        std::vector<std::string> parts;
        for (const Part& p : jet.parts) parts.push_back(p.name);
        // The order is checked as well as the names, because the canopy check below takes part 0
        // as the hull and part 2 as the canopy.
        EXPECT_EQ(parts, (std::vector<std::string>{"Hull", "Trim", "Canopy", "Glow"}));
        vertexCounts.insert(jet.mesh->vertices.size());
        // Comparing with the earlier jets only still covers each pair once. Sizes must differ by
        // more than 0.2, measured across all three axes together.
        for (const engine::Bounds& other : bounds) EXPECT_GT(glm::distance(other.size, b.size), 0.2f);
        bounds.push_back(b);

        // The canopy sits on top of the hull, ahead of the middle: the nose is +z.
        engine::Bounds hull = PartBounds(*jet.mesh, 0), canopy = PartBounds(*jet.mesh, 2);
        EXPECT_GT(canopy.center.z, b.center.z);
        EXPECT_GT(canopy.center.y, hull.center.y);

        // The layout is separate from the mesh, so these checks tie the two together: headlights
        // inside the jet's box, nozzles within 0.1 of its rearmost point.
        JetLayout layout = GetJetLayout(i);
        EXPECT_FALSE(layout.nozzles.empty());
        EXPECT_EQ(layout.headlights.size(), 2u);
        for (const Vec3& h : layout.headlights) {
            EXPECT_GT(h.z, 0) << "headlights at the front";
            EXPECT_TRUE(b.Contains(h));
        }
        for (const Vec3& n : layout.nozzles) EXPECT_NEAR(n.z, b.min().z, 0.1f) << "nozzles at the tail";
    }
    EXPECT_EQ(vertexCounts.size(), static_cast<std::size_t>(kJetCount));
}

TEST(ArtModels, FlamesStartAtTheNozzlesAndReachBackwards) {
    for (int i = 0; i < kJetCount; ++i) {
        SCOPED_TRACE(i);
        // A flame is modelled about the engines' origin: it begins at z = 0 and reaches more than
        // one unit towards -z.
        Model flame = BuildJetFlame(i);
        JetLayout layout = GetJetLayout(i);
        const engine::Bounds& b = flame.mesh->bounds();
        EXPECT_NEAR(b.max().z, 0, 1e-4f);
        EXPECT_LT(b.min().z, -1.0f);
        // Each nozzle, seen from the engines' origin, has flame right behind it.
        for (const Vec3& n : layout.nozzles) {
            // Nozzles are given in the jet's space, so taking away the engine pivot moves them
            // into the flame's. Only x and y are compared below, so a flame vertex at any depth
            // counts.
            Vec3 at = n - layout.enginePivot + Vec3{0, 0, -0.2f};
            bool near = false;
            for (const Vec3& v : flame.mesh->vertices)
                near = near || glm::distance(Vec3{v.x, v.y, 0}, Vec3{at.x, at.y, 0}) < 0.35f;
            EXPECT_TRUE(near);
        }
        for (const Part& p : flame.parts) EXPECT_EQ(p.shader, engine::ShaderKind::AdditiveGlow);
    }
}

TEST(ArtModels, PlanetsHaveTheirOwnBandedPalettes) {
    // One set of rough colours for each planet so far. Planets may share single colours, but no
    // two sets may be equal.
    std::vector<std::set<std::tuple<int, int, int>>> palettes;
    for (int i = 0; i < kPlanetCount; ++i) {
        SCOPED_TRACE(i);
        Model planet = BuildPlanet(i);
        EXPECT_NEAR(planet.mesh->bounds().size.y, 2, 0.2f);
        std::set<std::tuple<int, int, int>> colours;
        // Surface only, coarsely: the per-face shade should not count as a new colour.
        for (std::uint32_t k : planet.mesh->GetTriangles(0)) {
            const engine::Colour& c = planet.mesh->colours[k];
            // Each channel is cut to a step of a quarter: 0.30 and 0.45 both become 1, while 0.50
            // becomes 2.
            colours.insert({static_cast<int>(c.r * 4), static_cast<int>(c.g * 4), static_cast<int>(c.b * 4)});
        }
        EXPECT_GE(colours.size(), 3u) << "bands";
        for (const auto& other : palettes) EXPECT_NE(colours, other);
        palettes.push_back(colours);
    }
}

// The surface is mapped for a texture that runs round the planet: no face spans the seam (it
// would smear the whole texture across itself), and v stays within the picture.
TEST(ArtModels, PlanetSurfacesAreMappedRoundTheirBandAxis) {
    for (int i = 0; i < kPlanetCount; ++i) {
        SCOPED_TRACE(i);
        Model planet = BuildPlanet(i);
        const engine::Mesh& m = *planet.mesh;
        const auto& surface = m.GetTriangles(0);
        // One texture coordinate for each vertex, asserted because the loop below uses vertex
        // indices to read them.
        ASSERT_EQ(m.uv.size(), m.vertices.size());
        float widest = 0;
        for (std::size_t t = 0; t + 2 < surface.size(); t += 3) {
            // Start values beyond any real u, so the first corner replaces both.
            float lo = 1e9f, hi = -1e9f;
            for (int k = 0; k < 3; ++k) {
                const engine::Vec2& uv = m.uv[surface[t + k]];
                ASSERT_GE(uv.y, 0);
                ASSERT_LE(uv.y, 1);
                lo = std::min(lo, uv.x), hi = std::max(hi, uv.x);
            }
            // Faces at a pole fan out in u; elsewhere a face is a narrow wedge.
            float poleward = std::abs(m.uv[surface[t]].y - 0.5f);
            // Only faces whose first corner has v between 0.1 and 0.9 count towards the widest.
            if (poleward < 0.4f) widest = std::max(widest, hi - lo);
        }
        // A face across the seam, with corners at u = 0.98 and 0.02 for instance, would span 0.96
        // and fail.
        EXPECT_LT(widest, 0.25f);
    }
}

// The selector's seventh planet is not charted yet: darker than every charted one, under a glow.
TEST(ArtModels, TheUnchartedPlanetIsDarkUnderAGlowingVeil) {
    // The mean of r + g + b over the corners of the surface triangles, so a vertex used by several
    // triangles counts once for each. Only part 0 is read, which keeps the veil's own colours out
    // of the result.
    auto brightness = [](const Model& m) {
        float sum = 0;
        const auto& surface = m.mesh->GetTriangles(0);
        for (std::uint32_t k : surface)
            sum += m.mesh->colours[k].r + m.mesh->colours[k].g + m.mesh->colours[k].b;
        return sum / static_cast<float>(surface.size());
    };
    Model veiled = BuildVeiledPlanet();
    ASSERT_EQ(veiled.parts.size(), 2u);
    EXPECT_EQ(veiled.parts[1].name, "Veil");
    EXPECT_EQ(veiled.parts[1].shader, engine::ShaderKind::AdditiveGlow);
    EXPECT_NEAR(veiled.mesh->bounds().size.y, 2, 0.3f);
    // The veiled planet must be less than half as bright as each charted planet, not just darker
    // than their average.
    for (int i = 0; i < kPlanetCount; ++i)
        EXPECT_LT(brightness(veiled), 0.5f * brightness(BuildPlanet(i))) << i;
}

}  // namespace
}  // namespace game::art
