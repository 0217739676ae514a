#include "engine/audio/ClipLibrary.h"

namespace engine {

ClipLibrary& ClipLibrary::Get() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::Register(ClipRef clip) {
    if (!clip) return;
    std::string name = clip->name();
    clips_[std::move(name)] = std::move(clip);
}

ClipRef ClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : clips_) names.push_back(name);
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
