#include <gtest/gtest.h>

#include "platform/scene/Clock.h"

using Platform::Clock;

namespace {

// What is timed in physics steps (a gear shift, say) must take the same steps at any frame rate: the n-th step
// happens at n steps' time exactly, however the frames that carried it summed up.
TEST(ClockTest, EveryStepHappensAtAWholeNumberOfStepsWhateverTheFrameRate) {
    for (double rate : {30.0, 60.0, 144.0, 1.0 / 0.07}) {
        Clock clock;
        int steps = 0;
        for (int frame = 0; frame < 20 * static_cast<int>(rate); ++frame) {
            for (int due = clock.BeginFrame(1.0 / rate); due > 0; --due) {
                clock.BeginStep();
                ++steps;
                ASSERT_EQ(clock.Time(), steps * static_cast<double>(Clock::StepTime)) << rate << " frames a second";
                ASSERT_FLOAT_EQ(clock.DeltaTime(), Clock::StepTime);
                clock.EndStep();
            }
        }
        EXPECT_NEAR(steps * Clock::StepTime, clock.Time(), Clock::StepTime) << "the steps keep up with the frames";
    }
}

}  // namespace
