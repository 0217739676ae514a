#pragma once
// Clips by name, for content: code registers the clips it makes (the synthesised sounds and
// music) before scenes load, and a component field of type ClipRef names one in a scene file
// ("clip": "Jump"). An unknown name is broken content. A clip may be registered as a maker
// instead: it is found as a deferred clip, made the first time it plays, so long sounds (songs)
// take memory and start-up time only in the runs that play them.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"

namespace engine {

class ClipLibrary {
public:
    static ClipLibrary& Get();

    // Under the clip's own name, replacing a clip or maker of that name. Null clips are ignored.
    void Register(ClipRef clip);
    // Found as a deferred clip whose maker runs when it first plays (once; the clip is kept);
    // replaces a clip or maker of that name.
    void RegisterMaker(std::string name, std::function<ClipRef()> make);
    ClipRef Find(std::string_view name);  // null when absent
    std::vector<std::string> Names() const;
    void Clear() {
        clips_.clear();
        makers_.clear();
    }

private:
    std::map<std::string, ClipRef, std::less<>> clips_;
    std::map<std::string, std::function<ClipRef()>, std::less<>> makers_;
};

// "Name" or null.
template <>
struct FieldTraits<ClipRef> : detail::DefaultCopy<ClipRef> {
    static void Load(ClipRef& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const ClipRef& v) { return v ? Json(v->name()) : Json(); }
};

}  // namespace engine
