#pragma once
// Turns a track object's path into a playable track, once, before its first frame. Under the
// track object it builds:
//   "Road Mesh Holder"  invisible road (half-width 2, thickness 3), layer 8, tag "Track", with a
//                       box collider (straight) or a mesh collider (isCurved)
//   "Particle Mesh"     a hair-thin copy of the road that the particle line is born on
//   the particle line   a clone of particleLinePrefab, emitting length x 0.05 per second
//   "First Stopper", "Last Stopper"   clones of stopperPrefab at the path's two ends, unturned
//
// Placing a track (scene file): use the "Track" template and give its path, e.g.
//   {"template": "Track", "name": "Track 1", "position": [0, 0, 0],
//    "components": [{"type": "PathCreator", "controlPoints": [[0, 0, 0], [0, 0, 200]]}]}
// For a curve, also override {"type": "TrackPath", "isCurved": true}. The path's points lie on
// the road surface (the slab hangs 3 below); the template sets normalsAngle 90 so the path's
// normals, and with them the jet's up, point up. Neighbouring lanes are 20 apart in x.
// In code: an object with a PathCreator and a TrackPath whose pathComponent points at it, and
// particleLinePrefab "ParticleLine", stopperPrefab "Stopper". Call RegisterTrackComponents()
// before loading scenes.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/path/PathCreator.h"

namespace game {

class TrackPath final : public engine::Component {
public:
    STARLANE_COMPONENT(TrackPath);

    static constexpr std::string_view TRACK_TAG = "Track";
    static constexpr int ROAD_LAYER = 8;

    engine::Ref<engine::PathCreator> pathComponent;  // on the track object itself
    engine::TemplateRef particleLinePrefab;
    engine::TemplateRef stopperPrefab;
    bool isCurved = false;  // true: the road collider has the mesh's exact shape

    engine::Ref<engine::Object> trackMeshHolder;
    engine::Ref<engine::Object> particleTrackMeshHolder;
    engine::Ref<engine::Object> particleLine;

    static void Describe(engine::ComponentType<TrackPath>& t);

protected:
    void OnStarted() override;

private:
    void PlaceOnTrack(engine::Object& holder);
    void StartParticleLine();
    void PlaceStoppers();
};

}  // namespace game
