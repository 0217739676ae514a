/*
 * Maps names to clips for the whole process, holding clips and makers in two maps. Registering
 * under a name erases it from the other map, so a name lives in at most one of them and the latest
 * registration wins. Find turns a maker into a deferred clip on the first request, and scene
 * loading goes through Find.
 */
#include "engine/audio/ClipLibrary.h"

#include <algorithm>

namespace engine {

ClipLibrary& ClipLibrary::Get() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::Register(ClipRef clip) {
    if (!clip) return;
    // Copied out first, because clip itself is moved into the map below.
    std::string name = clip->name();
    if (auto m = makers_.find(name); m != makers_.end()) makers_.erase(m);
    clips_[std::move(name)] = std::move(clip);
}

void ClipLibrary::RegisterMaker(std::string name, std::function<ClipRef()> make) {
    if (!make) return;
    clips_.erase(name);
    makers_[std::move(name)] = std::move(make);
}

ClipRef ClipLibrary::Find(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto m = makers_.find(name);
    if (m == makers_.end()) return nullptr;
    ClipRef clip = AudioClip::Deferred(std::string(name), std::move(m->second));
    makers_.erase(m);
    // Stored so that later lookups return this same clip; its maker has been moved from and
    // erased.
    clips_[std::string(name)] = clip;
    return clip;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
    for (const auto& [name, make] : makers_) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void FieldTraits<ClipRef>::Load(ClipRef& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an audio clip name");
    v = ClipLibrary::Get().Find(j.get<std::string>());
    if (!v) ctx.Fail("no audio clip named '" + j.get<std::string>() + "'");
}

}  // namespace engine
