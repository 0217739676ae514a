/*
 * Checks the mapping between SDL scancodes and the engine's keys in both directions, with a table
 * of known pairs, a sweep over the whole Key enum and inputs that have no counterpart. Such inputs
 * have to give Key::None or SDL_SCANCODE_UNKNOWN.
 */
#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "engine/platform/KeyMap.h"

using namespace engine;

namespace {

// SDL orders the digits 1 to 9 and then 0, so the table needs 0 besides the ends 1 and 9.
struct Case {
    SDL_Scancode code;
    Key key;
};

// The game's own keys first, then the edges of the ranges that are mapped by offset.
const Case kCases[] = {
    {SDL_SCANCODE_RIGHT, Key::Right},
    {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_LCTRL, Key::LeftControl},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_Z, Key::Z},
    {SDL_SCANCODE_0, Key::Alpha0},
    {SDL_SCANCODE_1, Key::Alpha1},
    {SDL_SCANCODE_9, Key::Alpha9},
    {SDL_SCANCODE_F1, Key::F1},
    {SDL_SCANCODE_F12, Key::F12},
    {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
};

}  // namespace

TEST(KeyMap, MapsBothWays) {
    for (const Case& c : kCases) {
        EXPECT_EQ(keymap::FromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(keymap::ToScancode(c.key), c.code) << KeyName(c.key);
    }
}

TEST(KeyMap, EveryKeyboardKeyHasItsOwnScancodeAndPadKeysNone) {
    // Starts at 1 to leave out Key::None.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        Key k = static_cast<Key>(i);
        SDL_Scancode code = keymap::ToScancode(k);
        if (IsPadKey(k)) {
            EXPECT_EQ(code, SDL_SCANCODE_UNKNOWN) << KeyName(k);
            continue;
        }
        EXPECT_NE(code, SDL_SCANCODE_UNKNOWN) << KeyName(k);
        // The round trip also shows that no two keys share a scancode, since FromScancode could
        // return only one of them.
        EXPECT_EQ(keymap::FromScancode(code), k) << KeyName(k);
    }
}

TEST(KeyMap, KeysWithoutANameAreNone) {
    // The last code lies beyond SDL's range and must give None as well.
    for (SDL_Scancode code : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_KP_5, SDL_SCANCODE_CAPSLOCK,
                              SDL_SCANCODE_LGUI, static_cast<SDL_Scancode>(SDL_NUM_SCANCODES + 3)})
        EXPECT_EQ(keymap::FromScancode(code), Key::None) << code;
    EXPECT_EQ(keymap::ToScancode(Key::None), SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(keymap::ToScancode(Key::Count), SDL_SCANCODE_UNKNOWN);
}
