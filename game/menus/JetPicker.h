#pragma once
// The jet hangar: the jets stand in a row along x and the camera glides from one to the next,
// while the screen shows the jet's name, its four stats and one action for it: selected,
// select, buy (with the price), locked or upcoming. Buying counts the hangar's coin counter
// down; back returns to the current planet's scene. The hangar always opens on the first jet.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/math/Math.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/Coins.h"

namespace game {

class JetPicker final : public engine::Component {
public:
    STARLANE_COMPONENT(JetPicker);

    using CameraMoveDelegate = void (JetPicker::*)();

    JetPicker();

    engine::Ref<engine::Object> cameraObj;
    engine::Ref<engine::Object> selectButton;
    engine::Ref<engine::Object> selectedButton;
    engine::Ref<engine::Object> lockedButton;
    engine::Ref<engine::Object> buyButton;
    engine::Ref<engine::Text> buyCostText;
    engine::Ref<engine::Object> upcomingButton;
    engine::Ref<engine::Object> nextButton;
    engine::Ref<engine::Object> previousButton;
    engine::Ref<engine::Text> jetName;
    engine::Ref<engine::Slider> speedSlider;
    engine::Ref<engine::Slider> shiftSlider;
    engine::Ref<engine::Slider> mileageSlider;
    engine::Ref<engine::Slider> boostSlider;
    engine::Ref<engine::Object> canvas;
    engine::TemplateRef loadingPanelPrefab;
    engine::TemplateRef noCoinsPrefab;
    engine::Ref<Coins> coinsHandler;

    void OnNext();
    void OnPrevious();
    void Selectjet();
    void BuyJet();
    void OnBack();

    std::int32_t shownJet() const { return jetIndex; }
    const engine::Vec3& cameraTarget() const { return cameraPosition; }
    bool cameraMoving() const { return cameraDelegate != nullptr; }

    static void Describe(engine::ComponentType<JetPicker>& t);

protected:
    void OnStarted() override;
    void OnLateUpdate() override;

private:
    void LoadNextJet();
    void LoadPreviousJet();
    void LoadJet();
    void UpdateButtons();
    void HideActionButtons();
    void MoveCamera();
    void CheckAuthoring() const;

    CameraMoveDelegate cameraDelegate = nullptr;
    float cameraSpeed = 400;
    engine::Vec3 cameraPosition{0, 0, 0};
    engine::Vec3 jetOffset{200, 0, 0};
    std::int32_t jetsCount;
    std::int32_t jetIndex = -1;
};

}  // namespace game
