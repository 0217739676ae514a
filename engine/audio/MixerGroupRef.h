#pragma once
// A mixer group named in content ("group": "Music"), resolved in the current world's mixer
// when used. This is what settings code holds as "the music mixer": it reads and writes the
// group's exposed parameters through it.

#include <string>
#include <string_view>

#include "engine/core/Fields.h"

namespace engine {

class AudioMixerGroup;

class MixerGroupRef {
public:
    MixerGroupRef() = default;
    explicit MixerGroupRef(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }

    // Null when empty, when no world is running, or when the mixer has no such group.
    AudioMixerGroup* Resolve() const;
    // False, leaving value alone, when the group is missing or does not expose the parameter.
    bool GetFloat(std::string_view parameter, float& value) const;
    bool SetFloat(std::string_view parameter, float value) const;

    friend bool operator==(const MixerGroupRef&, const MixerGroupRef&) = default;

private:
    std::string name_;
};

// "GroupName" or null.
template <>
struct FieldTraits<MixerGroupRef> : detail::DefaultCopy<MixerGroupRef> {
    static void Load(MixerGroupRef& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const MixerGroupRef& v) { return v.empty() ? Json() : Json(v.name()); }
};

}  // namespace engine
