#include "game/track/TrackPath.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/RoadCollider.h"
#include "game/track/TrackMeshCreator.h"

namespace game {

namespace {

// Both meshes come from the same path, ring for ring: one set of indices serves them both.
void ShareTriangles(engine::Mesh& thin, const engine::Mesh& road) {
    if (thin.subMeshCount() != road.subMeshCount()) return;
    for (int i = 0; i < road.subMeshCount(); ++i)
        if (thin.GetTriangles(i) != road.GetTriangles(i)) return;
    thin.ShareTriangles(road);
}

bool SameShape(const engine::Mesh& a, const engine::Mesh& b) {
    if (a.vertices != b.vertices || a.subMeshCount() != b.subMeshCount()) return false;
    for (int i = 0; i < a.subMeshCount(); ++i)
        if (&a.GetTriangles(i) != &b.GetTriangles(i) && a.GetTriangles(i) != b.GetTriangles(i)) return false;
    return true;
}

// A course repeats its track lengths, and tracks laid out alike have the same shapes in their
// own frames: one mesh serves them all while any of them lives. Only the never-drawn shapes
// built here are shared, and nothing changes them once built.
engine::MeshPtr Shared(engine::MeshPtr mesh) {
    static std::vector<std::weak_ptr<engine::Mesh>> live;
    std::erase_if(live, [](const std::weak_ptr<engine::Mesh>& w) { return w.expired(); });
    for (const std::weak_ptr<engine::Mesh>& w : live)
        if (engine::MeshPtr m = w.lock(); SameShape(*m, *mesh)) return m;
    live.push_back(mesh);
    return mesh;
}

void UseShared(TrackMeshCreator& creator) {
    creator.mesh = Shared(creator.mesh);
    creator.meshFilter->SetSharedMesh(creator.mesh);
}

}  // namespace

void TrackPath::Describe(engine::ComponentType<TrackPath>& t) {
    t.field("pathComponent", &TrackPath::pathComponent)
        .field("particleLinePrefab", &TrackPath::particleLinePrefab)
        .field("stopperPrefab", &TrackPath::stopperPrefab)
        .field("isCurved", &TrackPath::isCurved);
}

void TrackPath::OnStarted() {
    NeedReferences({{particleLinePrefab, "particleLinePrefab"}, {stopperPrefab, "stopperPrefab"}});
    TrackMeshCreator road(pathComponent.get());
    road.roadWidth = 2;
    road.thickness = 3;
    road.shapeOnly = true;  // never drawn: the collider's shape
    engine::Object* holder = road.CreateTrack();
    if (!holder) {
        engine::Log::Error("Error in creating track mesh");
        return;
    }
    UseShared(road);
    trackMeshHolder = holder;
    holder->SetLayer(ROAD_LAYER);
    PlaceOnTrack(*holder);
    AddRoadCollider(*holder, road.mesh.get(), isCurved);
    holder->SetTag(std::string(TRACK_TAG));
    road.meshRenderer->SetEnabled(false);  // the jet touches the road; the player never sees it

    TrackMeshCreator thin(pathComponent.get());
    thin.roadWidth = 0.01f;
    thin.thickness = 0.1f;
    thin.shapeOnly = true;  // never drawn: where the particles are born
    engine::Object* particleHolder = thin.CreateTrack();
    ShareTriangles(*thin.mesh, *road.mesh);
    UseShared(thin);
    particleTrackMeshHolder = particleHolder;
    particleHolder->SetName("Particle Mesh");
    thin.meshRenderer->SetEnabled(false);
    PlaceOnTrack(*particleHolder);

    StartParticleLine();
    PlaceStoppers();
}

// The meshes are in the path's local frame: give them the track object's placement.
void TrackPath::PlaceOnTrack(engine::Object& holder) {
    engine::Object& track = object();
    holder.SetPosition(track.position());
    holder.SetLocalScale(track.localScale());
    holder.SetRotation(track.rotation());
    holder.SetParent(&track, true);
}

void TrackPath::StartParticleLine() {
    engine::Object& track = object();
    engine::Object* line =
        world().Instantiate(particleLinePrefab, track.position(), engine::kIdentity, &track);
    particleLine = line;
    auto* emitter = line->GetComponentInChildren<engine::ParticleSystem>(true);
    if (!emitter)
        throw engine::AuthoringError("particle line template '" + particleLinePrefab.name +
                                     "' has no particle system");

    // Length in world units, as the line is seen.
    engine::PathCreator& pc = *pathComponent;
    float length = 0;
    for (int i = 1; i < pc.NumPoints(); ++i) length += engine::Distance(pc.GetPoint(i - 1), pc.GetPoint(i));

    emitter->SetEmissionRate(length * 0.05f);
    emitter->shape = engine::ParticleShape::MeshRenderer;
    emitter->SetShapeMeshRenderer(particleTrackMeshHolder->GetComponent<engine::MeshRenderer>());
    emitter->Play();
}

void TrackPath::PlaceStoppers() {
    engine::Object& track = object();
    engine::PathCreator& pc = *pathComponent;
    engine::Object* first = world().Instantiate(stopperPrefab, pc.GetPoint(0), engine::kIdentity, &track);
    first->SetName("First Stopper");
    engine::Object* last =
        world().Instantiate(stopperPrefab, pc.GetPoint(pc.NumPoints() - 1), engine::kIdentity, &track);
    last->SetName("Last Stopper");
}

}  // namespace game
