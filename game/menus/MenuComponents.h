#pragma once
// Makes the planet selector, the jet hangar and their notices known to scene files.

namespace game {

void RegisterMenuComponents();

}  // namespace game
