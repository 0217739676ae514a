#pragma once
// Objects by path from the world's roots, as scripts and tools name them: "Canvas/MainMenu/Play".
// A segment "*" matches any one object. Where several objects match, the first one active in
// the hierarchy wins, in hierarchy order (roots in order, children in order, depth first);
// failing that, the first match of all.

#include <string_view>

namespace engine {

class Object;
class World;

Object* FindByPath(const World& world, std::string_view path);

}  // namespace engine
