#pragma once
// A small step sequencer for the game's songs: drums from noise, a bass line on the chord roots,
// an arpeggio, and a lead that repeats short motifs made up from a seed, so a song has hooks and
// is the same on every run. Bars are 16 sixteenth-note steps.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

namespace game::art {

struct SongStyle {
    float bpm = 120;
    int root = 57;            // MIDI note of the key's tonic, in the bass octave
    std::vector<int> scale;   // semitones above the tonic, ascending, within one octave
    std::vector<int> chords;  // scale degree of each bar's chord, cycled
    int bars = 16;
    std::uint32_t seed = 1;  // picks the motifs
    engine::Synth::Wave lead = engine::Synth::Wave::Square;
    engine::Synth::Wave bass = engine::Synth::Wave::Triangle;
    // One character per step, cycled over the bar: 'x' hit, '.' rest.
    std::string kick = "x...x...x...x...";
    std::string snare = "....x.......x...";
    std::string hat = "..x...x...x...x.";
    // 'x' the chord root, 'o' its fifth, '+' the root an octave up.
    std::string bassline = "x.x.x.x.x.x.x.xo";
    float leadCutoff = 3500;  // Hz, softens the lead's edges
    int introBars = 4;        // drums and bass only
};

// Seconds: bars × 4 beats at the tempo.
float SongLength(const SongStyle& style);
// Mono samples of exactly SongLength seconds, peak 0.85, faded out over the last bar.
std::vector<float> RenderSong(const SongStyle& style, int rate);

}  // namespace game::art
