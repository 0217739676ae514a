/*
 * Reads, writes, samples and shares keyframed clips. A clip field holds null, an inline object, or
 * a name that the library resolves from its map or else from a file. Clips read from a file or
 * inline pass through AnimationClip::Load, which rejects unknown keys and unordered times and
 * derives the length; sampling relies on that order. Dumping goes the other way: a clip the
 * library holds is written as its name, others in full.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ContentFiles.h"
#include "engine/core/Errors.h"

namespace engine {

namespace {
template <class T, class Mix>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float t, const T& fallback, Mix mix) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly later than t. The two end checks above mean that it exists and
    // is not the first key, so next - 1 is valid. Where inner keys share a time, t at that time
    // has the last of them as prev, which makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float x, const Keyframe<T>& k) { return x < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    // With ordered keys the span is above 0, since next is later than t and prev is not; this
    // guards the division for a list out of order.
    if (span <= 0) return next->value;
    // Keys at 0 and 0.5 with t = 0.2 give a fraction of 0.4.
    return mix(prev->value, next->value, (t - prev->time) / span);
}

void Keys(std::vector<Keyframe<Vec3>>& out, const Json& j, const LoadContext& ctx) {
    out.clear();
    if (!j.is_array()) ctx.Fail("expected a list of [time, x, y, z] keys");
    for (auto& k : j) {
        if (!k.is_array() || k.size() != 4) ctx.Fail("expected a key [time, x, y, z]");
        for (auto& n : k)
            if (!n.is_number()) ctx.Fail("expected a key [time, x, y, z]");
        auto f = [&](std::size_t i) { return detail::ReadNumber<float>(k[i], ctx); };
        out.push_back({f(0), Vec3{f(1), f(2), f(3)}});
    }
    // SampleKeys does a binary search and LastTime takes the last key as the latest, so both need
    // this order. Equal times pass.
    for (std::size_t i = 1; i < out.size(); ++i)
        if (out[i].time < out[i - 1].time) ctx.Fail("keys must be in time order");
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
    return keys.empty() ? 0 : keys.back().time;
}
}  // namespace

Vec3 AnimationClip::Sample(const std::vector<Keyframe<Vec3>>& keys, float t) {
    return SampleKeys(keys, t, vec3::zero,
                      [](const Vec3& a, const Vec3& b, float u) { return a + (b - a) * u; });
}

Quat AnimationClip::Sample(const std::vector<Keyframe<Quat>>& keys, float t) {
    // The fallback for no keys is the identity, as a zero quaternion is not a rotation.
    return SampleKeys(keys, t, Quat{1, 0, 0, 0},
                      [](const Quat& a, const Quat& b, float u) { return Slerp(a, b, u); });
}

void AnimationClip::Load(const Json& doc, const LoadContext& ctx) {
    if (!doc.is_object()) ctx.Fail("expected a clip name or a clip object");
    for (auto& [key, value] : doc.items()) {
        (void)value;
        // A misspelt key is reported here instead of being silently ignored.
        if (key != "name" && key != "length" && key != "wrapMode" && key != "tracks")
            ctx.Fail("unknown clip key '" + key + "'");
    }
    if (doc.contains("name")) FieldTraits<std::string>::Load(name, doc["name"], ctx);
    if (doc.contains("wrapMode")) FieldTraits<WrapMode>::Load(wrapMode, doc["wrapMode"], ctx);
    // Starts from 0, not from the present length, so loading into a used clip does not keep the
    // old one. Name and wrapMode do keep their values when absent.
    float given = 0;
    if (doc.contains("length")) FieldTraits<float>::Load(given, doc["length"], ctx);
    tracks.clear();
    if (doc.contains("tracks")) {
        if (!doc["tracks"].is_array()) ctx.Fail("'tracks' must be a list");
        for (auto& tj : doc["tracks"]) {
            if (!tj.is_object()) ctx.Fail("a track must be an object");
            AnimationTrack tr;
            for (auto& [key, value] : tj.items()) {
                (void)value;
                if (key != "path" && key != "position" && key != "rotation" && key != "scale")
                    ctx.Fail("unknown track key '" + key + "'");
            }
            if (tj.contains("path")) FieldTraits<std::string>::Load(tr.path, tj["path"], ctx);
            if (tj.contains("position")) Keys(tr.position, tj["position"], ctx);
            if (tj.contains("scale")) Keys(tr.scale, tj["scale"], ctx);
            if (tj.contains("rotation")) {
                // Documents give Euler angles, but tracks hold quaternions so that sampling can
                // slerp. Keys checks the shape and time order before the conversion.
                std::vector<Keyframe<Vec3>> euler;
                Keys(euler, tj["rotation"], ctx);
                for (auto& k : euler) tr.rotation.push_back({k.time, Euler(k.value)});
            }
            tracks.push_back(std::move(tr));
        }
    }
    length = given;
    // Keys can only extend the given length: 0.5 with a last key at 0.8 becomes 0.8, while 2 stays
    // 2 and the end pose holds for the rest.
    for (auto& tr : tracks)
        length = std::max({length, LastTime(tr.position), LastTime(tr.rotation), LastTime(tr.scale)});
}

Json AnimationClip::Dump() const {
    auto keys = [](const std::vector<Keyframe<Vec3>>& ks) {
        Json out = Json::array();
        for (auto& k : ks) out.push_back({k.time, k.value.x, k.value.y, k.value.z});
        return out;
    };
    Json ts = Json::array();
    for (auto& tr : tracks) {
        Json rot = Json::array();
        for (auto& k : tr.rotation) {
            // Back to the Euler form that Load reads. The angles may differ from those first
            // given, since several triples describe one rotation.
            Vec3 e = EulerAngles(k.value);
            rot.push_back({k.time, e.x, e.y, e.z});
        }
        ts.push_back({{"path", tr.path},
                      {"position", keys(tr.position)},
                      {"rotation", rot},
                      {"scale", keys(tr.scale)}});
    }
    return Json{{"name", name},
                {"length", length},
                {"wrapMode", FieldTraits<WrapMode>::Dump(wrapMode)},
                {"tracks", ts}};
}

AnimationClipLibrary& AnimationClipLibrary::Get() {
    static AnimationClipLibrary library;
    return library;
}

AnimationClipPtr AnimationClipLibrary::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

AnimationClipPtr AnimationClipLibrary::Load(std::string_view name) {
    if (AnimationClipPtr c = Find(name)) return c;
    std::string n(name);
    // The name becomes part of a file path, so it is checked before the path is built.
    if (!content::ValidName(n)) throw ContentError("'" + n + "' is not a valid clip name");
    std::string shown = "animations/" + n + ".json";
    auto path = content::Root() / "animations" / (n + ".json");
    if (!std::filesystem::exists(path)) throw ContentError("unknown animation clip '" + n + "'");
    auto clip = std::make_shared<AnimationClip>();
    LoadContext ctx;
    ctx.file = shown;
    clip->Load(content::ReadJson(path, shown), ctx);
    // Overrides any name in the file, so the clip's name matches its key in the map, by which Dump
    // looks it up.
    clip->name = n;
    // Stored only now, so a load that throws leaves no entry behind.
    byName_[n] = clip;
    return clip;
}

AnimationClipPtr AnimationClipLibrary::Add(AnimationClip clip) {
    auto c = std::make_shared<AnimationClip>(std::move(clip));
    // Replaces the entry of that name; holders of the former clip keep it through their own
    // pointers.
    byName_[c->name] = c;
    return c;
}

// Clips in use live on through their shared pointers; a later Load by name goes back to the file.
void AnimationClipLibrary::Clear() { byName_.clear(); }

void FieldTraits<AnimationClipPtr>::Load(AnimationClipPtr& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
    } else if (j.is_string()) {
        try {
            v = AnimationClipLibrary::Get().Load(j.get<std::string>());
        } catch (const ContentError& e) {
            // Raised again through the field's context, so the failure belongs to the document
            // that used the name.
            ctx.Fail(e.what());
        }
    } else {
        auto c = std::make_shared<AnimationClip>();
        c->Load(j, ctx);
        // Animation matches its states to clips by name, so unnamed clips would share one state.
        if (c->name.empty()) ctx.Fail("an inline clip needs a name");
        v = std::move(c);
    }
}

Json FieldTraits<AnimationClipPtr>::Dump(const AnimationClipPtr& v) {
    if (!v) return Json();
    // Compared by pointer, not by name alone: a renamed copy or inline clip that shares a library
    // name is written in full and keeps its own keys.
    if (AnimationClipLibrary::Get().Find(v->name) == v) return v->name;
    return v->Dump();
}

}  // namespace engine
