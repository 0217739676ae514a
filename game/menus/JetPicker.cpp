/*
 * Steps through the jet catalogue with one index, jetIndex, that decides the name, the stats, the
 * action button and the arrows. Each step hides the action buttons, moves the index, fills the
 * screen and then updates the arrows. The camera runs separately: the arrows only shift its
 * target, and late updates glide it there until it arrives. What may be done with a jet is read
 * from the player's progress, which selecting and buying change.
 */
#include "game/menus/JetPicker.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/Scenes.h"
#include "game/menus/SelectionScreen.h"
#include "game/progress/GameControl.h"
#include "game/progress/Jets.h"

namespace game {

JetPicker::JetPicker() : jetsCount(static_cast<std::int32_t>(Jets::JETS.size())) {}

void JetPicker::Describe(engine::ComponentType<JetPicker>& t) {
    t.field("cameraObj", &JetPicker::cameraObj)
        .field("selectButton", &JetPicker::selectButton)
        .field("selectedButton", &JetPicker::selectedButton)
        .field("lockedButton", &JetPicker::lockedButton)
        .field("buyButton", &JetPicker::buyButton)
        .field("buyCostText", &JetPicker::buyCostText)
        .field("upcomingButton", &JetPicker::upcomingButton)
        .field("nextButton", &JetPicker::nextButton)
        .field("previousButton", &JetPicker::previousButton)
        .field("jetName", &JetPicker::jetName)
        .field("speedSlider", &JetPicker::speedSlider)
        .field("shiftSlider", &JetPicker::shiftSlider)
        .field("mileageSlider", &JetPicker::mileageSlider)
        .field("boostSlider", &JetPicker::boostSlider)
        .field("canvas", &JetPicker::canvas)
        .field("loadingPanelPrefab", &JetPicker::loadingPanelPrefab)
        .field("noCoinsPrefab", &JetPicker::noCoinsPrefab)
        .field("coinsHandler", &JetPicker::coinsHandler)
        .method("OnNext", &JetPicker::OnNext)
        .method("OnPrevious", &JetPicker::OnPrevious)
        .method("Selectjet", &JetPicker::Selectjet)
        .method("BuyJet", &JetPicker::BuyJet)
        .method("OnBack", &JetPicker::OnBack);
}

// The canvas and the two panel templates are left out on purpose of this list: they are needed
// only once a panel opens, and are checked at that point.
void JetPicker::CheckAuthoring() const {
    selection::Required required;
    required.Need(bool(cameraObj), "cameraObj");
    required.Need(bool(selectButton), "selectButton");
    required.Need(bool(selectedButton), "selectedButton");
    required.Need(bool(lockedButton), "lockedButton");
    required.Need(bool(buyButton), "buyButton");
    required.Need(bool(buyCostText), "buyCostText");
    required.Need(bool(upcomingButton), "upcomingButton");
    required.Need(bool(nextButton), "nextButton");
    required.Need(bool(previousButton), "previousButton");
    required.Need(bool(jetName), "jetName");
    required.Need(bool(speedSlider), "speedSlider");
    required.Need(bool(shiftSlider), "shiftSlider");
    required.Need(bool(mileageSlider), "mileageSlider");
    required.Need(bool(boostSlider), "boostSlider");
    required.Need(bool(coinsHandler), "coinsHandler");
    required.Check("JetPicker", object());
}

void JetPicker::OnStarted() {
    CheckAuthoring();
    // The camera's place in the scene becomes the target for jet 0. Nothing moves it on opening,
    // so the scene must already have it facing the first jet.
    cameraPosition = cameraObj->position();
    coinsHandler->SetCoins(selection::Progress("JetPicker").coins);
    // The index starts at -1, so this first step lands on jet 0.
    LoadNextJet();
}

// LoadJet shows one button and hides none, so the previous jet's button would stay on screen
// without this.
void JetPicker::HideActionButtons() {
    selection::Show(selectButton, false);
    selection::Show(selectedButton, false);
    selection::Show(buyButton, false);
    selection::Show(lockedButton, false);
    selection::Show(upcomingButton, false);
}

void JetPicker::LoadNextJet() {
    HideActionButtons();
    ++jetIndex;
    LoadJet();
    UpdateButtons();
}

void JetPicker::LoadPreviousJet() {
    HideActionButtons();
    --jetIndex;
    LoadJet();
    UpdateButtons();
}

void JetPicker::LoadJet() {
    // The checked access throws for an index outside the catalogue; a negative one turns into a
    // huge unsigned value and is refused too.
    const Jets::Jet& entry = Jets::JETS.at(static_cast<std::size_t>(jetIndex));
    jetName->text = std::string(entry.name);
    speedSlider->SetValue(static_cast<float>(entry.maxSpeed));
    shiftSlider->SetValue(static_cast<float>(entry.shiftSpeed));
    mileageSlider->SetValue(static_cast<float>(entry.mileage));
    boostSlider->SetValue(static_cast<float>(entry.boost));
    const GameControl& progress = selection::Progress("JetPicker");
    // The order of the tests matters, as each one assumes the earlier ones failed. jetsOwned and
    // jetsUnlocked are compared as highest indices, not as counts. With jet 1 in use, jetsOwned 2
    // and jetsUnlocked 4, jets 0 and 2 can be selected, 1 is selected, 3 and 4 are for sale and 5
    // is locked; an unavailable jet is upcoming whatever the progress says.
    if (!entry.available) {
        selection::Show(upcomingButton, true);
    } else if (jetIndex == progress.jet) {
        selection::Show(selectedButton, true);
    } else if (jetIndex <= progress.jetsOwned) {
        selection::Show(selectButton, true);
    } else if (jetIndex <= progress.jetsUnlocked) {
        buyCostText->text = std::to_string(entry.costInCoins);
        selection::Show(buyButton, true);
    } else {
        selection::Show(lockedButton, true);
    }
}

// The arrows disappear at the ends of the row; with a single jet in the catalogue both would be
// hidden.
void JetPicker::UpdateButtons() {
    engine::Log::Info("Update Buttons -> Jet Index" + std::to_string(jetIndex));
    selection::Show(previousButton, jetIndex != 0);
    selection::Show(nextButton, jetIndex != jetsCount - 1);
}

void JetPicker::OnNext() {
    // The arrow is hidden at the end of the row; a stray call must not run off the catalogue.
    if (jetIndex >= jetsCount - 1) return;
    // Shifts the target, not the camera's current position, so pressing again in mid-glide still
    // ends exactly on a jet: two quick presses from x 0 aim at 400.
    cameraPosition += jetOffset;
    cameraDelegate = &JetPicker::MoveCamera;
    LoadNextJet();
}

void JetPicker::OnPrevious() {
    // Keeps the index from dropping below 0, and returns before the camera target moves, so the
    // two stay in step.
    if (jetIndex <= 0) return;
    cameraPosition -= jetOffset;
    cameraDelegate = &JetPicker::MoveCamera;
    LoadPreviousJet();
}

// The pointer is null while the camera is at rest, so there is work to do only during a glide.
void JetPicker::OnLateUpdate() {
    if (cameraDelegate) (this->*cameraDelegate)();
}

void JetPicker::MoveCamera() {
    // Glide returns true on arrival, which ends the movement until an arrow sets the pointer
    // again.
    if (selection::Glide(*cameraObj, cameraPosition, cameraSpeed, world().time().deltaTime))
        cameraDelegate = nullptr;
}

void JetPicker::Selectjet() {
    selection::Progress("JetPicker").SetJet(jetIndex);
    selection::Show(selectButton, false);
    selection::Show(selectedButton, true);
}

void JetPicker::BuyJet() {
    const std::int32_t price = Jets::JETS.at(static_cast<std::size_t>(jetIndex)).costInCoins;
    GameControl& progress = selection::Progress("JetPicker");
    // A balance equal to the price is enough. When short, the player gets the no-coins panel and
    // neither coins nor ownership change.
    if (progress.coins < price) {
        if (noCoinsPrefab.empty()) throw engine::AuthoringError("JetPicker: no noCoinsPrefab");
        if (!canvas) throw engine::AuthoringError("JetPicker: no canvas for the no-coins panel");
        world().Instantiate(noCoinsPrefab, canvas.get());
        return;
    }
    // The counter on screen and the stored progress are charged separately, and both must be given
    // the same price.
    coinsHandler->DeductCoins(price);
    progress.BuyJet(jetIndex);
    progress.DeductCoins(price);
    selection::Show(buyButton, false);
    // Buying does not select: the jet in use stays the same until Selectjet is called.
    selection::Show(selectButton, true);
}

void JetPicker::OnBack() {
    const std::int32_t planet = selection::Progress("JetPicker").planet;
    // Without a planet scene to return to (none chosen yet, or all done) the planet selector is
    // the way on.
    const std::string scene =
        Scenes::HasPlanetScene(planet) ? Scenes::PlanetScene(planet) : std::string(Scenes::LEVELS);
    // Game time is stopped only on the way to a planet scene; the planet selector is entered with
    // the time scale left as it was.
    if (Scenes::HasPlanetScene(planet)) world().SetTimeScale(0);
    // Comes before the load request because the new scene replaces this one at the end of the
    // frame.
    Scenes::ShowLoadingPanel(canvas, loadingPanelPrefab);
    engine::Log::Info("Load Scene Name -> " + scene);
    Scenes::Load(world(), scene);
}

}  // namespace game
