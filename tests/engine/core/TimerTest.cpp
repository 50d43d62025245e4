/*
 * Tests timers, the time stamp type and the main thread dispatcher. Timers advance with the frames
 * the fixture runs, so each timer test starts one, steps a known number of frames and then looks
 * at the calls and the time left. The time stamp test needs no frames at all. The dispatcher keeps
 * its queue behind static functions, so its test fills the queue and drains it itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/CoreFixture.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Timer.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Core;

namespace Velmora::Testing {
namespace {

/// Frames of a sixteenth of a second add up exactly in floats.
constexpr double Sixteenth = 0.0625;

class TimerTest : public CoreFixture {
protected:
    // Timers belong to a scene, so one is loaded before a test starts any.
    TimerTest() : CoreFixture("levels") { Load("MainMenu"); }
};

TEST_F(TimerTest, CountsDownOrUpToItsTargetAndTellsOnce) {
    Timer down;
    int downCalls = 0;
    down.StartCountDown(3 * Sixteenth, [&] { ++downCalls; });
    Frames(2, Sixteenth);
    EXPECT_EQ(downCalls, 0);
    Frames(1, Sixteenth);
    EXPECT_EQ(downCalls, 1);
    EXPECT_FLOAT_EQ(down.TimeStamp().Seconds, 0.0f);
    EXPECT_FALSE(down.Enabled);
    Frames(2, Sixteenth);
    // The timer switched itself off on reaching zero, so further frames do not call back again.
    EXPECT_EQ(downCalls, 1);

    Timer up;
    int upCalls = 0;
    // The target lies between two frames: after three frames the time would be 3 sixteenths, half
    // a frame too far, and it is set back to 2.5.
    up.StartCountUp(2.5f * Sixteenth, [&] { ++upCalls; });
    Frames(2, Sixteenth);
    EXPECT_EQ(upCalls, 0);
    Frames(1, Sixteenth);
    EXPECT_EQ(upCalls, 1);
    EXPECT_FLOAT_EQ(up.TimeStamp().Seconds, 2.5f * Sixteenth) << "set back to the target";

    // Started again with the same callback, it calls it twice: the callbacks add up.
    up.StartCountUp(Sixteenth, [&] { ++upCalls; });
    Frames(1, Sixteenth);
    // One call from the first run plus two from this one, as both callbacks are now registered.
    EXPECT_EQ(upCalls, 3);
}

TEST_F(TimerTest, StandsStillWhilePausedAndFinishesAtOnceFromZeroOrAfterAReset) {
    Timer timer;
    int calls = 0;
    timer.StartCountDown(0.0f, [&] { ++calls; });
    Frames(1, Sixteenth);
    // A countdown from zero still needs a frame to finish; the callback does not come from the
    // start call itself.
    EXPECT_EQ(calls, 1);

    // No callback is passed, but the one from the first start is still registered and will be
    // called.
    timer.StartCountDown(1.0f);
    TessaroCore::SetPaused(true);
    Frames(3, Sixteenth);
    EXPECT_FLOAT_EQ(timer.TimeStamp().Seconds, 1.0f);
    TessaroCore::SetPaused(false);
    timer.Reset();
    Frames(1, Sixteenth);
    // A full second was left, so without the reset one frame could not have finished it.
    EXPECT_EQ(calls, 2);

    Timer idle;
    idle.Enabled = true;
    Frames(3, Sixteenth);
    EXPECT_FLOAT_EQ(idle.TimeStamp().Seconds, 0.0f) << "a timer never started never gets there";

    // A scene change lets go of the old scene's timers without telling them.
    timer.StartCountDown(Sixteenth);
    Load("Arena");
    Frames(2, Sixteenth);
    EXPECT_EQ(calls, 2);
}

TEST(TimeStampTest, WritesMinutesAndSecondsAndSortsLongestFirst) {
    // Seconds are cut off, not rounded, so 59.99 stays at 00:59. Minutes run on past an hour: 6000
    // / 60 = 100.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {59.99f, "00:59"}, {61.5f, "01:01"}, {600.0f, "10:00"}, {6000.0f, "100:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeStamp::FormatTime(seconds), text) << seconds;
    EXPECT_EQ(TimeStamp(125.0f).Minutes(), 2);

    std::vector<TimeStamp> stamps{TimeStamp(10.0f), TimeStamp(20.0f)};
    // CompareTo is negative when the left stamp is the longer one, so an ordinary ascending sort
    // puts 20 before 10.
    std::sort(stamps.begin(), stamps.end(), [](const auto& a, const auto& b) { return a.CompareTo(b) < 0; });
    EXPECT_FLOAT_EQ(stamps[0].Seconds, 20.0f);
    EXPECT_EQ(TimeStamp(5.0f).CompareTo(TimeStamp(5.0f)), 0);
}

TEST(MainThreadDispatcherTest, RunsNewestFirstAndGoesOnAfterAFailure) {
    std::string order;
    MainThreadDispatcher::Enqueue([&] { order += 'A'; });
    MainThreadDispatcher::Enqueue([&] {
        order += 'B';
        MainThreadDispatcher::Enqueue([&] { order += 'b'; });
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("lost connection"); });
    MainThreadDispatcher::Enqueue({});
    MainThreadDispatcher::Enqueue([&] { order += 'C'; });
    LogCapture capture;
    // Runs C, the empty callback, the throwing one, B, then b, which B has just queued, and last
    // A. The callbacks hold references to the local string, so they must run before the test ends.
    MainThreadDispatcher::Update();
    EXPECT_EQ(order, "CBbA") << "one queued during the drain runs before the older ones";
    // One error for the callback that throws and one for the empty one; neither stops the drain.
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 2);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "lost connection"));
}

}  // namespace
}  // namespace Velmora::Testing
