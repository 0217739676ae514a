#pragma once
// A track's glowing lane, drawn from its path: a soft strip down the middle and a faint line
// along each edge, so a lane reads as one from under the jet to where the fog takes it. Pure
// decoration on a child object "Lane Glow" (no collider, no tag, not the particle line); the
// look (material, widths, colours) comes from the Track template, so a planet can restyle it.
// Straight runs are merged into long quads: a lane costs a few vertices and one draw.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

class TrackGlow final : public engine::Component {
public:
    STARLANE_COMPONENT(TrackGlow);

    engine::Ref<engine::PathCreator> pathComponent;  // on the track object itself
    engine::MaterialPtr material;                    // additive; its texture's u runs across a strip
    float stripHalfWidth = 0.6f;                     // the middle strip
    float edgeOffset = 2;                            // edge lines from the middle (the road's half-width)
    float edgeHalfWidth = 0.12f;
    float lift = 0.02f;                      // above the road surface, against flicker
    engine::Colour stripColour{1, 1, 1, 1};  // times the material's colour
    engine::Colour edgeColour{1, 1, 1, 0.5f};

    engine::Ref<engine::Object> glow;

    // The lane's mesh from a path, in the path's local frame: three strips (middle, left edge,
    // right edge), u across each strip, v the distance along the path.
    static void BuildMesh(const engine::VertexPath& path, const TrackGlow& look, engine::Mesh& mesh);

    static void Describe(engine::ComponentType<TrackGlow>& t);

protected:
    void OnStarted() override;
};

}  // namespace game
