#pragma once
// The rewarded-video module in one include:
//   AdService.h       the service the game calls: initialise, ready, show, listeners
//   AdListener.h      the callbacks it delivers on the main thread, and ShowResult
//   AdNetwork.h       the provider interface behind it (a phone build puts a real network here)
//   LocalAdNetwork.h  the game's own video offer, with the --ads modes
//   VideoOfferScreen.h   the offer's overlay component

#include "engine/ads/AdListener.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdService.h"
#include "engine/ads/LocalAdNetwork.h"
#include "engine/ads/VideoOfferScreen.h"

namespace engine {

// Makes the overlay's component known to scene and template files.
void RegisterAdComponents();

}  // namespace engine
