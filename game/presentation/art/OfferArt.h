#pragma once
// Pictures for the game's own video offer: two of the planets as lit globes (one ringed) and a
// jet seen from above, registered in the texture library as "OfferPlanet1", "OfferPlanet4" and
// "OfferJet".

#include <vector>

#include "engine/render/Texture.h"

namespace game::art {

engine::Texture BuildOfferPlanet(int planet);
engine::Texture BuildOfferJet();
std::vector<engine::Texture> BuildOfferArt();

// Registers them to be painted when first shown: they cost about 140 times a second of a sine
// tone to paint, and most runs never show a video.
void RegisterOfferArt();

}  // namespace game::art
