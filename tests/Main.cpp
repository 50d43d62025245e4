// Every test fails when anything logs an error, unless the test expects it (LogCapture).
#include <gtest/gtest.h>

#include "support/LogCapture.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new Velmora::Testing::ErrorsFailTests());
    return RUN_ALL_TESTS();
}
