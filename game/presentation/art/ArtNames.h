#pragma once
// The names under which the game's procedural meshes, their materials and its synthesised clips
// are registered, for whoever writes scenes and templates. A model's materials are named
// "<mesh>.<part>", one per sub-mesh in the order listed with the model.

#include <array>
#include <string_view>

namespace game::art {

// --- Meshes ----------------------------------------------------------------------------------
// Jets: nose towards +z, y up, about 5-6 units long. "JetN" has the parts Hull, Trim, Canopy,
// Glow; "JetN.Flame" (parts Flame, Core) is meant for the "Engines" child, whose origin sits at
// the nozzles, and grows backwards along -z so that scaling the object in z stretches it.
inline constexpr std::array<std::string_view, 4> kJetMeshes = {"Jet0", "Jet1", "Jet2", "Jet3"};
inline constexpr std::array<std::string_view, 4> kJetFlameMeshes = {"Jet0.Flame", "Jet1.Flame", "Jet2.Flame",
                                                                    "Jet3.Flame"};

// Hazards and pickups stand on y = 0 unless said otherwise.
inline constexpr std::string_view kObstacle = "Obstacle";          // Body, Stripes
inline constexpr std::string_view kLaserGrid = "LaserGrid";        // Frame, Emitters, Beams
inline constexpr std::string_view kMine = "Mine";                  // Shell, Spikes, Lights; centred
inline constexpr std::string_view kStopper = "Stopper";            // Post, Bands, Base
inline constexpr std::string_view kFuelCell = "FuelCell";          // Casing, Core; centred
inline constexpr std::string_view kBoostCapsule = "BoostCapsule";  // Body, Fins, Glow; along z, centred
inline constexpr std::string_view kFinishGate = "FinishGate";      // Frame, Lights, Banner

// Planets: radius 1, centred. Parts Surface (vertex coloured in bands) and, on some, Rings.
inline constexpr std::array<std::string_view, 6> kPlanetMeshes = {"Planet0", "Planet1", "Planet2",
                                                                  "Planet3", "Planet4", "Planet5"};
// The uncharted planet of the selector: parts Surface and Veil (a glow shell).
inline constexpr std::string_view kVeiledPlanet = "PlanetVeiled";

// Passenger ships: nose towards +z, centred. Parts Hull, Trim, Windows, Glow.
inline constexpr std::array<std::string_view, 3> kPassengerShipMeshes = {"PassengerShip0", "PassengerShip1",
                                                                         "PassengerShip2"};

// Effect pieces for particle meshes: centred, about 1 unit across.
inline constexpr std::string_view kFireball = "Fireball";    // Fire
inline constexpr std::string_view kSmokePuff = "SmokePuff";  // Smoke
inline constexpr std::string_view kDebris = "Debris";        // Shard

// --- Clips -----------------------------------------------------------------------------------
inline constexpr std::string_view kEngineHum = "EngineHum";  // seamless loop
inline constexpr std::string_view kBoost = "Boost";
inline constexpr std::string_view kShift = "Shift";
inline constexpr std::string_view kLock = "Lock";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kHitObstacle = "HitObstacle";
inline constexpr std::string_view kHitLaser = "HitLaser";
inline constexpr std::string_view kHitMine = "HitMine";
inline constexpr std::string_view kHitStopper = "HitStopper";
inline constexpr std::string_view kExplosion = "Explosion";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kFuelLow = "FuelLow";
inline constexpr std::string_view kFuelEmpty = "FuelEmpty";
inline constexpr std::string_view kTimeOutBeep = "TimeOutBeep";
inline constexpr std::string_view kCoins = "Coins";
inline constexpr std::string_view kClickPositive = "ClickPositive";
inline constexpr std::string_view kClickNegative = "ClickNegative";

inline constexpr std::array<std::string_view, 17> kEffectClips = {
    kEngineHum, kBoost,       kShift,      kLock,          kJump,         kHitObstacle,
    kHitLaser,  kHitMine,     kHitStopper, kExplosion,     kFinish,       kFuelLow,
    kFuelEmpty, kTimeOutBeep, kCoins,      kClickPositive, kClickNegative};

// --- Textures --------------------------------------------------------------------------------
inline constexpr std::string_view kCoinIcon = "Coin";        // gold coin, 64x64
inline constexpr std::string_view kLifeIcon = "Life";        // a small jet from above, 64x64
inline constexpr std::string_view kCrosshair = "Crosshair";  // ring with ticks, 64x64
inline constexpr std::string_view kCursor = "Cursor";        // arrow with its tip at the centre, 32x32
// White icons, tinted where they are shown, 96x96: the on-screen controls' arrows, jump, boost
// (also the boost gauge's) and pause, the fuel gauge's drop, and the panels' buttons.
inline constexpr std::string_view kIconLeft = "IconLeft";
inline constexpr std::string_view kIconRight = "IconRight";
inline constexpr std::string_view kIconJump = "IconJump";
inline constexpr std::string_view kIconBoost = "IconBoost";
inline constexpr std::string_view kIconPause = "IconPause";
inline constexpr std::string_view kIconFuel = "IconFuel";
inline constexpr std::string_view kIconPlay = "IconPlay";
inline constexpr std::string_view kIconRetry = "IconRetry";
inline constexpr std::string_view kIconHome = "IconHome";
inline constexpr std::string_view kIconSettings = "IconSettings";
inline constexpr std::string_view kIconVideo = "IconVideo";
inline constexpr std::string_view kIconLock = "IconLock";
inline constexpr std::string_view kIconClose = "IconClose";
inline constexpr std::string_view kIconPlanet = "IconPlanet";
inline constexpr std::string_view kIconJet = "IconJet";
inline constexpr std::array<std::string_view, 15> kControlIcons = {
    kIconLeft, kIconRight,    kIconJump,  kIconBoost, kIconPause, kIconFuel,   kIconPlay, kIconRetry,
    kIconHome, kIconSettings, kIconVideo, kIconLock,  kIconClose, kIconPlanet, kIconJet};
// Interface shapes, white: sliced ones carry their border (a button lit from above, a flat panel,
// a pill for bars, the glowing frame round a panel); the round control is drawn whole. The title
// emblem (three lanes under a jet) keeps its own colours.
inline constexpr std::string_view kButtonSprite = "RoundedButton";  // 64x64, border 20
inline constexpr std::string_view kPanelSprite = "RoundedPanel";    // 64x64, border 24
inline constexpr std::string_view kPillSprite = "Pill";             // 32x32, border 16
inline constexpr std::string_view kFrameSprite = "PanelFrame";      // 64x64, border 26
inline constexpr std::string_view kRoundControl = "RoundControl";   // 128x128
inline constexpr std::string_view kTitleEmblem = "TitleEmblem";     // 128x128
// Glow textures, white, drawn additively and tinted by their materials: across a lane's strip
// a hot core in a soft halo, along it a brighter dash every repeat, 64x64.
inline constexpr std::string_view kLaneGlow = "LaneGlow";
// Round the sky (wrapping across) a nebula's clouds, fading at the top and bottom, 128x128.
inline constexpr std::string_view kNebula = "Nebula";
// Planet surfaces, grey, for the sky planets' materials (u round the planet, v pole to pole),
// 256x256: fine streaks with a storm in the belts, and a field of craters.
inline constexpr std::string_view kPlanetBands = "PlanetBands";
inline constexpr std::string_view kPlanetCraters = "PlanetCraters";
// The video offer's pictures, 160x160: planets 1 (ringed) and 4 lit from the upper left, a jet
// from above, nose up.
inline constexpr std::string_view kOfferPlanetRinged = "OfferPlanet1";
inline constexpr std::string_view kOfferPlanetLava = "OfferPlanet4";
inline constexpr std::string_view kOfferJet = "OfferJet";

// Songs for the music player's list, each 30-90 s.
inline constexpr std::array<std::string_view, 3> kMusicClips = {"Music0", "Music1", "Music2"};

}  // namespace game::art
