/*
 * Turns a scene into flat lists of tracks and triggers, and files their boxes in a hash grid of
 * 16-unit cells, so that a query looks into a few cells and not through the whole scene. Read
 * empties everything, walks the object tree, then fills the pickup list and the two grids, which
 * hold indices into the other lists. The queries go through the same ForCells that filed the
 * entries. Boxes and path points are a snapshot: what moves later keeps its old place until the
 * next Read, which also invalidates indices kept from the last one.
 */
#include "tools/autopilot/SceneSurvey.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tools/autopilot/JetModel.h"

namespace tools {
namespace {

using engine::Vec3;

constexpr float kCell = 16;          // grid cell edge, world units
constexpr float kRoadHalfWidth = 2;  // the road every track builds
constexpr float kRoadThickness = 3;
constexpr float kSlabLength = 4;   // a curved road is taken as flat slabs this long
constexpr int kCoarseStride = 16;  // vertices skipped by the first pass of a closest-vertex scan

// Read compares tags exactly and ignores an object whose tag is neither here nor "Track".
struct TagKind {
    const char* tag;
    ThingKind kind;
};
constexpr TagKind kTags[] = {
    {"Obstacle", ThingKind::Obstacle},
    {"Laser", ThingKind::Laser},
    {"Track Stopper", ThingKind::Stopper},
    {"Mine", ThingKind::Mine},
    {"Finish", ThingKind::Finish},
    {"Fuel Cell", ThingKind::FuelCell},
    {"Boost Capsule", ThingKind::BoostCapsule},
};

// Parents come before their children, and an early return from f does not stop the descent.
template <class F>
void Walk(engine::Object& o, F& f) {
    f(o);
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), f);
}

// Flat slabs along the vertex path, the shape the road mesh gives a curved track.
void AddSlabs(Track& t, engine::PathCreator& path) {
    const engine::VertexPath& vp = path.path();
    const engine::PathTransform placement = path.placement();
    const engine::Quat rot = path.object().rotation();
    const Vec3 up = engine::Normalized(rot * vp.up);
    const int n = vp.NumPoints();
    int a = 0;
    while (a < n - 1) {
        // b moves on by at least one vertex, so the outer loop ends. With vertices 1.5 apart a
        // slab takes three steps and is 4.5 long; the last slab may be shorter than 4.
        int b = a + 1;
        while (b < n - 1 && vp.cumulativeLengths[b] - vp.cumulativeLengths[a] < kSlabLength) ++b;
        const Vec3 pa = vp.GetPoint(a, placement), pb = vp.GetPoint(b, placement);
        const Vec3 along = pb - pa;
        const float len = engine::Magnitude(along);
        if (len > 1e-4f) {
            const Vec3 f = along / len;
            Vec3 r = glm::cross(up, f);
            // This is the cosine of the climb against up: 1 on the level, 0.5 at 60 degrees. There
            // the half width shrinks to 1 and the half thickness to 0.75, as the dot product of up
            // and u has the same value.
            const float width = engine::Magnitude(r);
            // A stretch running straight along up has no sideways direction, so it gets no slab.
            if (width > 1e-4f) {
                r /= width;
                const Vec3 u = engine::Normalized(glm::cross(f, r));
                OrientedBox box;
                box.axis[0] = r;
                box.axis[1] = u;
                box.axis[2] = f;
                box.half = {kRoadHalfWidth * width, kRoadThickness * 0.5f * std::abs(glm::dot(up, u)),
                            len * 0.5f};
                // The path is taken as the top of the road, so the centre goes 1.5 down from the
                // middle of the chord, along up and not along the slab's own axis.
                box.centre = (pa + pb) * 0.5f - up * (kRoadThickness * 0.5f);
                t.pieces.push_back(box);
            }
        }
        a = b;
    }
}

}  // namespace

const char* ThingKindName(ThingKind kind) {
    switch (kind) {
        case ThingKind::Obstacle:
            return "obstacle";
        case ThingKind::Laser:
            return "laser";
        case ThingKind::Stopper:
            return "stopper";
        case ThingKind::Mine:
            return "mine";
        case ThingKind::Finish:
            return "finish";
        case ThingKind::FuelCell:
            return "fuel cell";
        case ThingKind::BoostCapsule:
            return "boost capsule";
    }
    return "?";
}

bool IsHazard(ThingKind kind) {
    return kind == ThingKind::Obstacle || kind == ThingKind::Laser || kind == ThingKind::Stopper ||
           kind == ThingKind::Mine;
}

bool IsPickup(ThingKind kind) { return kind == ThingKind::FuelCell || kind == ThingKind::BoostCapsule; }

bool Thing::present() const {
    engine::Object* o = object.get();
    return o && o->activeInHierarchy();
}

SceneSurvey::Key SceneSurvey::CellKey(int x, int y, int z) {
    // The low 21 bits of each index are kept, so -1 becomes 0x1fffff, and indices from -1048576 to
    // 1048575 stay distinct. Farther out, cells share keys, which only adds candidates to a query.
    return (static_cast<Key>(x) & 0x1fffff) | ((static_cast<Key>(y) & 0x1fffff) << 21) |
           ((static_cast<Key>(z) & 0x1fffff) << 42);
}

template <class F>
void SceneSurvey::ForCells(const OrientedBox& box, F&& f) const {
    Vec3 lo, hi;
    box.Bounds(lo, hi);
    // Rounding down, not towards zero, puts -2 in cell -1: a box from -2 to 18 covers cells -1, 0
    // and 1.
    const int x0 = engine::FloorToInt(lo.x / kCell), x1 = engine::FloorToInt(hi.x / kCell);
    const int y0 = engine::FloorToInt(lo.y / kCell), y1 = engine::FloorToInt(hi.y / kCell);
    const int z0 = engine::FloorToInt(lo.z / kCell), z1 = engine::FloorToInt(hi.z / kCell);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) f(CellKey(x, y, z));
}

void SceneSurvey::Read(engine::World& world) {
    tracks_.clear();
    things_.clear();
    pickups_.clear();
    thingCells_.clear();
    pieceCells_.clear();

    auto visit = [&](engine::Object& o) {
        if (!o.activeInHierarchy()) return;
        const std::string& tag = o.tag();
        if (tag == "Track") {
            // A tagged object without a path, or without an enabled box or mesh collider, yields
            // no track.
            auto* path = o.GetComponentInParent<engine::PathCreator>();
            if (!path) return;
            Track t;
            t.path.Reset(path);
            t.name = path->object().name();
            if (auto* box = o.GetComponent<engine::BoxCollider>(); box && box->enabled())
                t.pieces.push_back(OrientedBox::Of(*box));
            else if (auto* mesh = o.GetComponent<engine::MeshCollider>(); mesh && mesh->enabled())
                AddSlabs(t, *path);
            else
                return;
            // points and lengths run in parallel, since DistanceAlong uses one index for both.
            const engine::VertexPath& vp = path->path();
            const engine::PathTransform placement = path->placement();
            for (int i = 0; i < vp.NumPoints(); ++i) t.points.push_back(vp.GetPoint(i, placement));
            t.lengths = vp.cumulativeLengths;
            tracks_.push_back(std::move(t));
            return;
        }
        for (const TagKind& tk : kTags) {
            if (tag != tk.tag) continue;
            auto* box = o.GetComponent<engine::BoxCollider>();
            if (!box || !box->enabled()) return;
            Thing th{tk.kind, OrientedBox::Of(*box), {}};
            th.object.Reset(&o);
            things_.push_back(std::move(th));
            return;
        }
    };
    for (std::size_t i = 0; i < world.rootCount(); ++i) Walk(*world.root(i), visit);

    for (int i = 0; i < static_cast<int>(things_.size()); ++i)
        if (IsPickup(things_[static_cast<std::size_t>(i)].kind)) pickups_.push_back(i);
    for (int i = 0; i < static_cast<int>(things_.size()); ++i) {
        const Thing& th = things_[static_cast<std::size_t>(i)];
        // The finish is filed under the cells of its column, while its Thing keeps the collider's
        // own box, so a query can return it without touching that box.
        ForCells(th.kind == ThingKind::Finish ? FinishColumn(th.box) : th.box,
                 [&](Key k) { thingCells_[k].push_back(i); });
    }
    for (int t = 0; t < static_cast<int>(tracks_.size()); ++t) {
        const auto& pieces = tracks_[static_cast<std::size_t>(t)].pieces;
        for (int p = 0; p < static_cast<int>(pieces.size()); ++p)
            ForCells(pieces[static_cast<std::size_t>(p)], [&](Key k) { pieceCells_[k].push_back({t, p}); });
    }
}

// Tagged objects under one path each make a Track; the first one found wins.
int SceneSurvey::TrackOf(const engine::PathCreator* path) const {
    for (std::size_t i = 0; i < tracks_.size(); ++i)
        if (tracks_[i].path.raw() == path) return static_cast<int>(i);
    return -1;
}

// An index comes back once for each cell the thing shares with the box.
void SceneSurvey::ThingsNear(const OrientedBox& box, std::vector<int>& out) const {
    out.clear();
    ForCells(box, [&](Key k) {
        if (auto it = thingCells_.find(k); it != thingCells_.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    });
}

void SceneSurvey::PiecesNear(const OrientedBox& box, std::vector<PieceRef>& out) const {
    out.clear();
    ForCells(box, [&](Key k) {
        if (auto it = pieceCells_.find(k); it != pieceCells_.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
    });
}

// The track must be a valid index: TrackOf's -1 has to be ruled out first.
float SceneSurvey::DistanceAlong(int track, const Vec3& point) const {
    const Track& t = tracks_[static_cast<std::size_t>(track)];
    const int n = static_cast<int>(t.points.size());
    if (n == 0) return 0;
    auto dist = [&](int i) { return engine::Distance(t.points[static_cast<std::size_t>(i)], point); };
    // A coarse pass, then the exact rule around the best coarse vertex.
    int coarse = 0;
    float coarseBest = dist(0);
    for (int i = kCoarseStride; i < n; i += kCoarseStride)
        if (float d = dist(i); d < coarseBest) coarseBest = d, coarse = i;
    // The stride can step over the last vertex: with 100 vertices it stops at 96, so 99 is tried
    // separately.
    if (float d = dist(n - 1); d < coarseBest) coarseBest = d, coarse = n - 1;
    const int lo = std::max(0, coarse - kCoarseStride), hi = std::min(n - 1, coarse + kCoarseStride);
    int k = lo;
    float best = dist(lo);
    for (int i = lo + 1; i <= hi; ++i)
        if (float d = dist(i); d < best) best = d, k = i;
    if (k == 0) return t.lengths[0] + best;
    const float e = dist(k - 1);
    const auto uk = static_cast<std::size_t>(k);
    // Measures from the vertex before the closest one if the point is nearer to it than the
    // segment is long. With vertices at 0, 10 and 20, a point at 8 gives 0 + 8, and one at 12
    // gives 10 + 2. Sideways offset counts in the distance too.
    if (e < t.lengths[uk] - t.lengths[uk - 1]) return t.lengths[uk - 1] + e;
    return t.lengths[uk] + best;
}

}  // namespace tools
