/*
 * Builds the validators the command line puts on its options, plus the parser for window sizes. A
 * validator returns an empty string to accept a text, or a message with the limits and the refused
 * text. Numbers go through one strict conversion, ParseAll, and are then compared with inclusive
 * limits.
 */
#include "app/ArgumentChecks.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <string>

namespace app {

namespace {

// The whole text must be the number: "12x", "" and " 12" are refused.
template <class T>
bool ParseAll(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    // from_chars skips no spaces, takes no minus for an unsigned type and reports overflow in ec;
    // p short of end means leftover characters.
    auto [p, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && p == end && !text.empty();
}

template <class T>
CLI::Validator InRange(T lo, T hi, const char* kind) {
    std::string expected = fmt::format("{} from {} to {}", kind, lo, hi);
    return CLI::Validator(
        [lo, hi, expected](std::string& text) -> std::string {
            T value{};
            // NaN fails both comparisons, so only finite values in range get through.
            if (ParseAll(text, value) && value >= lo && value <= hi) return {};
            return "expected " + expected + ", got '" + text + "'";
        },
        expected);
}

}  // namespace

CLI::Validator WholeNumber(std::int64_t lo, std::int64_t hi) { return InRange(lo, hi, "a whole number"); }

// The limits span the whole type, so only the parse can refuse: 2^64 overflows and -1 has a sign.
CLI::Validator AnySeed() {
    return InRange<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max(), "a whole number");
}

CLI::Validator FiniteNumber(double lo, double hi) { return InRange(lo, hi, "a number"); }

namespace {
constexpr PixelSize kMinSize{320, 240}, kMaxSize{7680, 4320};
}

bool ParseScreenSize(const std::string& text, PixelSize& size) {
    // 1280x720 splits into 1280 and 720; in 1280x720x2 the second part is 720x2, which ParseAll
    // refuses.
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    PixelSize s;
    if (!ParseAll(text.substr(0, x), s.width) || !ParseAll(text.substr(x + 1), s.height)) return false;
    if (s.width < kMinSize.width || s.height < kMinSize.height || s.width > kMaxSize.width ||
        s.height > kMaxSize.height)
        return false;
    // Written only on success, so a caller's preset size survives a bad text.
    size = s;
    return true;
}

CLI::Validator ScreenSize() {
    std::string expected = fmt::format("WIDTHxHEIGHT from {}x{} to {}x{}", kMinSize.width, kMinSize.height,
                                       kMaxSize.width, kMaxSize.height);
    return CLI::Validator(
        [expected](std::string& text) -> std::string {
            PixelSize size;
            if (ParseScreenSize(text, size)) return {};
            return "expected " + expected + ", got '" + text + "'";
        },
        expected);
}

}  // namespace app
