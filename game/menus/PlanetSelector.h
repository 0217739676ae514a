#pragma once
// The planet selector: the planets stand in a row along x and the camera glides from one to the
// next, while the screen names the planet in view and offers one action for it: play, resume,
// locked or upcoming. Play and resume go through the loading screen; back returns to the
// current planet's scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace game {

class PlanetSelector final : public engine::Component {
public:
    STARLANE_COMPONENT(PlanetSelector);

    using CameraMoveDelegate = void (PlanetSelector::*)();

    PlanetSelector();

    engine::Ref<engine::Object> cameraObj;
    engine::Ref<engine::Object> resumeButton;
    engine::Ref<engine::Object> playButton;
    engine::Ref<engine::Object> lockedButton;
    engine::Ref<engine::Object> upcomingButton;
    engine::Ref<engine::Object> nextButton;
    engine::Ref<engine::Object> previousButton;
    engine::Ref<engine::Text> planetName;
    engine::Ref<engine::Text> planetDetails;
    engine::Ref<engine::Object> canvas;
    engine::TemplateRef loadingPanelPrefab;
    // Shown for a while when back has no planet scene to return to (none chosen yet, or all done).
    engine::Ref<engine::Object> noPlanetNotice;

    void OnNext();
    void OnPrevious();
    void PlayPlanet();
    void ResumePlanet();
    void OnBack();

    std::int32_t shownPlanet() const { return planetIndex; }
    const engine::Vec3& cameraTarget() const { return cameraPosition; }
    bool cameraMoving() const { return cameraDelegate != nullptr; }

    static void Describe(engine::ComponentType<PlanetSelector>& t);

protected:
    void OnStarted() override;
    void OnLateUpdate() override;

private:
    void LoadPlanet();
    void UpdateButtons();
    void HideActionButtons();
    void MoveCamera();
    void HideNotice();
    void CheckAuthoring() const;

    CameraMoveDelegate cameraDelegate = nullptr;
    float cameraSpeed = 800;
    engine::Vec3 cameraPosition{0, 0, 0};
    engine::Vec3 planetOffset{500, 0, 0};
    std::int32_t planetCount;
    std::int32_t planetIndex = 0;
};

}  // namespace game
