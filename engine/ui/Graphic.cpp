/*
 * Multiplies channel by channel, alpha included, so a tint of alpha 0.5 halves the graphic's own
 * alpha.
 */
#include "engine/ui/Graphic.h"

namespace engine {

Colour Multiply(const Colour& a, const Colour& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Colour Graphic::drawColour() const { return Multiply(colour, tint_); }

}  // namespace engine
