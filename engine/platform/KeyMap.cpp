/*
 * Translates between Key and SDL scancodes through two lookup tables built at compile time. The
 * forward table combines runs of consecutive keys with a list of single pairs, and the reverse
 * table is derived from it, so a new key needs adding in one place only. Both lookups check their
 * range before indexing.
 */
#include "engine/platform/KeyMap.h"

#include <array>
#include <utility>

namespace engine::keymap {
namespace {

// Keys outside the consecutive runs need a pair here; one without a pair has no scancode in either
// direction.
constexpr std::pair<Key, SDL_Scancode> kNamed[] = {
    {Key::Left, SDL_SCANCODE_LEFT},
    {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Up, SDL_SCANCODE_UP},
    {Key::Down, SDL_SCANCODE_DOWN},
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Return, SDL_SCANCODE_RETURN},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Tab, SDL_SCANCODE_TAB},
    {Key::Backspace, SDL_SCANCODE_BACKSPACE},
    {Key::Delete, SDL_SCANCODE_DELETE},
    {Key::Insert, SDL_SCANCODE_INSERT},
    {Key::Home, SDL_SCANCODE_HOME},
    {Key::End, SDL_SCANCODE_END},
    {Key::PageUp, SDL_SCANCODE_PAGEUP},
    {Key::PageDown, SDL_SCANCODE_PAGEDOWN},
    {Key::LeftControl, SDL_SCANCODE_LCTRL},
    {Key::RightControl, SDL_SCANCODE_RCTRL},
    {Key::LeftShift, SDL_SCANCODE_LSHIFT},
    {Key::RightShift, SDL_SCANCODE_RSHIFT},
    {Key::LeftAlt, SDL_SCANCODE_LALT},
    {Key::RightAlt, SDL_SCANCODE_RALT},
    {Key::Minus, SDL_SCANCODE_MINUS},
    {Key::Equals, SDL_SCANCODE_EQUALS},
    {Key::LeftBracket, SDL_SCANCODE_LEFTBRACKET},
    {Key::RightBracket, SDL_SCANCODE_RIGHTBRACKET},
    {Key::Semicolon, SDL_SCANCODE_SEMICOLON},
    {Key::Quote, SDL_SCANCODE_APOSTROPHE},
    {Key::Comma, SDL_SCANCODE_COMMA},
    {Key::Period, SDL_SCANCODE_PERIOD},
    {Key::Slash, SDL_SCANCODE_SLASH},
    {Key::Backslash, SDL_SCANCODE_BACKSLASH},
    {Key::BackQuote, SDL_SCANCODE_GRAVE},
};

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

// Letters, digits and F-keys run in the same order in both enums; SDL puts 0 after 9.
constexpr std::array<SDL_Scancode, kKeys> BuildToScancode() {
    // Zero-filled, and SDL_SCANCODE_UNKNOWN is 0, so a key that nothing below sets reads as
    // unknown.
    std::array<SDL_Scancode, kKeys> t{};
    for (int i = 0; i < 26; ++i)
        t[static_cast<int>(Key::A) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
    // For i = 1 this gives SDL_SCANCODE_1 and for i = 9 SDL_SCANCODE_1 + 8, which is
    // SDL_SCANCODE_9.
    for (int i = 1; i <= 9; ++i)
        t[static_cast<int>(Key::Alpha0) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1);
    t[static_cast<int>(Key::Alpha0)] = SDL_SCANCODE_0;
    for (int i = 0; i < 12; ++i)
        t[static_cast<int>(Key::F1) + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
    for (auto [key, code] : kNamed) t[static_cast<int>(key)] = code;
    return t;
}

constexpr std::array<SDL_Scancode, kKeys> kToScancode = BuildToScancode();

// Inverts the forward table. Scancodes without a key keep the enum's zero value, which relies on
// Key::None being 0. Should two keys ever share a scancode, the one later in the enum would win.
constexpr std::array<Key, SDL_NUM_SCANCODES> BuildFromScancode() {
    std::array<Key, SDL_NUM_SCANCODES> t{};
    // Gamepad keys have no scancode: they come from the controller events.
    for (std::size_t k = 1; k < kKeys; ++k)
        if (kToScancode[k] != SDL_SCANCODE_UNKNOWN) t[kToScancode[k]] = static_cast<Key>(k);
    return t;
}

constexpr std::array<Key, SDL_NUM_SCANCODES> kFromScancode = BuildFromScancode();

}  // namespace

// A negative code turns into a huge unsigned index and fails the same range check as one past the
// end.
Key FromScancode(SDL_Scancode code) {
    auto i = static_cast<std::size_t>(code);
    return i < kFromScancode.size() ? kFromScancode[i] : Key::None;
}

// Key::Count equals the table's size, so the check catches it too.
SDL_Scancode ToScancode(Key key) {
    auto i = static_cast<std::size_t>(key);
    return i < kKeys ? kToScancode[i] : SDL_SCANCODE_UNKNOWN;
}

}  // namespace engine::keymap
