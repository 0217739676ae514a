#pragma once
// Checks shared by the test folders (header only: folders that link little can use it too).

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace test {

// Two points or directions no further apart than tol, both shown when they are:
//   EXPECT_TRUE(test::Near(got, want, 1e-3f)) << "first stopper";
inline ::testing::AssertionResult Near(const engine::Vec3& got, const engine::Vec3& want, float tol) {
    float d = engine::Distance(got, want);
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << engine::ToString(got) << ", want " << engine::ToString(want) << ": " << d
           << " apart, more than " << tol;
}

}  // namespace test
