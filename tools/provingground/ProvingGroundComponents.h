#pragma once
// Makes the proving ground's components known by name to scene files.

namespace tools {

void RegisterProvingGroundComponents();

}  // namespace tools
