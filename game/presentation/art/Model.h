#pragma once
// A game model: one mesh whose sub-meshes are named parts, each with the material it is meant
// to be drawn with. Registering a model puts the mesh into the mesh library under its name and
// each part's material into the material library as "<model>.<part>".

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/MeshBuilder.h"
#include "engine/render/Material.h"

namespace game::art {

struct Part {
    std::string name;
    engine::Colour colour;
    engine::ShaderKind shader = engine::ShaderKind::Lit;
    engine::Colour emission{0, 0, 0, 1};
};

struct Model {
    engine::MeshPtr mesh;
    std::vector<Part> parts;  // parts[i] is sub-mesh i
};

class ModelBuilder : public engine::assets::MeshBuilder {
public:
    explicit ModelBuilder(std::string name) : MeshBuilder(name), name_(std::move(name)) {}

    // Starts a part, or goes back to one of that name; following faces go into it, painted in
    // its colour.
    void UsePart(const Part& part);
    void UsePart(std::string_view name, engine::Colour colour) { UsePart(Part{std::string(name), colour}); }
    void UseGlow(std::string_view name, engine::Colour colour) {
        UsePart(Part{std::string(name), colour, engine::ShaderKind::AdditiveGlow, colour});
    }

    Model BuildModel() const;

private:
    std::string name_;
    std::vector<Part> parts_;
};

void RegisterModel(const Model& model);

// How much wider a regular polygon of `fewer` sides must be to stand in for one of `sides`: as
// wide averaged over the directions it is seen from (its perimeter over pi).
float SameWidthScale(int sides, int fewer);

// Colour from 0-255 components, as palettes are picked.
constexpr engine::Colour Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            1};
}

}  // namespace game::art
