#pragma once
// Makes the planet selector and the jet hangar known to scene files.

namespace game {

void RegisterMenuComponents();

}  // namespace game
