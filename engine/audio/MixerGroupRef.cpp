/*
 * Turns a stored group name into a live mixer group at each use, and loads such names from
 * content. Nothing is cached, so a reference held across worlds follows the current one.
 */
#include "engine/audio/MixerGroupRef.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

AudioMixerGroup* MixerGroupRef::Resolve() const {
    World* world = World::Current();
    if (name_.empty() || !world) return nullptr;
    return world->GetSubsystem<AudioSystem>().FindGroup(name_);
}

bool MixerGroupRef::GetFloat(std::string_view parameter, float& value) const {
    AudioMixerGroup* group = Resolve();
    return group && group->GetFloat(parameter, value);
}

bool MixerGroupRef::SetFloat(std::string_view parameter, float value) const {
    AudioMixerGroup* group = Resolve();
    return group && group->SetFloat(parameter, value);
}

// Only the JSON type is checked here; an unknown name still loads and shows up later as a null
// from Resolve.
void FieldTraits<MixerGroupRef>::Load(MixerGroupRef& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v = MixerGroupRef();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a mixer group name");
    v = MixerGroupRef(j.get<std::string>());
}

}  // namespace engine
