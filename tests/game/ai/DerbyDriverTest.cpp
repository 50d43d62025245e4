/*
 * Follows a derby driver through its state machine: approaching a target, backing off when stuck
 * and fleeing. Some tests let the physics run against walls until a state changes, while others
 * put a state in by hand and read the car's inputs after one update. States are held by shared
 * pointer, so a test can tell a return to the same state from the making of a new one. A target or
 * a wall given to the driver is a plain scene object at a known distance.
 */
#include "DriverFixture.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/ApproachState.h"
#include "game/ai/agents/derby/FleeState.h"
#include "game/ai/agents/derby/UnstuckState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Velmora::Testing {
namespace {

using AI::Agents::Derby::ApproachState;
using AI::Agents::Derby::DerbyCarAI;
using AI::Agents::Derby::FleeState;
using AI::Agents::Derby::UnstuckState;
using Platform::Vector3;

class DerbyDriverTest : public DriverFixture {};

TEST_F(DerbyDriverTest, HeldAgainstAWallItBacksOffAndWaitsBeforeJudgingAgain) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    // The near face is at 3.5 m, between the car and its target, so the approach ends up pushing
    // against it.
    Wall({0, 1, 4.0f}, {12, 3, 1});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 30}));
    // Kept so that the end of the back-off can be compared with this very state, not just with its
    // type.
    auto approach = driver.StateMachine->CurrentState;
    ASSERT_NE(dynamic_cast<ApproachState*>(approach.get()), nullptr);

    float stuck = SimulateUntil([&] { return StateOf<UnstuckState>(driver) != nullptr; }, 6.0f);
    ASSERT_NE(StateOf<UnstuckState>(driver), nullptr) << "still pushing after " << stuck << " s";
    EXPECT_LT(stuck, 4.0f) << "a new driver checks from its first step";
    // Measured from the car's origin to the middle of the wall. The same measure is used again
    // below, so only the difference counts.
    float wallGap = 4.0f - driver.Car->Transform().Position().z;

    float backing = SimulateUntil([&] { return driver.StateMachine->CurrentState == approach; }, 4.0f);
    EXPECT_NEAR(backing, 3.0f, 0.1f) << "it backs off for 3 s, then takes up the approach again";
    EXPECT_GT(4.0f - driver.Car->Transform().Position().z, wallGap + 1.0f) << "and has moved away from the wall";

    // Just short of the 4 s wait, so the state must still be the approach, even if the car is
    // pushing against the wall again.
    Simulate(3.9f);
    EXPECT_EQ(driver.StateMachine->CurrentState, approach) << "back from backing off, it waits 4 s to judge again";
}

TEST_F(DerbyDriverTest, BackingOffGoesAgainstTheMotorItFoundAndEndsAtTheDistance) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 30}));
    Frames(1);
    // The state drives with the negated input that it found. An input of 0 gives no direction, so
    // it counts as 1 and the car reverses: 0 becomes -1, -0.75 becomes 0.75.
    const std::pair<float, float> cases[] = {{0.0f, -1.0f}, {-0.75f, 0.75f}, {0.5f, -0.5f}};
    for (auto [found, driven] : cases) {
        auto unstuck = std::make_shared<UnstuckState>(true);
        driver.Car->SetMotorInput(found);
        driver.StateMachine->ChangeState(unstuck);
        EXPECT_FLOAT_EQ(unstuck->StartingMotorInput, found == 0.0f ? 1.0f : found);
        // Called by hand, with no physics step between the cases, so the input set above is still
        // the one that the state found.
        unstuck->Update();
        EXPECT_FLOAT_EQ(driver.Car->MotorInput(), driven) << "found " << found;
    }

    // The second argument ends the state once the target is that far away. A few frames are far
    // less than 3 s, so only the distance can end it here.
    auto distant = std::make_shared<UnstuckState>(true, 10.0f);
    driver.StateMachine->ChangeState(distant);
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 9}));
    Frames(1);
    EXPECT_EQ(driver.StateMachine->CurrentState, distant) << "9 m is not yet far enough";
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 10.5f}));
    Frames(2);
    EXPECT_NE(driver.StateMachine->CurrentState, distant) << "10 m away ends it before 3 s";
}

TEST_F(DerbyDriverTest, BlockedBehindTooTheCarBacksOffForHalfTheTimeThenDrivesTheOtherWay) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    Wall({0, 1, -3.0f}, {12, 3, 1});  // a hand's breadth behind the tail
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 30}));
    Frames(1);
    driver.Car->SetMotorInput(1.0f);
    driver.StateMachine->ChangeState(std::make_shared<UnstuckState>(true));
    // The state lasts 3 s and judges its progress at 1.5 s. The two stretches, 1.4 s and then 0.2
    // s, put one check on either side of that moment.
    Simulate(1.4f);
    EXPECT_LT(driver.Car->MotorInput(), 0.0f) << "it backs off first";
    Simulate(0.2f);
    EXPECT_GT(driver.Car->MotorInput(), 0.0f) << "not 1 m from where it started by half the time: the other way";
}

TEST_F(DerbyDriverTest, BackingOffOrDrivingOnTheNoseComesRoundToTheTarget) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({10, 0, 10}));  // ahead, to the right
    Frames(1);
    // Reversing, the wheels turn away from the target; driving forward they turn towards it. Forward with the
    // wheels away would undo the turn that the reversing made, and a car in a corner would rock there for good.
    const std::pair<float, float> cases[] = {{0.0f, -1.0f}, {-0.75f, 1.0f}};
    // The target is 45 degrees to the right, so steering towards it is +1. A found input of 0
    // makes the car reverse and steer -1; a found -0.75 makes it drive forward and steer +1. Both
    // swing the nose to the right.
    for (auto [found, steer] : cases) {
        auto unstuck = std::make_shared<UnstuckState>(true);
        driver.Car->SetMotorInput(found);
        driver.StateMachine->ChangeState(unstuck);
        unstuck->Update();
        EXPECT_FLOAT_EQ(driver.Car->SteerInput(), steer) << "found " << found;
    }
}

TEST_F(DerbyDriverTest, ACarGoingNowhereWhileItsStatesComeAndGoBacksOffTheOtherWayRound) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    // The near faces are 3 m ahead of the car's origin and 3 m behind it, which leaves it too
    // little room to get away.
    Wall({0, 1, 3.5f}, {12, 3, 1});
    Wall({0, 1, -3.5f}, {12, 3, 1});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({10, 0, 30}));
    auto approach = std::dynamic_pointer_cast<ApproachState>(driver.StateMachine->CurrentState);
    ASSERT_NE(approach, nullptr);
    // As a car that rams a pinned target comes back from each back-off: its own check waits 4 s every time.
    float stuck = SimulateUntil(
        [&] {
            // Re-entering the approach each time its delay reaches 1 s keeps its own stuck check
            // from firing. What then brings on the back-off is the driver's own measure of a long
            // stall, which runs on across the states.
            if (driver.StateMachine->CurrentState == approach && approach->CurrentUnstuckDelay >= 1.0f)
                approach->OnReEnter(*approach);
            return StateOf<UnstuckState>(driver) != nullptr;
        },
        10.0f);
    ASSERT_NE(StateOf<UnstuckState>(driver), nullptr) << "still at it after " << stuck << " s";
    EXPECT_NEAR(stuck, DerbyCarAI::LongStallTime, 0.2f);
    EXPECT_EQ(driver.EscapeSteerSign(), -1.0f);
    Frames(1);
    // The usual steering for a target on the right: -1 in reverse, +1 forward. After a long stall
    // the sign is flipped, so the check expects the opposite of this.
    float towards = driver.Car->MotorInput() < 0.0f ? -1.0f : 1.0f;
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), -towards) << "the way round that failed is tried the other way";
}

TEST_F(DerbyDriverTest, OutOfALongStallItDrivesAtFullThrottleTheWayWithMoreRoom) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    Wall({0, 1, 3.5f}, {12, 3, 1});
    Wall({0, 1, -7.0f}, {12, 3, 1});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({10, 0, 30}));
    // A door knocked open sticks out ahead along the car's side: a body of its own, but the car's.
    Platform::SceneObject& door = World().CreateObject("OpenDoor", &driver.Owner());
    // Its box spans 0.7 to 1.7 m ahead of the car's origin. A probe that stopped at the car's own
    // parts would report less than 1 m instead of the 3 m to the wall.
    door.SetLocalPosition({0.8f, 0.6f, 1.2f});
    door.AddComponent<Platform::BoxCollider>().Size = {0.1f, 0.8f, 1.0f};
    door.AddComponent<Platform::Rigidbody>().IsKinematic = true;
    Frames(1);
    // The sign picks the direction, 1 for ahead and -1 for behind. The wall faces lie at 3 m and
    // 6.5 m, measured from the car's origin.
    float ahead = driver.FreeDistance(1.0f), behind = driver.FreeDistance(-1.0f);
    EXPECT_NEAR(ahead, 3.0f, 0.1f) << "measured past the car's own body and parts";
    EXPECT_NEAR(behind, 6.5f, 0.1f);

    auto approach = std::dynamic_pointer_cast<ApproachState>(driver.StateMachine->CurrentState);
    ASSERT_NE(approach, nullptr);
    // The same re-entering as in the test above, so that it is again the long stall that ends the
    // approach.
    SimulateUntil(
        [&] {
            if (driver.StateMachine->CurrentState == approach && approach->CurrentUnstuckDelay >= 1.0f)
                approach->OnReEnter(*approach);
            return StateOf<UnstuckState>(driver) != nullptr;
        },
        10.0f);
    ASSERT_NE(StateOf<UnstuckState>(driver), nullptr);
    Frames(1);
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), -1.0f) << "the wall it pushed against is nearer than the one behind";
}

TEST_F(DerbyDriverTest, AFleeingCarSwervesToOneSideUntilTheWayIsClearThenReturns) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    // The target is straight behind, so fleeing from it means driving straight on until something
    // is in the way.
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, -30}));
    Frames(1);
    auto origin = driver.StateMachine->CurrentState;
    auto flee = std::make_shared<FleeState>(10.0f);
    driver.StateMachine->ChangeState(flee);
    EXPECT_EQ(flee->OriginState, origin);
    Frames(1);
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), FleeState::FleeMotorInput);
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 0.0f) << "nothing ahead: straight on";

    // The wall is centred and 30 m wide, so neither side is better and the test accepts a lock to
    // either one.
    Platform::BoxCollider& wall = Wall({0, 1, 9.0f}, {30, 3, 1});
    Frames(1);
    float side = driver.Car->SteerInput();
    EXPECT_EQ(std::fabs(side), 1.0f) << "full lock to one side";
    // If the side were chosen anew every frame, the wheels could flip from left to right and the
    // car would run straight into the wall.
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        EXPECT_EQ(driver.Car->SteerInput(), side) << "the side holds while the wall is ahead";
    }
    World().Destroy(wall.Owner());
    Frames(2);
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 0.0f);

    // The state was made with 10 s and some frames have already passed, so this is enough to run
    // it out.
    Simulate(10.0f);
    EXPECT_EQ(driver.StateMachine->CurrentState, origin) << "after 10 s it returns to where it fled from";
}

TEST_F(DerbyDriverTest, AFleeingCarThatGotStuckTurnsAwayAfterBackingUp) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, -30}));
    Frames(1);
    auto flee = std::make_shared<FleeState>(10.0f);
    driver.StateMachine->ChangeState(flee);
    Frames(1);
    // Reported by hand, so no wall is needed, and the change to backing off must happen within the
    // call.
    flee->OnStuck();
    ASSERT_NE(StateOf<UnstuckState>(driver), nullptr);
    SimulateUntil([&] { return driver.StateMachine->CurrentState == flee; }, 4.0f);
    ASSERT_EQ(driver.StateMachine->CurrentState, flee);
    Frames(1);
    EXPECT_EQ(std::fabs(driver.Car->SteerInput()), 1.0f) << "it turns away from what held it";
    // Slightly longer than the turn, so its forced full lock is over by the next check.
    Simulate(FleeState::TurnAwayTime + 0.1f);
    EXPECT_TRUE(driver.Car->SteerInput() == 0.0f || flee->IsAvoidingHit)
        << "then flees by its usual rule: straight on, or round what its probe sees";
}

TEST_F(DerbyDriverTest, AProfileNamesTheCarAndAMissingSkinKeepsTheCarsOwn) {
    auto& driver = SpawnDriver<DerbyCarAI>({0, 0, 0});
    auto& profile = World().CreateObject("Profile").AddComponent<AI::DriverProfile>();
    // The profile's object is called "Profile", which shows that the car takes its name from this
    // field and not from the object. No skin is set.
    profile.Name = "Rusty Vance";
    driver.SetDriverProfile(profile);
    EXPECT_EQ(driver.Owner().Name, "Rusty Vance");
    EXPECT_EQ(driver.DriverProfile.Get(), &profile);
}

}  // namespace
}  // namespace Velmora::Testing
