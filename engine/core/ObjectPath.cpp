/*
 * Looks an object up by walking a slash-separated path down from the world's roots. FindByPath
 * splits the path once, then Search tries the roots in order and stops early only for an active
 * match.
 */
#include "engine/core/ObjectPath.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Empty and "." parts are dropped, so "/Canvas//./Play" gives Canvas, Play. The views point into
// path, whose text must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") out.push_back(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return out;
}

struct Search {
    const std::vector<std::string_view>& segments;
    Object* first = nullptr;

    // True once an active match is found (it is then in first).
    bool Visit(Object& o, std::size_t depth) {
        // In range because FindByPath turns away an empty list and the recursion checks depth + 1
        // first.
        std::string_view want = segments[depth];
        if (want != "*" && o.name() != want) return false;
        if (depth + 1 < segments.size()) {
            for (std::size_t i = 0; i < o.childCount(); ++i)
                if (Visit(*o.child(i), depth + 1)) return true;
            return false;
        }
        if (o.activeInHierarchy()) {
            first = &o;
            return true;
        }
        // Keeps the earliest inactive match while the search goes on; a later active one replaces
        // it.
        if (!first) first = &o;
        return false;
    }
};

}  // namespace

Object* FindByPath(const World& world, std::string_view path) {
    auto segments = Segments(path);
    if (segments.empty()) return nullptr;
    Search search{segments};
    for (std::size_t i = 0; i < world.rootCount(); ++i)
        if (search.Visit(*world.root(i), 0)) break;
    return search.first;
}

}  // namespace engine
