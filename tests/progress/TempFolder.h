/*
 * Gives the progress tests a private directory and raw byte access to files, independent of the
 * save code they check.
 */
#pragma once
// A fresh scratch folder per test, under the build tree.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

inline std::filesystem::path FreshFolder() {
    // Null outside a running test, so call this from a test body or a fixture member.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(STARLANE_TEST_TMP) / "progress" /
               (std::string(info->test_suite_name()) + "." + info->name());
    // Cleared at the start and not at the end, so the last run's files stay for inspection.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace test
