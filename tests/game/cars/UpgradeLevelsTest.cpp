/*
 * Pins down the arithmetic of the upgrade levels: sums and differences are held to 0..15 in each
 * field, while normalised progress divides by 15 with no clamp. The printer header has to be
 * included here, since gtest finds its PrintTo by the type's namespace and shows the four fields
 * when a comparison fails.
 */
#include <gtest/gtest.h>

#include "UpgradeLevelsPrinter.h"
#include "game/cars/UpgradeLevels.h"

namespace {

using Velmora::Cars::UpgradeLevels;

TEST(UpgradeLevelsTest, SumsAndDifferencesClampEveryFieldToTheLevelRange) {
    struct Case {
        UpgradeLevels A, B;
        UpgradeLevels Sum, Difference;
    };
    // Last row, field by field: 1 - (-3) = 4 stays, 2 + 20 would be beyond 15 and 3 - 20 below 0,
    // so both stop at the bound.
    const Case cases[] = {
        {{10, 10, 10, 10}, {8, 0, 0, 0}, {15, 10, 10, 10}, {2, 10, 10, 10}},
        {{3, 3, 3, 3}, {5, 0, 0, 0}, {8, 3, 3, 3}, {0, 3, 3, 3}},
        {{0, 1, 2, 3}, {15, 15, 15, 15}, {15, 15, 15, 15}, {0, 0, 0, 0}},
        // Fields set out of range by hand come back into it through either operator.
        {{22, -4, 7, 0}, {0, 0, 0, 0}, {15, 0, 7, 0}, {15, 0, 7, 0}},
        {{1, 2, 3, 4}, {-3, -3, 20, 0}, {0, 0, 15, 4}, {4, 5, 0, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.A + c.B, c.Sum);
        EXPECT_EQ(c.A - c.B, c.Difference);
    }
    EXPECT_EQ(UpgradeLevels::Max + UpgradeLevels::Max, UpgradeLevels::Max);
    EXPECT_EQ(UpgradeLevels::Min - UpgradeLevels::Max, UpgradeLevels::Min);
}

TEST(UpgradeLevelsTest, NormalisedLevelsAreUnclamped) {
    const UpgradeLevels levels(5, 15, 0, 22);
    EXPECT_FLOAT_EQ(levels.ArmorNormalized(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(levels.BrakesNormalized(), 1.0f);
    EXPECT_FLOAT_EQ(levels.EngineNormalized(), 0.0f);
    // The order is armor, brakes, engine, handling, so the 22 is handling and gives about 1.47.
    EXPECT_FLOAT_EQ(levels.HandlingNormalized(), 22.0f / 15.0f);
    EXPECT_FLOAT_EQ(UpgradeLevels::GetNormalizedProgress(-3), -0.2f);
}

}  // namespace
