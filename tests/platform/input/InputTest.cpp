/*
 * Queues mouse, key, touch and focus events on an input service and checks what the polled state
 * shows after each frame. A test queues first and then calls Frame, which takes events over in the
 * order they were queued. An event that would undo an earlier one of the same batch is held for a
 * later frame, together with what follows it, so that a quick press still shows its down and its
 * up.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/WorldFixture.h"

using namespace Platform;

namespace {

class InputTest : public Velmora::Testing::WorldFixture {
protected:
    // The body runs after input is built, so the fixture is handed the address of a finished
    // object, which this class goes on owning.
    InputTest() { subsystems.push_back(&input); }
    Input input{&world};
};

TEST_F(InputTest, DownAndUpInOneBatchAreSpreadOverTwoFrames) {
    EXPECT_EQ(world.Service<Input>(), &input);
    const Vector2 at(100, 200);
    input.QueueMouseButton(0, true, at);
    input.QueueMouseButton(0, false, at);
    input.QueueKey(Key::Space, true);
    input.QueueKey(Key::Space, false);
    input.QueueTouch(77, TouchPhase::Began, at);
    input.QueueTouch(77, TouchPhase::Ended, at);

    Frame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), at);
    // The mouse's up waits, and so does everything queued after it, to keep the order.
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_EQ(input.TouchCount(), 0);

    // The mouse's up and Space's down concern different controls and share this frame. Space's up
    // would hide its own down, so it waits and holds the touch back too.
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_EQ(input.TouchCount(), 0);

    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Began);

    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Space));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).Position, at);

    // An ended touch can be read for one frame and is then dropped. The six events have taken four
    // frames, and nothing is left in the queue.
    Frame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PendingCount(), 0u);
}

TEST_F(InputTest, FingersKeepStableIdsAndPhases) {
    input.QueueTouch(1001, TouchPhase::Began, {10, 10});
    input.QueueTouch(2002, TouchPhase::Began, {50, 50});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 0);
    EXPECT_EQ(input.GetTouch(1).FingerId, 1);

    input.QueueTouch(2002, TouchPhase::Moved, {60, 45});
    input.QueueTouch(1001, TouchPhase::Ended, {10, 10});
    Frame();
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).Phase, TouchPhase::Moved);
    // From (50, 50) to (60, 45) is a step of (10, -5).
    EXPECT_EQ(input.GetTouch(1).DeltaPosition, Vector2(10, -5));

    input.QueueTouch(3003, TouchPhase::Began, {5, 5});
    Frame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).FingerId, 1) << "the second finger keeps its id";
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Stationary);
    // The index is not the id: finger 1 slid down to index 0 when finger 0 went, and the newcomer
    // stands behind it with id 0.
    EXPECT_EQ(input.GetTouch(1).FingerId, 0) << "a new finger takes the lowest free id";

    // Two touches are still held, so four more would make six; the count must come out at exactly
    // MaxTouches.
    for (int f = 0; f < 4; ++f) input.QueueTouch(9000 + f, TouchPhase::Began, {1, 1});
    Frame();
    EXPECT_EQ(input.TouchCount(), Input::MaxTouches);
}

TEST_F(InputTest, AxesEaseTowardKeysAndFocusLossReleasesEverything) {
    input.QueueKey(Key::W, true);
    input.QueueKey(Key::Right, true);
    input.QueueMouseButton(1, true, {3, 3});
    input.QueueTouch(5, TouchPhase::Began, {3, 3});
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    float first = input.GetAxis("Vertical");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f) << "smoothed";
    Frames(30);
    // An exact 1 means that the easing stops at its target and does not merely come close to it.
    EXPECT_EQ(input.GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(input.GetAxis("Nonexistent"), 0.0f);

    // Pressing the other way snaps through zero.
    input.QueueKey(Key::W, false);
    input.QueueKey(Key::S, true);
    Frame();
    Frame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), -1.0f);
    EXPECT_LT(input.GetAxis("Vertical"), 0.0f);

    // No releases are queued for S, Right, the button or the finger. The focus loss itself has to
    // make the up edges, cancel the touch and set the axes to zero at once, without easing.
    input.QueueFocus(false);
    Frame();
    EXPECT_FALSE(input.HasFocus());
    EXPECT_FALSE(input.GetKey(Key::S));
    EXPECT_FALSE(input.GetKey(Key::Right));
    EXPECT_TRUE(input.GetKeyUp(Key::Right));
    EXPECT_FALSE(input.GetMouseButton(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.AnyKey());
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).Phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.Acceleration(), Vector3(0.0f)) << "no accelerometer";
}

TEST_F(InputTest, FocusLossAfterAPressInTheSameBatchWaitsAFrame) {
    input.QueueKey(Key::Enter, true);
    // Applied together, this would release Enter in the frame of its press and the down edge would
    // be lost.
    input.QueueFocus(false);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Enter));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Enter));
    EXPECT_FALSE(input.GetKey(Key::Enter));
}

}  // namespace
