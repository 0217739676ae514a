/*
 * Keeps one planet index and makes the texts, the action button, the arrows and the camera target
 * follow it. OnStarted takes the index from the progress record; OnNext and OnPrevious then step
 * it, clear the action buttons and call LoadPlanet and UpdateButtons. Camera travel is spread over
 * frames: a step moves the target and sets a delegate, which OnLateUpdate runs until MoveCamera
 * clears it. PlayPlanet and ResumePlanet hand the index to the record before asking for the
 * loading scene, while OnBack goes by the record's planet and not by the one in view.
 */
#include "game/menus/PlanetSelector.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/Scenes.h"
#include "game/menus/SelectionScreen.h"
#include "game/progress/GameControl.h"
#include "game/progress/Planets.h"

namespace game {

namespace {
// Marks a progress record with no current planet; it is not a valid index into the catalogue.
constexpr std::int32_t kNoPlanet = -1;
constexpr float kNoticeSeconds = 3;
}  // namespace

PlanetSelector::PlanetSelector() : planetCount(static_cast<std::int32_t>(Planets::PLANETS.size())) {}

void PlanetSelector::Describe(engine::ComponentType<PlanetSelector>& t) {
    t.field("cameraObj", &PlanetSelector::cameraObj)
        .field("resumeButton", &PlanetSelector::resumeButton)
        .field("playButton", &PlanetSelector::playButton)
        .field("lockedButton", &PlanetSelector::lockedButton)
        .field("upcomingButton", &PlanetSelector::upcomingButton)
        .field("nextButton", &PlanetSelector::nextButton)
        .field("previousButton", &PlanetSelector::previousButton)
        .field("planetName", &PlanetSelector::planetName)
        .field("planetDetails", &PlanetSelector::planetDetails)
        .field("canvas", &PlanetSelector::canvas)
        .field("loadingPanelPrefab", &PlanetSelector::loadingPanelPrefab)
        .field("noPlanetNotice", &PlanetSelector::noPlanetNotice)
        .method("OnNext", &PlanetSelector::OnNext)
        .method("OnPrevious", &PlanetSelector::OnPrevious)
        .method("PlayPlanet", &PlanetSelector::PlayPlanet)
        .method("ResumePlanet", &PlanetSelector::ResumePlanet)
        .method("OnBack", &PlanetSelector::OnBack)
        .timed("HideNotice", &PlanetSelector::HideNotice);
}

// noPlanetNotice is not required here: OnBack and HideNotice test it before use.
void PlanetSelector::CheckAuthoring() const {
    selection::Required required;
    required.Need(bool(cameraObj), "cameraObj");
    required.Need(bool(resumeButton), "resumeButton");
    required.Need(bool(playButton), "playButton");
    required.Need(bool(lockedButton), "lockedButton");
    required.Need(bool(upcomingButton), "upcomingButton");
    required.Need(bool(nextButton), "nextButton");
    required.Need(bool(previousButton), "previousButton");
    required.Need(bool(planetName), "planetName");
    required.Need(bool(planetDetails), "planetDetails");
    required.Check("PlanetSelector", object());
}

void PlanetSelector::OnStarted() {
    CheckAuthoring();
    planetIndex = selection::Progress("PlanetSelector").planet;
    // The marker -1 passes as a normal state. With five planets, -2 and 5 are refused, while 0 to
    // 4 go through.
    if (planetIndex != kNoPlanet && (planetIndex < 0 || planetIndex >= planetCount)) {
        // Only an edited save file gets here; the screen opens as for a fresh game.
        engine::Log::Error("PlanetSelector: the progress planet " + std::to_string(planetIndex) +
                           " is outside the catalogue");
        planetIndex = kNoPlanet;
    }
    cameraPosition = cameraObj->position();
    UpdateButtons();
    if (planetIndex == kNoPlanet) {
        // LoadPlanet only turns a button on, so all four are cleared before it runs.
        HideActionButtons();
        planetIndex = 0;
        LoadPlanet();
        return;
    }
    // The camera is put in place at once, without a glide: planet 2 stands 2 x 500 = 1000 units
    // along x from where the scene put the camera.
    cameraPosition += static_cast<float>(planetIndex) * planetOffset;
    cameraObj->SetPosition(cameraPosition);
    LoadPlanet();
}

// Needs planetIndex inside the catalogue and the action buttons already hidden. The order of the
// tests decides: an unavailable planet is upcoming even if it is the current one, and the current
// one offers resume only when its station is not 0. The lock test is inclusive: with
// planetsUnlocked at 2, planets 0 to 2 can be played and 3 is locked.
void PlanetSelector::LoadPlanet() {
    const Planets::Planet& entry = Planets::PLANETS.at(static_cast<std::size_t>(planetIndex));
    planetName->text = std::string(entry.name);
    planetDetails->text = std::string(entry.details);
    const GameControl& progress = selection::Progress("PlanetSelector");
    if (!entry.available)
        selection::Show(upcomingButton, true);
    else if (planetIndex == progress.planet && progress.station != 0)
        selection::Show(resumeButton, true);
    else if (planetIndex > progress.planetsUnlocked)
        selection::Show(lockedButton, true);
    else
        selection::Show(playButton, true);
}

void PlanetSelector::UpdateButtons() {
    selection::Show(previousButton, planetIndex != 0 && planetIndex != kNoPlanet);
    selection::Show(nextButton, planetIndex != planetCount - 1);
}

void PlanetSelector::HideActionButtons() {
    selection::Show(upcomingButton, false);
    selection::Show(resumeButton, false);
    selection::Show(playButton, false);
    selection::Show(lockedButton, false);
}

void PlanetSelector::OnNext() {
    // The arrow is hidden at the end of the row; a stray call must not run off the catalogue.
    if (planetIndex >= planetCount - 1) return;
    // This is the target, not where the camera is now, so quick presses add up: two presses during
    // one glide put the target 1000 units further on.
    cameraPosition += planetOffset;
    cameraDelegate = &PlanetSelector::MoveCamera;
    HideActionButtons();
    ++planetIndex;
    LoadPlanet();
    UpdateButtons();
    HideNotice();
}

void PlanetSelector::OnPrevious() {
    // Covers the first planet and the -1 marker alike, so the index cannot step below 0.
    if (planetIndex <= 0) return;
    cameraPosition -= planetOffset;
    cameraDelegate = &PlanetSelector::MoveCamera;
    HideActionButtons();
    --planetIndex;
    LoadPlanet();
    UpdateButtons();
    HideNotice();
}

void PlanetSelector::OnLateUpdate() {
    // The delegate is null while the camera rests, so the camera is moved only during a glide.
    if (cameraDelegate) (this->*cameraDelegate)();
}

void PlanetSelector::MoveCamera() {
    // At speed 800 a step of 500 units takes about 0.6 seconds. Clearing the delegate on arrival
    // is also what makes cameraMoving false.
    if (selection::Glide(*cameraObj, cameraPosition, cameraSpeed, world().time().deltaTime))
        cameraDelegate = nullptr;
}

void PlanetSelector::PlayPlanet() {
    // Play goes through ResetToPlanet and resume through SetPlanet; that call is the only
    // difference between the two.
    selection::Progress("PlanetSelector").ResetToPlanet(planetIndex);
    Scenes::Load(world(), Scenes::LOADING);
}

void PlanetSelector::ResumePlanet() {
    selection::Progress("PlanetSelector").SetPlanet(planetIndex);
    Scenes::Load(world(), Scenes::LOADING);
}

void PlanetSelector::OnBack() {
    const std::int32_t planet = selection::Progress("PlanetSelector").planet;
    if (!Scenes::HasPlanetScene(planet)) {
        // Nowhere to go back to: stay, running, and say why.
        engine::Log::Info("No planet to go back to (planet " + std::to_string(planet) +
                          "): choose one to play");
        if (noPlanetNotice) {
            noPlanetNotice->SetActive(true);
            // Dropping the pending call restarts the wait: a second press after 2 seconds keeps
            // the notice up until second 5, not second 3.
            CancelInvoke("HideNotice");
            Invoke("HideNotice", kNoticeSeconds);
        }
        return;
    }
    // Time stops only past the early return above, so a refused back leaves the screen running.
    world().SetTimeScale(0);
    Scenes::ShowLoadingPanel(canvas, loadingPanelPrefab);
    engine::Log::Info("LoadLevelScene");
    const std::string scene = Scenes::PlanetScene(planet);
    engine::Log::Info("Load Scene Name -> " + scene);
    Scenes::Load(world(), scene);
}

// Called by the timer and by both arrows, so it may find the notice already hidden.
void PlanetSelector::HideNotice() {
    if (noPlanetNotice) noPlanetNotice->SetActive(false);
}

}  // namespace game
