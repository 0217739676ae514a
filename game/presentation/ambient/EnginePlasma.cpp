/*
 * Drives a list of emitters and a list of lens flares from one speed factor per frame. OnCreated
 * records the current value of each property, and OnUpdate works from that record and not from the
 * live value, so changes do not pile up from frame to frame. The traits at the end load such
 * properties from JSON, copy them and dump them; the TargetOf and TargetName overloads let one
 * template serve both kinds.
 */
#include "game/presentation/ambient/EnginePlasma.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace game {

namespace {
// A property does not know its object, so the message can name the field but not the path.
[[noreturn]] void NoTarget(const char* field) {
    throw engine::AuthoringError(std::string("EnginePlasma: a property with no ") + field + " set");
}

// The property's own reference field, by its type.
auto& TargetOf(EnginePlasma::LensFlareProperty& p) { return p.m_lensFlare; }
auto& TargetOf(EnginePlasma::ParticleEmitterProperty& p) { return p.m_emitter; }
const auto& TargetOf(const EnginePlasma::LensFlareProperty& p) { return p.m_lensFlare; }
const auto& TargetOf(const EnginePlasma::ParticleEmitterProperty& p) { return p.m_emitter; }
// The pointer only selects the overload by its type; it is not read.
constexpr const char* TargetName(const EnginePlasma::LensFlareProperty*) { return "m_lensFlare"; }
constexpr const char* TargetName(const EnginePlasma::ParticleEmitterProperty*) { return "m_emitter"; }
}  // namespace

void EnginePlasma::UpdateableProperty::Update(float factor) {
    // With an initial value of 10, a target of 3 and a factor of 0.5, Multiply gives 10 x 2 = 20
    // and Add gives 10 + 1.5 = 11.5. Factor 0 gives the initial value in both modes, and an
    // initial value of 0 stays 0 under Multiply.
    if (m_updateValueMode == UpdateValueMode::Multiply)
        SetValue(m_initialValue * engine::Lerp(1.0f, m_targetValue, factor));
    else
        SetValue(m_initialValue + m_targetValue * factor);
}

float EnginePlasma::LensFlareProperty::Value() const {
    if (!m_lensFlare) NoTarget("m_lensFlare");
    return m_lensFlare->brightness;
}
void EnginePlasma::LensFlareProperty::SetValue(float value) {
    if (!m_lensFlare) NoTarget("m_lensFlare");
    m_lensFlare->brightness = value;
}

float EnginePlasma::ParticleEmitterProperty::Value() const {
    if (!m_emitter) NoTarget("m_emitter");
    return m_emitter->rateOverTime;
}
void EnginePlasma::ParticleEmitterProperty::SetValue(float value) {
    if (!m_emitter) NoTarget("m_emitter");
    m_emitter->SetEmissionRate(value);
}

void EnginePlasma::Describe(engine::ComponentType<EnginePlasma>& t) {
    t.field("m_emitters", &EnginePlasma::m_emitters)
        .field("m_lensFlares", &EnginePlasma::m_lensFlares)
        .field("m_spaceshipController", &EnginePlasma::m_spaceshipController);
}

void EnginePlasma::OnCreated() {
    // Must come before the first Update, which builds on the recorded values. A property without
    // its reference already throws here.
    for (auto& p : m_emitters) p.Initialize();
    for (auto& p : m_lensFlares) p.Initialize();
}

void EnginePlasma::OnUpdate() {
    SpaceshipController* ship = m_spaceshipController.get();
    if (!ship)
        throw engine::AuthoringError("EnginePlasma on '" + object().path() +
                                     "': no m_spaceshipController set");
    float factor = ship->SpeedFactor();
    for (auto& p : m_emitters) p.Update(factor);
    for (auto& p : m_lensFlares) p.Update(factor);
}

}  // namespace game

namespace engine {

// Keys may be left out, and their fields then keep what v already holds. m_initialValue is not
// accepted as a key although Dump writes it, because Initialize measures it.
template <class P>
void PlasmaPropertyTraits<P>::Load(P& v, const Json& j, const LoadContext& ctx) {
    if (!j.is_object())
        ctx.Fail("expected a property {\"" + std::string(game::TargetName(&v)) + "\": ..., ...}");
    for (const auto& [key, value] : j.items()) {
        // Each key gets its own copy of the context, so field "a" with key "b" is reported as
        // "a.b" and the next key starts from "a" again.
        LoadContext at = ctx;
        at.field = ctx.field + "." + key;
        if (key == game::TargetName(&v))
            FieldTraits<std::remove_reference_t<decltype(game::TargetOf(v))>>::Load(game::TargetOf(v), value,
                                                                                    at);
        else if (key == "m_targetValue")
            FieldTraits<float>::Load(v.m_targetValue, value, at);
        else if (key == "m_updateValueMode")
            FieldTraits<game::EnginePlasma::UpdateValueMode>::Load(v.m_updateValueMode, value, at);
        else
            at.Fail("unknown key");
    }
}

template <class P>
void PlasmaPropertyTraits<P>::Copy(P& dst, const P& src, const CloneContext& ctx) {
    dst.m_initialValue = src.m_initialValue;
    dst.m_targetValue = src.m_targetValue;
    dst.m_updateValueMode = src.m_updateValueMode;
    using RefType = std::remove_cvref_t<decltype(game::TargetOf(src))>;
    // The reference goes through its own traits with the clone context, not through plain
    // assignment, so the context can decide what the copy refers to.
    FieldTraits<RefType>::Copy(game::TargetOf(dst), game::TargetOf(src), ctx);
}

template <class P>
Json PlasmaPropertyTraits<P>::Dump(const P& v) {
    using RefType = std::remove_cvref_t<decltype(game::TargetOf(v))>;
    return Json{
        {game::TargetName(&v), FieldTraits<RefType>::Dump(game::TargetOf(v))},
        {"m_initialValue", v.m_initialValue},
        {"m_targetValue", v.m_targetValue},
        {"m_updateValueMode", FieldTraits<game::EnginePlasma::UpdateValueMode>::Dump(v.m_updateValueMode)}};
}

// The template bodies are in this .cpp, so other files can link only to the kinds instantiated
// here. A new kind needs a line here, its TargetOf and TargetName overloads, and a FieldTraits
// specialisation in the header.
template struct PlasmaPropertyTraits<game::EnginePlasma::LensFlareProperty>;
template struct PlasmaPropertyTraits<game::EnginePlasma::ParticleEmitterProperty>;

}  // namespace engine
