#include "game/progress/Planets.h"

namespace game {

// The last entry stands in for what comes after the final planet.
constinit const std::array<Planets::Planet, 7> Planets::PLANETS = {{
    {"L.E.M.O",
     "The innermost world of the T.E.L.O.R.A.N.E system, a scorched rock circling close to its "
     "white star. Its old relay stations still hang in orbit, strung together by the first tracks "
     "ever laid, and every pilot learns to fly here before the long way out.",
     true},
    {"T.I.R.O",
     "A rust-red desert planet wrapped in thin dust storms. Mining haulers crawl along its equator "
     "and the tracks between their depots leap wide canyons, so a pilot who cannot jump does not "
     "get far on T.I.R.O.",
     true},
    {"O.B.A",
     "An ocean world under a permanent blanket of cloud, the breadbasket of T.E.L.O.R.A.N.E. Its "
     "floating farm stations sit far apart, and the fuel cells scattered on the tracks between them "
     "are all that keeps a jet in the air.",
     true},
    {"B.E.L.O.R.I.N.D",
     "A ringed giant whose ice belts glitter in every colour of its star. The tracks weave through "
     "the rings past drifting shards and old laser fences, and only a well-timed boost gets through "
     "the longest gaps.",
     true},
    {"F.A.L.O.R",
     "A volcanic moon-world locked in half-light, its night side lit only by rivers of lava. The "
     "stations here run on strict schedules, and a jet that misses its window finds the gates "
     "closed and the mines armed.",
     true},
    {"V.O.N.E.X",
     "The outermost planet of T.E.L.O.R.A.N.E, a dark and frozen world at the edge of the known "
     "lanes. Few have flown its broken tracks, and no one knows who built the silent station "
     "waiting at their end.",
     true},
    {"Unknown", "Coming Soon...", false},
}};

}  // namespace game
