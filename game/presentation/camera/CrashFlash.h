#pragma once
// What a crash does to the view: a short bright flash over the whole picture (an additive quad
// just in front of the lens, shown only while it fades) and a hard shake that dies away. Only a
// hazard's hit flashes and shakes; a jet that slips off its tracks just falls. Listed after the
// CameraScript, so the shake (a ViewShake) turns the view the chase has aimed. It runs on game
// time, so a replay flashes and shakes the same way. Colour, timings and amplitude are in the
// Chase Camera template.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/presentation/camera/ViewShake.h"

namespace game {

class CrashFlash final : public engine::Component {
public:
    STARLANE_COMPONENT(CrashFlash);

    engine::Ref<CameraScript> cameraScript;   // whose jet it watches
    engine::Ref<engine::MeshRenderer> flash;  // the quad in front of the lens; its material at full flash
    float flashRise = 0.04f;                  // seconds to full brightness
    float flashTime = 0.3f;                   // seconds from the hit until it is gone
    float shake = 2.2f;                       // degrees at the hit
    float shakeTime = 0.7f;                   // seconds it takes to die away
    float shakeFrequency = 19;                // radians a second of its main wobble

    // Brightness of the flash (0-1) and strength of the shake (0-1), a time after the hit.
    static float FlashLevel(float since, float rise, float time);
    static float ShakeLevel(float since, float time);

    float flashLevel() const { return flashLevel_; }
    float shakeLevel() const { return shake_.level(); }

    static void Describe(engine::ComponentType<CrashFlash>& t);

protected:
    void OnStarted() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    void OnCrashed();
    void Watch(Spaceship* ship);

    engine::Ref<Spaceship> watched_;
    engine::MaterialPtr own_;
    engine::Colour peak_{1, 1, 1, 1};
    float since_ = -1;  // seconds since the hit; below 0 when there is none to show
    float flashLevel_ = 0;
    ViewShake shake_;
};

}  // namespace game
