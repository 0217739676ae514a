/*
 * Translates between keys and their names, and turns queued key transitions into the state of one
 * frame. Transitions wait in the queue until BeginFrame replays them over the held keys. The name
 * table is indexed by the value of Key, so the two lists must change together.
 */
#include "engine/core/Input.h"

#include "engine/core/World.h"

namespace engine {
namespace {
// In the order of Key, grouped as it is.
// clang-format off
constexpr const char* kNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Left", "Right", "Up", "Down",
    "Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftControl", "RightControl", "LeftShift", "RightShift", "LeftAlt", "RightAlt",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Semicolon", "Quote", "Comma", "Period", "Slash", "Backslash", "BackQuote",
    "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart", "PadLeftShoulder", "PadRightShoulder",
    "PadLeft", "PadRight", "PadUp", "PadDown",
    "PadStickLeft", "PadStickRight", "PadStickUp", "PadStickDown", "PadLeftTrigger", "PadRightTrigger",
};
// clang-format on
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(Key::Count));
}  // namespace

// Exact, case-sensitive match. The search starts at 1, so "None" gives no key.
std::optional<Key> ParseKey(std::string_view name) {
    for (std::size_t i = 1; i < static_cast<std::size_t>(Key::Count); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    // Common spellings.
    if (name == "LeftArrow") return Key::Left;
    if (name == "RightArrow") return Key::Right;
    if (name == "UpArrow") return Key::Up;
    if (name == "DownArrow") return Key::Down;
    if (name == "Enter") return Key::Return;
    // A single digit is an offset from Alpha0, so "7" gives Alpha7; this needs the ten Alpha keys
    // to stay consecutive.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    return std::nullopt;
}

const char* KeyName(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(Key::Count) ? kNames[i] : "None";
}

// Only queues the releases; the keys count as held until the next BeginFrame, which then reports
// them as released.
void Input::ReleaseAll() {
    for (std::size_t i = 0; i < kKeys; ++i)
        if (held_[i]) queue_.push_back({static_cast<Key>(i), false});
}

void Input::BeginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    for (const Transition& t : queue_) {
        std::size_t i = Index(t.key);
        // Comparing with held_ drops a repeated down. A down and an up in one batch set both
        // pressed_ and released_, so a short tap is still seen.
        if (t.down && !held_[i]) {
            held_[i] = true;
            pressed_[i] = true;
        } else if (!t.down && held_[i]) {
            held_[i] = false;
            released_[i] = true;
        }
    }
    // The swap keeps this batch for applied(), and leaves the previous batch in queue_, hence the
    // clear.
    applied_.swap(queue_);
    queue_.clear();
}

Input& Input::Current() {
    static Input none;
    World* w = World::Current();
    return w ? w->input() : none;
}

}  // namespace engine
