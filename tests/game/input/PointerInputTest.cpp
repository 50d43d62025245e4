/*
 * Feeds queued mouse and touch events to an InputResolver and checks the phase, movement and
 * position it reports frame by frame. Events wait in the queue until a frame takes them in, and
 * the resolver then reads the result in its own update, so Step always runs the two in that order.
 * One test follows the mouse through a press, a drag and a release, the other a finger that lifts
 * while a second one stays down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/input/PointerInput.h"
#include "platform/input/Input.h"
#include "support/WorldFixture.h"

namespace Velmora::Testing {
namespace {

using Input::InputPhase;
using Platform::TouchPhase;
using Platform::Vector2;

class PointerInputTest : public WorldFixture {
protected:
    PointerInputTest() {
        // The member is built before this body runs, so its address is ready to hand over.
        subsystems.push_back(&input);
        // Unequal sides, so that a mix-up of the axes shows: 30 pixels across is 30 / 1000 = 0.03
        // of the view, 10 pixels down is 10 / 500 = 0.02.
        input.ScreenSize = {1000, 500};
    }
    /// One frame, then the resolver's update, as its owner would call it.
    InputPhase Step(Input::InputResolver& resolver) {
        Frame();
        resolver.Update();
        return resolver.Phase();
    }

    Platform::Input input{&world};
};

TEST_F(PointerInputTest, TheMouseGoesThroughItsPhasesOneAFrame) {
    Input::InputResolver resolver(std::make_unique<Input::Mouse>());
    input.QueueMouseMove({100, 100});
    // Moving without a button held is not input.
    EXPECT_EQ(Step(resolver), InputPhase::Void);
    input.QueueMouseButton(0, true, {100, 100});
    EXPECT_EQ(Step(resolver), InputPhase::Began);
    EXPECT_EQ(Step(resolver), InputPhase::Stationary) << "held still";
    input.QueueMouseMove({130, 90});
    EXPECT_EQ(Step(resolver), InputPhase::Moved);
    EXPECT_EQ(resolver.PixelMovement(), Vector2(30, -10));
    EXPECT_EQ(resolver.ViewportMovement(), Vector2(0.03f, -0.02f));
    input.QueueMouseButton(0, false, {130, 90});
    EXPECT_EQ(Step(resolver), InputPhase::Ended);
    EXPECT_EQ(Step(resolver), InputPhase::Void);
    EXPECT_EQ(resolver.PixelMovement(), Vector2(0, 0));
    EXPECT_EQ(resolver.InputPosition(), Vector2(130, 90)) << "kept while there is no input";
}

TEST_F(PointerInputTest, OneFingerIsFollowedUntilItLiftsThenTheNext) {
    Input::InputResolver resolver;  // a touch screen
    ASSERT_TRUE(resolver.IsTouchDevice);
    input.QueueTouch(7, TouchPhase::Began, {200, 100});
    EXPECT_EQ(Step(resolver), InputPhase::Began);
    EXPECT_EQ(resolver.PixelMovement(), Vector2(0, 0)) << "no movement on the first frame";
    input.QueueTouch(7, TouchPhase::Moved, {250, 100});
    // Lands in the same frame as the first finger's move, so the resolver has to choose between
    // them.
    input.QueueTouch(8, TouchPhase::Began, {800, 400});
    EXPECT_EQ(Step(resolver), InputPhase::Moved);
    EXPECT_EQ(resolver.PixelMovement(), Vector2(50, 0));
    EXPECT_EQ(resolver.ViewportMovement(), Vector2(0.05f, 0.0f));
    EXPECT_EQ(resolver.InputPosition(), Vector2(250, 100)) << "the second finger is not followed";

    input.QueueTouch(7, TouchPhase::Ended, {250, 100});
    EXPECT_EQ(Step(resolver), InputPhase::Ended);
    std::vector<InputPhase> next;
    // Two frames are needed: the first reports the gap after the lift, the second takes up finger
    // 8.
    for (int i = 0; i < 2; ++i) next.push_back(Step(resolver));
    EXPECT_EQ(next[0], InputPhase::Void) << "the frame after the lift";
    EXPECT_NE(next[1], InputPhase::Void) << "then the finger still down";
    EXPECT_NE(next[1], InputPhase::Began) << "in its own phase, not a new touch";
    EXPECT_EQ(resolver.InputPosition(), Vector2(800, 400));
    // The position goes from (250, 100) to (800, 400) here, yet the change of finger must not
    // count as movement.
    EXPECT_EQ(resolver.PixelMovement(), Vector2(0, 0)) << "no jump from one finger to the other";
}

}  // namespace
}  // namespace Velmora::Testing
