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

CLI::Validator AnySeed() {
    return InRange<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max(), "a whole number");
}

CLI::Validator FiniteNumber(double lo, double hi) { return InRange(lo, hi, "a number"); }

}  // namespace app
