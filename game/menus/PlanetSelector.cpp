#include "game/menus/PlanetSelector.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/Scenes.h"
#include "game/progress/GameControl.h"
#include "game/progress/Planets.h"

namespace game {

namespace {
constexpr std::int32_t kNoPlanet = -1;
constexpr float kNoticeSeconds = 3;

GameControl& Progress() {
    if (!GameControl::control) throw engine::AuthoringError("PlanetSelector: no GameControl in the scene");
    return *GameControl::control;
}

void Show(const engine::Ref<engine::Object>& o, bool on) { o->SetActive(on); }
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

void PlanetSelector::CheckAuthoring() const {
    std::string missing;
    auto need = [&](bool set, const char* name) {
        if (!set) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    need(bool(cameraObj), "cameraObj");
    need(bool(resumeButton), "resumeButton");
    need(bool(playButton), "playButton");
    need(bool(lockedButton), "lockedButton");
    need(bool(upcomingButton), "upcomingButton");
    need(bool(nextButton), "nextButton");
    need(bool(previousButton), "previousButton");
    need(bool(planetName), "planetName");
    need(bool(planetDetails), "planetDetails");
    if (!missing.empty())
        throw engine::AuthoringError("PlanetSelector on '" + object().path() + "': not set: " + missing);
}

void PlanetSelector::OnStarted() {
    CheckAuthoring();
    planetIndex = Progress().planet;
    if (planetIndex != kNoPlanet && (planetIndex < 0 || planetIndex >= planetCount)) {
        // Only an edited save file gets here; the screen opens as for a fresh game.
        engine::Log::Error("PlanetSelector: the progress planet " + std::to_string(planetIndex) +
                           " is outside the catalogue");
        planetIndex = kNoPlanet;
    }
    cameraPosition = cameraObj->position();
    UpdateButtons();
    if (planetIndex == kNoPlanet) {
        HideActionButtons();
        planetIndex = 0;
        LoadPlanet();
        return;
    }
    cameraPosition += static_cast<float>(planetIndex) * planetOffset;
    cameraObj->SetPosition(cameraPosition);
    LoadPlanet();
}

void PlanetSelector::LoadPlanet() {
    const Planets::Planet& entry = Planets::PLANETS.at(static_cast<std::size_t>(planetIndex));
    planetName->text = std::string(entry.name);
    planetDetails->text = std::string(entry.details);
    const GameControl& progress = Progress();
    if (!entry.available)
        Show(upcomingButton, true);
    else if (planetIndex == progress.planet && progress.station != 0)
        Show(resumeButton, true);
    else if (planetIndex > progress.planetsUnlocked)
        Show(lockedButton, true);
    else
        Show(playButton, true);
}

void PlanetSelector::UpdateButtons() {
    Show(previousButton, planetIndex != 0 && planetIndex != kNoPlanet);
    Show(nextButton, planetIndex != planetCount - 1);
}

void PlanetSelector::HideActionButtons() {
    Show(upcomingButton, false);
    Show(resumeButton, false);
    Show(playButton, false);
    Show(lockedButton, false);
}

void PlanetSelector::OnNext() {
    // The arrow is hidden at the end of the row; a stray call must not run off the catalogue.
    if (planetIndex >= planetCount - 1) return;
    cameraPosition += planetOffset;
    cameraDelegate = &PlanetSelector::MoveCamera;
    HideActionButtons();
    ++planetIndex;
    LoadPlanet();
    UpdateButtons();
    HideNotice();
}

void PlanetSelector::OnPrevious() {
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
    if (cameraDelegate) (this->*cameraDelegate)();
}

void PlanetSelector::MoveCamera() {
    const float step = cameraSpeed * world().time().deltaTime;
    cameraObj->SetPosition(engine::MoveTowards(cameraObj->position(), cameraPosition, step));
    if (engine::ApproxEqual(cameraObj->position(), cameraPosition)) cameraDelegate = nullptr;
}

void PlanetSelector::PlayPlanet() {
    Progress().ResetToPlanet(planetIndex);
    Scenes::Load(world(), Scenes::LOADING);
}

void PlanetSelector::ResumePlanet() {
    Progress().SetPlanet(planetIndex);
    Scenes::Load(world(), Scenes::LOADING);
}

void PlanetSelector::OnBack() {
    const std::int32_t planet = Progress().planet;
    if (!Scenes::HasPlanetScene(planet)) {
        // Nowhere to go back to: stay, running, and say why.
        engine::Log::Info("No planet to go back to (planet " + std::to_string(planet) +
                          "): choose one to play");
        if (noPlanetNotice) {
            noPlanetNotice->SetActive(true);
            CancelInvoke("HideNotice");
            Invoke("HideNotice", kNoticeSeconds);
        }
        return;
    }
    world().SetTimeScale(0);
    Scenes::ShowLoadingPanel(canvas, loadingPanelPrefab);
    engine::Log::Info("LoadLevelScene");
    const std::string scene = Scenes::PlanetScene(planet);
    engine::Log::Info("Load Scene Name -> " + scene);
    Scenes::Load(world(), scene);
}

void PlanetSelector::HideNotice() {
    if (noPlanetNotice) noPlanetNotice->SetActive(false);
}

}  // namespace game
