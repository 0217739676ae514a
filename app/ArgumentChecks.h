#pragma once
// Checks for the command line's numbers. CLI11's own range check lets "nan" through and wraps
// "-1" into an unsigned option; these refuse both and name their limits in plain digits.

#include <CLI/CLI.hpp>
#include <cstdint>

namespace app {

constexpr long kMaxFrames = 1'000'000'000;  // about 190 days of play at 60 frames a second

// A whole number from lo to hi, written in decimal digits (no sign for an unsigned range).
CLI::Validator WholeNumber(std::int64_t lo, std::int64_t hi);
CLI::Validator AnySeed();  // 0 to 2^64 - 1
// A finite number from lo to hi.
CLI::Validator FiniteNumber(double lo, double hi);

// A window size "WIDTHxHEIGHT" in pixels, from 320x240 to 7680x4320.
struct PixelSize {
    int width = 0, height = 0;
};
bool ParseScreenSize(const std::string& text, PixelSize& size);
CLI::Validator ScreenSize();

}  // namespace app
