#pragma once
// Keyframed clips: local position, rotation and scale of the animated object or of objects
// below it, linearly interpolated (rotations by slerp). Clips are shared by name through the
// clip library (registered by code or read from content/animations/NAME.json), or written
// inline in a template:
//   {"name": "jump", "wrapMode": "Once", "length": 0.5,
//    "tracks": [{"path": "Model", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0]],
//                "rotation": [[0, 0, 0, 0], [0.5, 10, 0, 0]],   // time, Euler degrees
//                "scale": [[0, 1, 1, 1]]}]}

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Math.h"

namespace engine {

enum class WrapMode { Once, Loop, ClampForever };

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
};

struct AnimationTrack {
    std::string path;  // below the animated object; "" is the object itself
    std::vector<Keyframe<Vec3>> position;
    std::vector<Keyframe<Quat>> rotation;
    std::vector<Keyframe<Vec3>> scale;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;  // seconds; at least the last key's time
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationTrack> tracks;

    // Keys must be in time order; before the first key and after the last the end key holds.
    static Vec3 Sample(const std::vector<Keyframe<Vec3>>& keys, float t);
    static Quat Sample(const std::vector<Keyframe<Quat>>& keys, float t);

    void Load(const Json& doc, const LoadContext& ctx);
    Json Dump() const;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

class AnimationClipLibrary {
public:
    static AnimationClipLibrary& Get();
    // Registered, else loaded once from its file; throws ContentError when there is neither.
    AnimationClipPtr Load(std::string_view name);
    AnimationClipPtr Find(std::string_view name) const;
    AnimationClipPtr Add(AnimationClip clip);
    void Clear();

private:
    std::unordered_map<std::string, AnimationClipPtr> byName_;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::WrapMode, "Once", "Loop", "ClampForever");

namespace engine {

// A clip field: a library name or an inline clip. Clones share the clip.
template <>
struct FieldTraits<AnimationClipPtr> {
    static void Load(AnimationClipPtr& v, const Json& j, const LoadContext& ctx);
    static void Copy(AnimationClipPtr& dst, const AnimationClipPtr& src, const CloneContext&) { dst = src; }
    static Json Dump(const AnimationClipPtr& v);
};

}  // namespace engine
