/*
 * Collects the generated models into one list and passes models, sounds and textures on for
 * registration. RegisterGameArt runs the steps in turn, and its mesh step registers whatever
 * BuildAllModels returns, so a model missing from that list is not registered here. Effect clips
 * are built during registration, while a song is given only a maker that holds its index.
 */
#include "game/presentation/art/GameArt.h"

#include "engine/audio/ClipLibrary.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/HazardModels.h"
#include "game/presentation/art/Icons.h"
#include "game/presentation/art/JetModels.h"
#include "game/presentation/art/MusicTracks.h"
#include "game/presentation/art/OfferArt.h"
#include "game/presentation/art/PickupModels.h"
#include "game/presentation/art/PlanetModels.h"
#include "game/presentation/art/PlanetTextures.h"
#include "game/presentation/art/ShipModels.h"
#include "game/presentation/art/SoundEffects.h"

namespace game::art {

std::vector<Model> BuildAllModels() {
    std::vector<Model> out;
    for (int i = 0; i < kJetCount; ++i) {
        out.push_back(BuildJet(i));
        out.push_back(BuildJetFlame(i));
    }
    // These builders share one signature, no arguments and a Model returned, which lets the braced
    // list become an array of one function pointer type. A builder that needs an index cannot join
    // it and gets a loop of its own.
    for (auto make : {BuildObstacle, BuildLaserGrid, BuildMine, BuildStopper, BuildFuelCell,
                      BuildBoostCapsule, BuildFinishGate, BuildFireball, BuildSmokePuff, BuildDebris})
        out.push_back(make());
    for (int i = 0; i < kPlanetCount; ++i) out.push_back(BuildPlanet(i));
    out.push_back(BuildVeiledPlanet());
    for (int i = 0; i < kPassengerShipCount; ++i) out.push_back(BuildPassengerShip(i));
    return out;
}

void RegisterGameMeshes() {
    for (const Model& m : BuildAllModels()) RegisterModel(m);
}

void RegisterGameSounds() {
    auto& clips = engine::ClipLibrary::Get();
    for (const engine::ClipRef& c : BuildAllEffects()) clips.Register(c);
    // Songs are made when a scene first plays them: most runs play one or none.
    for (int i = 0; i < kMusicCount; ++i)
        clips.RegisterMaker(std::string(kMusicClips[static_cast<std::size_t>(i)]),
                            [i] { return BuildMusic(i); });
}

void RegisterGameArt() {
    RegisterGameMeshes();
    RegisterGameSounds();
    RegisterGameIcons();
    RegisterPlanetTextures();
    RegisterOfferArt();
}

}  // namespace game::art
