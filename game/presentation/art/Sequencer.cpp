#include "game/presentation/art/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include "game/presentation/art/Tones.h"

namespace game::art {

using engine::Synth;
using Wave = Synth::Wave;

namespace {

struct Note {
    int step;    // within the motif
    int length;  // in steps
    int degree;  // scale degrees above the chord's root
};

// A two-bar motif: rhythm from a handful of cells, pitches stepping around chord tones, landing
// on a chord tone on the strong beats.
std::vector<Note> MakeMotif(std::uint32_t& rng) {
    auto next = [&rng](std::uint32_t n) {
        rng ^= rng << 13;
        rng ^= rng >> 17;
        rng ^= rng << 5;
        return rng % n;
    };
    const int cells[][4] = {{4, 0, 0, 0}, {2, 2, 0, 0}, {3, 1, 0, 0}, {1, 1, 2, 0}, {2, 1, 1, 0}};
    std::vector<Note> out;
    int step = 0, degree = static_cast<int>(next(3)) * 2;
    while (step < 32) {
        const int* cell = cells[next(5)];
        for (int k = 0; k < 4 && cell[k] > 0 && step < 32; ++k) {
            bool strong = step % 8 == 0;
            if (strong) {
                degree = static_cast<int>(next(3)) * 2;  // root, third or fifth
            } else {
                int move = static_cast<int>(next(5)) - 2;
                degree = std::clamp(degree + move, -2, 7);
            }
            // An occasional rest keeps the line breathing.
            if (strong || next(6) != 0) out.push_back({step, cell[k], degree});
            step += cell[k];
        }
    }
    return out;
}

int ScaleNote(const SongStyle& s, int degree) {
    const int n = static_cast<int>(s.scale.size());
    int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int index = degree - octave * n;
    return s.root + 12 * octave + s.scale[static_cast<std::size_t>(index)];
}

bool Hit(const std::string& pattern, int step) {
    return !pattern.empty() && pattern[static_cast<std::size_t>(step) % pattern.size()] == 'x';
}

}  // namespace

float SongLength(const SongStyle& style) { return static_cast<float>(style.bars) * 4 * 60 / style.bpm; }

std::vector<float> RenderSong(const SongStyle& s, int rate) {
    if (s.scale.empty() || s.chords.empty() || s.bars <= 0 || !(s.bpm > 0)) return {};
    const float step = 60 / s.bpm / 4;
    const auto total = static_cast<std::size_t>(std::lround(SongLength(s) * static_cast<float>(rate)));

    // Drum hits are the same every time: render each once.
    const auto kick = Synth::Render(MakeTone(Wave::Sine, 150, 45, 0.18f, 0.9f, {0.001f, 0, 1, 0.15f}), rate);
    auto snare =
        Synth::Render(MakeTone(Wave::Noise, 1, 0, 0.14f, 0.5f, {0.001f, 0.03f, 0.4f, 0.1f}, 77), rate);
    Synth::LowPass(snare, 5000, rate);
    Synth::MixInto(
        snare, Synth::Render(MakeTone(Wave::Triangle, 190, 150, 0.08f, 0.3f, {0.001f, 0, 1, 0.06f}), rate), 0,
        rate);
    auto hat = Synth::Render(MakeTone(Wave::Noise, 1, 0, 0.035f, 0.22f, {0.001f, 0, 1, 0.03f}, 99), rate);
    // A bright hat: the noise less its own low-passed copy.
    {
        auto low = hat;
        Synth::LowPass(low, 4000, rate);
        for (std::size_t i = 0; i < hat.size(); ++i) hat[i] -= low[i];
    }

    // Bars repeat their notes; each distinct note is rendered once and mixed in wherever it falls.
    // The key holds every field of the tone, so two notes share a rendering only when they sound alike.
    using ToneKey = std::tuple<int, float, float, float, float, float, float, float, float, std::uint32_t>;
    std::map<ToneKey, std::vector<float>> rendered;
    auto play = [&](std::vector<float>& into, const Synth::Tone& t, float at) {
        const auto& e = t.envelope;
        ToneKey key{static_cast<int>(t.wave),
                    t.frequency,
                    t.endFrequency,
                    t.duration,
                    t.amplitude,
                    e.attack,
                    e.decay,
                    e.sustain,
                    e.release,
                    t.seed};
        auto it = rendered.find(key);
        if (it == rendered.end()) it = rendered.emplace(key, Synth::Render(t, rate)).first;
        Synth::MixInto(into, it->second, at, rate);
    };

    // One part at a time, each into a buffer sized up front with room for the last notes' tails
    // (so mixing never reallocates) and added to the song before the next: a fifth of the memory
    // four parts at once would take.
    enum Part { kDrums, kBass, kArp, kLead };
    const std::size_t room = total + static_cast<std::size_t>(rate);
    std::uint32_t rng = s.seed ? s.seed : 1;
    const std::vector<Note> motifs[2] = {MakeMotif(rng), MakeMotif(rng)};
    const int phraseBars = 8;

    auto renderPart = [&](Part part, std::vector<float>& into) {
        for (int bar = 0; bar < s.bars; ++bar) {
            const float barStart = static_cast<float>(bar * 16) * step;
            const int chord = s.chords[static_cast<std::size_t>(bar) % s.chords.size()];
            const bool intro = bar < s.introBars;
            const bool lastBar = bar == s.bars - 1;
            // The second half of every third phrase is a breakdown: no kick, no lead.
            const bool breakdown = (bar / phraseBars) % 3 == 2 && bar % phraseBars >= 4;

            for (int i = 0; i < 16 && part != kLead; ++i) {
                float at = barStart + static_cast<float>(i) * step;
                if (part == kDrums) {
                    if (!breakdown && Hit(s.kick, i)) Synth::MixInto(into, kick, at, rate);
                    if (!intro && Hit(s.snare, i)) Synth::MixInto(into, snare, at, rate);
                    if (Hit(s.hat, i)) Synth::MixInto(into, hat, at, rate, breakdown ? 1.3f : 1);
                }
                char b =
                    s.bassline.empty() ? '.' : s.bassline[static_cast<std::size_t>(i) % s.bassline.size()];
                if (part == kBass && b != '.' && !breakdown) {
                    int note = ScaleNote(s, chord) - 12;
                    if (b == 'o') note = ScaleNote(s, chord + 4) - 12;
                    if (b == '+') note += 12;
                    auto t = MakeTone(s.bass, Synth::NoteFrequency(note), 0, step * 1.6f, 0.55f,
                                      {0.004f, 0.05f, 0.6f, 0.04f});
                    play(into, t, at);
                }
                // Arpeggio in eighths over the chord, an octave above the bass.
                if (part == kArp && i % 2 == 0) {
                    int degree = chord + (i / 2 % 4 == 3 ? 2 : (i / 2 % 4) * 2);
                    auto t = MakeTone(Wave::Triangle, Synth::NoteFrequency(ScaleNote(s, degree) + 12), 0,
                                      step * 1.8f, breakdown ? 0.2f : 0.12f, {0.003f, 0.04f, 0.5f, 0.06f});
                    play(into, t, at);
                }
            }

            if (part != kLead || intro || breakdown || lastBar) continue;
            // Motifs in the phrase order A A B A; each covers two bars.
            const int pair = (bar - s.introBars) / 2 % 4;
            const std::vector<Note>& motif = motifs[pair == 2 ? 1 : 0];
            const int half = (bar - s.introBars) % 2;
            for (const Note& n : motif) {
                if (n.step / 16 != half) continue;
                float at = barStart + static_cast<float>(n.step % 16) * step;
                float f = Synth::NoteFrequency(ScaleNote(s, chord + n.degree) + 24);
                auto t = MakeTone(s.lead, f, 0, step * static_cast<float>(n.length) * 0.95f, 0.2f,
                                  {0.006f, 0.06f, 0.7f, 0.05f});
                play(into, t, at);
            }
        }
    };

    std::vector<float> song(total, 0.0f);
    for (auto [part, gain] : {std::pair{kDrums, 0.9f}, {kBass, 1.0f}, {kArp, 0.8f}, {kLead, 1.0f}}) {
        std::vector<float> stem(room, 0.0f);
        renderPart(part, stem);
        if (part == kLead) Synth::LowPass(stem, s.leadCutoff, rate);
        if (part == kBass) Synth::LowPass(stem, 1200, rate);
        for (std::size_t i = 0; i < std::min(stem.size(), total); ++i) song[i] += stem[i] * gain;
    }
    // Fade over the last bar, so the song ends on silence rather than a cut.
    const auto fade = std::min(total, static_cast<std::size_t>(16 * step * static_cast<float>(rate)));
    for (std::size_t i = 0; i < fade; ++i)
        song[total - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    Synth::Normalize(song, 0.85f);
    return song;
}

}  // namespace game::art
