// Feeds arbitrary bytes to the save-file reader: it must answer, never crash or over-read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/progress/PlayerDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = game::PlayerDataCodec::Decode(std::span(data, size));
    // Exactly one of a record or a reason.
    if (decoded.data.has_value() == !decoded.error.empty()) std::abort();
    // Whatever it read must write back to a stream that reads the same.
    if (decoded.data) {
        auto again = game::PlayerDataCodec::Decode(game::PlayerDataCodec::Encode(*decoded.data));
        if (!again.data || !(*again.data == *decoded.data)) std::abort();
    }
    return 0;
}
