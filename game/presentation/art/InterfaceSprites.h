#pragma once
// The shapes the interface is drawn with, white and tinted by each image's colour (names in
// ArtNames.h): rounded boxes and a pill meant for sliced images (they carry their border), a
// soft-rimmed frame that glows round a panel, the round on-screen control, and the emblem over
// the main menu's title, which keeps its own colours.

#include <vector>

#include "game/presentation/art/Icons.h"

namespace game::art {

std::vector<Picture> InterfaceSpritePictures();

}  // namespace game::art
