/*
 * Turns the designer fields into a BezierPath, samples that into an immutable VertexPath and
 * answers queries from it in world space. Rebuild() replaces unusable values before sampling, then
 * stores the result in path_ and raises pathUpdated. Every query goes through path(), which builds
 * on first use, and passes the object's current placement, so moving the object needs no rebuild.
 * Paths that compare equal share one VertexPath through a process-wide list.
 */
#include "engine/path/PathCreator.h"

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// One vertex path for all paths built alike while any of them lives.
std::shared_ptr<const VertexPath> Shared(VertexPath built) {
    static std::mutex mutex;
    static std::vector<std::weak_ptr<const VertexPath>> live;
    // Held through the search and the insert, so two threads building equal paths cannot both add
    // one.
    std::lock_guard lock(mutex);
    // The list holds weak pointers and so keeps no path alive; entries whose last owner has gone
    // are dropped here, on the next build.
    std::erase_if(live, [](const std::weak_ptr<const VertexPath>& w) { return w.expired(); });
    for (const auto& w : live)
        if (auto p = w.lock(); p && *p == built) return p;
    auto p = std::make_shared<const VertexPath>(std::move(built));
    live.push_back(p);
    return p;
}

}  // namespace

void PathCreator::Describe(ComponentType<PathCreator>& t) {
    t.field("controlPoints", &PathCreator::controlPoints)
        .field("controlHandles", &PathCreator::controlHandles)
        .field("twists", &PathCreator::twists)
        .field("normalsAngle", &PathCreator::normalsAngle)
        .field("closed", &PathCreator::closed)
        .field("space", &PathCreator::space)
        .field("up", &PathCreator::up)
        .field("spacing", &PathCreator::spacing)
        .field("accuracy", &PathCreator::accuracy);
}

void PathCreator::Rebuild() {
    auto complain = [this](const std::string& what) {
        Log::Error("PathCreator on '" + object().path() + "': " + what);
    };

    std::vector<Vec3> anchors = controlPoints;
    if (anchors.size() < 2) {
        complain("needs at least two control points");
        anchors.assign(2, anchors.empty() ? vec3::zero : anchors.front());  // a path of length 0
    }
    float step = spacing;
    // Written as !(step > 0) so that NaN, which fails every comparison, is caught along with zero
    // and negatives.
    if (!(step > 0) || !std::isfinite(step)) {
        complain("spacing must be above 0; using 1");
        step = 1;
    }
    float steps = accuracy;
    if (!(steps > 0) || !std::isfinite(steps)) {
        complain("accuracy must be above 0; using 10");
        steps = 10;
    }

    BezierPath bezier(std::move(anchors), closed, space);
    if (!controlHandles.empty()) {
        // Four anchors need 6 handles when open and 8 when closed, so toggling closed makes
        // existing handles miscount.
        if (static_cast<int>(controlHandles.size()) == 2 * bezier.NumSegments())
            bezier.SetControlPoints(controlHandles);
        else
            complain("needs two control handles per segment (" + std::to_string(2 * bezier.NumSegments()) +
                     "); placing them automatically");
    }
    bool twistsFinite = true;
    // Surplus twists are ignored. The flag gathers bad entries so that many of them log one
    // message.
    for (int i = 0; i < bezier.NumAnchors() && i < static_cast<int>(twists.size()); ++i) {
        twistsFinite = twistsFinite && std::isfinite(twists[i]);
        bezier.SetTwist(i, std::isfinite(twists[i]) ? twists[i] : 0);
    }
    if (!twistsFinite) complain("twists must be finite numbers; using 0");
    if (std::isfinite(normalsAngle))
        bezier.SetNormalsAngle(normalsAngle);
    else
        complain("normalsAngle must be a finite number; using 0");
    if (!std::isfinite(up.x) || !std::isfinite(up.y) || !std::isfinite(up.z))
        complain("up must be finite numbers; using the default");
    else if (up != vec3::zero)
        bezier.SetUp(up);

    try {
        path_ = Shared(VertexPath(bezier, step, steps));
    } catch (const ContentError& e) {
        // Too long or not finite: a path of length 0 still answers every query.
        complain(std::string(e.what()) + "; using a path of length 0");
        // Read from bezier because anchors was moved from. It must be finite, or the fallback
        // would throw as well.
        Vec3 at = bezier.Anchor(0);
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z)) at = vec3::zero;
        path_ = Shared(VertexPath(BezierPath({at, at}, closed, space), 1.0f, 10.0f));
    }
    // Raised after path_ is set, so a listener that calls path() gets the new path and does not
    // start another build.
    pathUpdated.Raise();
}

// The reference may dangle after the next Rebuild(), which replaces path_.
const VertexPath& PathCreator::path() {
    if (!path_) Rebuild();  // a template or a component not yet created
    return *path_;
}

PathTransform PathCreator::placement() const {
    const Object& o = object();
    return {o.position(), o.rotation(), o.lossyScale()};
}

Vec3 PathCreator::GetPoint(int index) { return path().GetPoint(index, placement()); }

// Distance is in the path's local units, before scale: on a straight path of length 10, Loop takes
// 12 to local 2, which is 4 world units from the start at scale 2.
Vec3 PathCreator::GetPointAtDistance(float d, EndOfPathInstruction rule) {
    return path().GetPointAtDistance(d, rule, placement());
}
Vec3 PathCreator::GetDirectionAtDistance(float d, EndOfPathInstruction rule) {
    return path().GetDirectionAtDistance(d, rule, placement());
}
Quat PathCreator::GetRotationAtDistance(float d, EndOfPathInstruction rule) {
    return path().GetRotationAtDistance(d, rule, placement());
}
// Here t is a share of the length: 1.25 gives 0.25 under Loop, 0.75 under Reverse and 1 under
// Stop.
Vec3 PathCreator::GetPointAtTime(float t, EndOfPathInstruction rule) {
    return path().GetPointAtTime(t, rule, placement());
}
Vec3 PathCreator::GetDirectionAtTime(float t, EndOfPathInstruction rule) {
    return path().GetDirectionAtTime(t, rule, placement());
}
Quat PathCreator::GetRotationAtTime(float t, EndOfPathInstruction rule) {
    return path().GetRotationAtTime(t, rule, placement());
}

}  // namespace engine
