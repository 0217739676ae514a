#pragma once
// Sanity report on a mesh, for tests and content tools: are the indices and normals usable, is
// the surface closed and wound one way, and do the stored bounds hold the vertices.

#include "engine/render/Mesh.h"

namespace engine::assets {

struct MeshReport {
    int triangles = 0;
    bool indicesInRange = true;
    bool trianglesWhole = true;        // every sub-mesh's index count is a multiple of 3
    bool normalsUnit = true;           // one per vertex, each of length 1
    bool normalsFollowWinding = true;  // flat normals agree with cross(b - a, c - a)
    bool boundsMatch = true;           // stored bounds are the vertices' box
    // Edges (corners welded by position) not matched by one running the other way: zero for a
    // closed surface wound consistently.
    int unmatchedEdges = 0;
    // Faces whose normal points towards the bounds' centre; zero for a convex shape.
    int facesFacingCentre = 0;
    // Enclosed volume, positive when the faces point outwards (meaningful when closed).
    float volume = 0;

    bool usable() const { return indicesInRange && trianglesWhole && normalsUnit && boundsMatch; }
    bool closed() const { return unmatchedEdges == 0; }
};

// weld: corners closer than this count as one point.
MeshReport InspectMesh(const Mesh& mesh, float weld = 1e-4f);

}  // namespace engine::assets
