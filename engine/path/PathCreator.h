#pragma once
// The path component: holds a path's designer data, keeps its vertex path built from them and
// answers queries in world space through its object's placement.
//
// The vertex path is built when the component is created and again on Rebuild(); code that
// changes the designer fields at run time calls Rebuild() afterwards. Paths that come out the
// same (a course repeats its track lengths) hold one vertex path between them; nothing changes
// a vertex path once built, a rebuild makes another.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace engine {

class PathCreator final : public Component {
public:
    STARLANE_COMPONENT(PathCreator);

    std::vector<Vec3> controlPoints{{0, 0, 0}, {0, 0, 10}};  // anchors, in the object's frame
    std::vector<Vec3> controlHandles;                        // two per segment; empty: placed automatically
    std::vector<float> twists;                               // degrees per anchor; missing entries are 0
    float normalsAngle = 0;                                  // degrees, added to every normal (3D only)
    bool closed = false;
    PathSpace space = PathSpace::XYZ;
    Vec3 up = vec3::up;  // 3D only; flat spaces take their plane's
    float spacing = 1;
    float accuracy = 10;

    Event<> pathUpdated;  // raised after every rebuild

    static void Describe(ComponentType<PathCreator>& t);

    // Builds the vertex path again from the designer fields. Bad data is logged once and
    // replaced by its default, so a path always exists; a path too long to sample (or with
    // points that are not finite numbers) becomes one of length 0 at its first point.
    void Rebuild();

    // In the object's local frame, for mesh builders.
    const VertexPath& path();
    // The object's world placement, as the vertex path's queries take it.
    PathTransform placement() const;

    // World-space queries.
    int NumPoints() { return path().NumPoints(); }
    float length() { return path().length; }
    Vec3 GetPoint(int index);
    Vec3 GetPointAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop);
    Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop);
    Quat GetRotationAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop);
    Vec3 GetPointAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop);
    Vec3 GetDirectionAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop);
    Quat GetRotationAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop);

protected:
    void OnCreated() override { Rebuild(); }

private:
    std::shared_ptr<const VertexPath> path_;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::PathSpace, "XYZ", "XY", "XZ");
STARLANE_ENUM_NAMES(engine::EndOfPathInstruction, "Loop", "Reverse", "Stop");
