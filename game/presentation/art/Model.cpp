/*
 * Keeps a list of named parts in step with the sub-meshes being built, and files finished models
 * in the mesh and material libraries.
 */
#include "game/presentation/art/Model.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshLibrary.h"

namespace game::art {

void ModelBuilder::UsePart(const Part& part) {
    int index = 0;
    while (index < static_cast<int>(parts_.size()) &&
           parts_[static_cast<std::size_t>(index)].name != part.name)
        ++index;
    // The position in the list is also the sub-mesh number, so parts are only appended. A known
    // name keeps its first colour and shader, whatever is passed later.
    if (index == static_cast<int>(parts_.size())) parts_.push_back(part);
    SetPart(index);
    SetColour(parts_[static_cast<std::size_t>(index)].colour);
}

Model ModelBuilder::BuildModel() const {
    Model m{Build(), parts_};
    // A model with no named part still needs one material.
    if (m.parts.empty()) m.parts.push_back(Part{"Body", colour()});
    return m;
}

void RegisterModel(const Model& model) {
    if (!model.mesh) return;
    for (const Part& p : model.parts) {
        engine::Material mat;
        mat.name = model.mesh->name + "." + p.name;
        mat.shader = p.shader;
        mat.colour = p.colour;
        mat.emissionColour = p.emission;
        engine::MaterialLibrary::Get().Add(mat.name, mat);
    }
    engine::MeshLibrary::Get().Add(model.mesh->name, model.mesh);
}

float SameWidthScale(int sides, int fewer) {
    auto perimeter = [](int n) {
        // Perimeter in a unit circle without the factor 2, which cancels in the ratio: from 4
        // sides to 3 it is 2.83 / 2.60, about 1.09.
        return static_cast<float>(n) * std::sin(engine::kPi / static_cast<float>(std::max(n, 3)));
    };
    return perimeter(sides) / perimeter(fewer);
}

}  // namespace game::art
