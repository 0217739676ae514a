#include "game/presentation/art/OfferArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/Icons.h"
#include "game/presentation/art/PlanetModels.h"

namespace game::art {

namespace {

using engine::Colour;
using engine::Vec2;
using engine::Vec3;

constexpr int kPictureSize = 160;
constexpr Colour kOfferClear{0, 0, 0, 0};

Colour Dim(const Colour& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

engine::Texture BuildOfferPlanet(int planet) {
    Colour ring{};
    float tilt = 0;
    bool rings = PlanetRings(planet, &ring, &tilt);
    // The globe fills 62% of the picture when ringed, so the rings fit; light from the upper left.
    float radius = rings ? 0.56f : 0.9f;
    float lean = tilt * engine::kPi / 180;
    const Vec3 light = glm::normalize(Vec3{-0.6f, 0.55f, 0.6f});
    return PaintTexture("OfferPlanet" + std::to_string(planet), kPictureSize, [=](Vec2 p) {
        // Rings: a flat ellipse leaning with the axis, hidden behind the globe's upper half.
        Vec2 q{p.x * std::cos(lean) + p.y * std::sin(lean), -p.x * std::sin(lean) + p.y * std::cos(lean)};
        float e = std::sqrt(q.x * q.x + (q.y / 0.28f) * (q.y / 0.28f));
        bool onRing = rings && e > 1.15f * radius && e < 1.75f * radius;
        float ringShade = 0.75f + 0.25f * std::sin(e * 40);
        Vec2 s{p.x / radius, p.y / radius};
        float r2 = s.x * s.x + s.y * s.y;
        if (r2 < 1) {
            if (onRing && q.y < 0) return Dim(ring, ringShade);  // in front of the globe
            Vec3 n{s.x, s.y, std::sqrt(1 - r2)};
            // Turn the globe a little so the bands curve the way a globe's do.
            Vec3 d = glm::normalize(Vec3{n.x, n.y * 0.96f + n.z * 0.28f, n.z * 0.96f - n.y * 0.28f});
            float lit = std::clamp(glm::dot(n, light), 0.0f, 1.0f);
            return Dim(PlanetSurface(planet, d), 0.18f + 0.9f * lit);
        }
        if (onRing) return Dim(ring, ringShade);
        // A thin glow of atmosphere just outside the rim.
        float rim = std::sqrt(r2) - 1;
        if (rim < 0.08f) return Colour{0.6f, 0.8f, 1, 0.5f * (1 - rim / 0.08f)};
        return kOfferClear;
    });
}

engine::Texture BuildOfferJet() {
    const Colour hull{0.88f, 0.94f, 1.0f, 1}, wing{0.16f, 0.5f, 0.98f, 1}, canopy{0.1f, 0.16f, 0.3f, 1},
        flame{1.0f, 0.62f, 0.2f, 1};
    return PaintTexture("OfferJet", kPictureSize, [=](Vec2 p) {
        float x = std::abs(p.x);
        // Fuselage: a long teardrop; wings swept back; two tail fins; flames from the nozzles.
        float body = 0.15f * std::sqrt(std::max(0.0f, 1 - ((p.y + 0.05f) / 0.9f) * ((p.y + 0.05f) / 0.9f)));
        if (x < body) {
            if (p.y > 0.18f && p.y < 0.5f && x < body * 0.6f) return canopy;
            float shade = 0.85f + 0.15f * (1 - x / body);
            return Dim(hull, shade);
        }
        bool wingShape = p.y < 0.15f - 0.75f * x && p.y > -0.32f - 0.25f * x && x < 0.86f;
        if (wingShape) return Dim(wing, 0.8f + 0.2f * (p.y + 0.5f));
        bool fin = x < 0.34f && p.y < -0.62f + 0.5f * (0.34f - x) && p.y > -0.86f;
        if (fin) return Dim(wing, 0.7f);
        if (x > 0.04f && x < 0.12f && p.y < -0.86f && p.y > -1.0f) return flame;
        return kOfferClear;
    });
}

std::vector<engine::Texture> BuildOfferArt() {
    return {BuildOfferPlanet(1), BuildOfferPlanet(4), BuildOfferJet()};
}

void RegisterOfferArt() {
    auto& library = engine::TextureLibrary::Get();
    library.AddMaker(std::string(kOfferPlanetRinged), [] { return BuildOfferPlanet(1); });
    library.AddMaker(std::string(kOfferPlanetLava), [] { return BuildOfferPlanet(4); });
    library.AddMaker(std::string(kOfferJet), [] { return BuildOfferJet(); });
}

}  // namespace game::art
