#pragma once
// What the autopilot knows of a planet scene: the tracks it can fly on and the triggers it can
// meet (hazards, pickups, the finish), as boxes in world space, with a grid to find the ones
// near a point. Read from the scene as a player would see it; nothing in it is changed.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "tools/autopilot/OrientedBox.h"

namespace engine {
class World;
}

namespace tools {

enum class ThingKind : std::uint8_t { Obstacle, Laser, Stopper, Mine, Finish, FuelCell, BoostCapsule };

const char* ThingKindName(ThingKind kind);
bool IsHazard(ThingKind kind);
bool IsPickup(ThingKind kind);

struct Thing {
    ThingKind kind;
    OrientedBox box;
    engine::Ref<engine::Object> object;
    bool present() const;  // still in the scene: pickups and mines go when touched
};

struct Track {
    engine::Ref<engine::PathCreator> path;
    std::vector<OrientedBox> pieces;   // the road's collider: one box, or slabs along a curve
    std::vector<engine::Vec3> points;  // the vertex path in world space
    std::vector<float> lengths;        // cumulative, as the jet measures along it
    std::string name;
};

class SceneSurvey {
public:
    // Reads every track and trigger of the world's scene as it is now.
    void Read(engine::World& world);

    const std::vector<Track>& tracks() const { return tracks_; }
    const std::vector<Thing>& things() const { return things_; }
    const std::vector<int>& pickups() const { return pickups_; }  // indices of the fuel cells and capsules
    int TrackOf(const engine::PathCreator* path) const;           // -1 when not a known track

    // Indices of things and of track pieces whose bounds touch the box's bounds. The result
    // may repeat an index; callers test the boxes themselves.
    void ThingsNear(const OrientedBox& box, std::vector<int>& out) const;
    struct PieceRef {
        int track;
        int piece;
    };
    void PiecesNear(const OrientedBox& box, std::vector<PieceRef>& out) const;

    // The jet's distance along a track for a world point, by the jet's own closest-vertex rule.
    float DistanceAlong(int track, const engine::Vec3& point) const;

private:
    using Key = std::int64_t;
    static Key CellKey(int x, int y, int z);
    template <class F>
    void ForCells(const OrientedBox& box, F&& f) const;

    std::vector<Track> tracks_;
    std::vector<Thing> things_;
    std::vector<int> pickups_;
    std::unordered_map<Key, std::vector<int>> thingCells_;
    std::unordered_map<Key, std::vector<PieceRef>> pieceCells_;
};

}  // namespace tools
