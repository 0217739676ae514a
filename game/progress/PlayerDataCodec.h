#pragma once
// The save file's bytes: one PlayerData as an MS-NRBF record stream.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/progress/PlayerData.h"

namespace game {

inline constexpr std::size_t kPlayerDataSize = 248;
inline constexpr const char* kPlayerDataClassName = "GameControl+PlayerData";

struct PlayerDataDecode {
    std::optional<PlayerData> data;
    std::string error;  // set when data is empty
};

class PlayerDataCodec {
public:
    static std::array<std::uint8_t, kPlayerDataSize> Encode(const PlayerData& data);
    // Any well-formed stream whose root is a "GameControl+PlayerData" with the eight Int32
    // members, in any order; bytes after MessageEnd are ignored.
    static PlayerDataDecode Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace game
