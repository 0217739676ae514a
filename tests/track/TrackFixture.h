#pragma once
// A world with every component type known, and a track object built
// in code from the game's own templates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/path/PathCreator.h"
#include "engine/render/MeshFilter.h"
#include "tests/support/Expect.h"
#include "tests/support/Registration.h"

namespace test {

// The stopper template draws the game's bollard mesh.
inline void RegisterAll() {
    RegisterAllComponents();
    RegisterStandInArt();
}

// How near track geometry must come to where it should be.
inline constexpr float kTol = 1e-3f;

// Direct children of o with that name.
inline std::vector<engine::Object*> ChildrenNamed(const engine::Object& o, const std::string& name) {
    std::vector<engine::Object*> out;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (o.child(i)->name() == name) out.push_back(o.child(i));
    return out;
}

// Every object of the subtree with that tag, o included.
inline int CountTagged(const engine::Object& o, const std::string& tag) {
    int n = o.CompareTag(tag) ? 1 : 0;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += CountTagged(*o.child(i), tag);
    return n;
}

// The road mesh shown by a holder.
inline const engine::Mesh& RoadMeshOf(const engine::Object& holder) {
    return *holder.GetComponent<engine::MeshFilter>()->mesh;
}

}  // namespace test
