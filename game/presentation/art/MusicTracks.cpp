/*
 * Describes three songs as data and renders one on request. Make fills the basic fields, Styles
 * then overrides patterns and cutoffs for two of them, and BuildMusic passes the chosen style
 * through RenderSong into a clip.
 */
#include "game/presentation/art/MusicTracks.h"

#include <algorithm>

#include "game/presentation/art/ArtNames.h"

namespace game::art {

namespace {

using Wave = engine::Synth::Wave;

SongStyle Make(float bpm, int root, std::vector<int> scale, std::vector<int> chords, int bars,
               std::uint32_t seed, Wave lead, Wave bass) {
    SongStyle s;
    s.bpm = bpm;
    s.root = root;
    s.scale = std::move(scale);
    s.chords = std::move(chords);
    s.bars = bars;
    s.seed = seed;
    s.lead = lead;
    s.bass = bass;
    return s;
}

// Semitones above the root within one octave; degrees past the seventh wrap into the next octave.
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};

// Chords are scale degrees counted from 0: with root 45, degree 5 of the minor scale is note 45 +
// 8 = 53.
std::vector<SongStyle> Styles() {
    // "Night Run": A minor, driving four-to-the-floor.
    SongStyle a = Make(120, 45, kMinor, {0, 5, 2, 6}, 24, 0x5eed01, Wave::Square, Wave::Saw);
    // "Afterburner": E dorian, faster, offbeat bass.
    SongStyle b = Make(138, 40, kDorian, {0, 3, 0, 6, 0, 3, 4, 6}, 32, 0x5eed02, Wave::Saw, Wave::Square);
    b.kick = "x.....x...x.....";
    b.hat = "x.x.x.x.x.x.x.xx";
    // In a bassline x plays the chord's root, o the note four degrees up, + the root an octave
    // higher, and a dot rests.
    b.bassline = ".x.x.x.x.x.x.+.o";
    b.leadCutoff = 2800;
    // "Drift": C major, slow and airy, halftime snare.
    SongStyle c = Make(96, 48, kMajor, {0, 4, 5, 3}, 16, 0x5eed03, Wave::Triangle, Wave::Triangle);
    c.kick = "x.........x.....";
    c.snare = "........x.......";
    c.hat = "..x...x...x...x.";
    c.bassline = "x...x..ox...x.+.";
    c.introBars = 2;
    c.leadCutoff = 5000;
    return {a, b, c};
}

}  // namespace

const SongStyle& MusicStyle(int index) {
    static const std::vector<SongStyle> styles = Styles();
    return styles[static_cast<std::size_t>(std::clamp(index, 0, kMusicCount - 1))];
}

engine::ClipRef BuildMusic(int index) {
    // Clamped here as well as in MusicStyle, because the index also picks the clip name.
    index = std::clamp(index, 0, kMusicCount - 1);
    // Songs are most of the game's sound memory: 16-bit samples halve it.
    return engine::Synth::MakeClip(std::string(kMusicClips[static_cast<std::size_t>(index)]),
                                   RenderSong(MusicStyle(index), kMusicRate), kMusicRate,
                                   engine::ClipStorage::Pcm16);
}

}  // namespace game::art
