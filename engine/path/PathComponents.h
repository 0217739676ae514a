#pragma once
// Makes the path facility's components known by name to scene and template files.

namespace engine {

void RegisterPathComponents();

}  // namespace engine
