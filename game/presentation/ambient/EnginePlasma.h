#pragma once
// The free-flight ship's engine glow answering its speed: each emitter's emission rate and each
// lens flare's brightness moves from the value it had at the start towards a designer-set
// target as the ship's speed factor rises, by adding to it or by scaling it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LensFlare.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/freeflight/SpaceshipController.h"

namespace game {

class EnginePlasma final : public engine::Component {
public:
    STARLANE_COMPONENT(EnginePlasma);

    enum class UpdateValueMode { Add = 0, Multiply = 1 };

    // One value driven by the speed factor: plain data kept in the component's lists.
    class UpdateableProperty {
    public:
        virtual ~UpdateableProperty() = default;

        float m_initialValue = 0;  // captured by Initialize
        float m_targetValue = 0;
        UpdateValueMode m_updateValueMode = UpdateValueMode::Add;

        virtual float Value() const = 0;
        virtual void SetValue(float value) = 0;

        void Initialize() { m_initialValue = Value(); }
        // Multiply: the initial value times lerp(1, target, factor), the factor clamped.
        // Add: the initial value plus target times factor, not clamped.
        void Update(float factor);
    };

    class LensFlareProperty final : public UpdateableProperty {
    public:
        engine::Ref<engine::LensFlare> m_lensFlare;
        float Value() const override;  // brightness
        void SetValue(float value) override;
    };

    class ParticleEmitterProperty final : public UpdateableProperty {
    public:
        engine::Ref<engine::ParticleSystem> m_emitter;
        float Value() const override;  // emission rate, particles per second
        void SetValue(float value) override;
    };

    std::vector<ParticleEmitterProperty> m_emitters;
    std::vector<LensFlareProperty> m_lensFlares;
    engine::Ref<SpaceshipController> m_spaceshipController;

    static void Describe(engine::ComponentType<EnginePlasma>& t);

protected:
    void OnCreated() override;
    void OnUpdate() override;
};

}  // namespace game

STARLANE_ENUM_NAMES(game::EnginePlasma::UpdateValueMode, "Add", "Multiply");

namespace engine {

// A property: {"m_emitter" or "m_lensFlare": REFERENCE, "m_targetValue": N, "m_updateValueMode": "Add"}.
template <class P>
struct PlasmaPropertyTraits {
    static void Load(P& v, const Json& j, const LoadContext& ctx);
    static void Copy(P& dst, const P& src, const CloneContext& ctx);
    static Json Dump(const P& v);
};
template <>
struct FieldTraits<game::EnginePlasma::LensFlareProperty>
    : PlasmaPropertyTraits<game::EnginePlasma::LensFlareProperty> {};
template <>
struct FieldTraits<game::EnginePlasma::ParticleEmitterProperty>
    : PlasmaPropertyTraits<game::EnginePlasma::ParticleEmitterProperty> {};

}  // namespace engine
