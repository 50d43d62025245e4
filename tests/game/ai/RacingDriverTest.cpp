/*
 * Drives a computer racing driver on the proving ground and checks its decisions from the smallest
 * to the largest. The first tests set the driver's inputs by hand and call one method, with no
 * frames run between. The later ones run frames and watch the state machine change between path
 * following, airtime and unstuck, often with a state's timers pushed to just short of their
 * limits. The last ones simulate seconds of real driving. All tests share the settings records of
 * the fixture, which the AI manager refers to, so a record changed by a test shows up in the
 * blended settings.
 */
#include "DriverFixture.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/UnstuckState.h"
#include "game/ai/agents/derby/racing/AirtimeState.h"
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/ai/agents/derby/racing/PathFollowingState.h"
#include "game/cars/CarConfigurator.h"

namespace Velmora::Testing {
namespace {

using AI::AggressivenessLevel;
using AI::RaceCarAISettings;
using AI::Agents::Derby::UnstuckState;
using AI::Agents::Derby::Racing::AirtimeState;
using AI::Agents::Derby::Racing::DerbyRacingCarAI;
using AI::Agents::Derby::Racing::Path;
using AI::Agents::Derby::Racing::PathFollowingState;
using Platform::Vector3;

class RacingDriverTest : public DriverFixture {
protected:
    /// A looped path through the points, in order.
    Path& MakePath(std::initializer_list<Vector3> points) {
        // The nodes are created and parented before the Path component is added to the root, so
        // the component has its complete set of children, in list order, from the start. An empty
        // list gives a root without children, which is how the test of a path without nodes gets
        // one.
        Platform::SceneObject& root = World().CreateObject("Path");
        int i = 0;
        for (const Vector3& point : points) {
            Platform::SceneObject& node = World().CreateObject("Node" + std::to_string(i++));
            node.SetParent(&root);
            node.SetPosition(point);
        }
        return root.AddComponent<Path>();
    }

    // Each call makes a new object, so drivers in one test can hold profiles that differ without
    // changing each other's.
    AI::DriverProfile& Profile(AggressivenessLevel aggressiveness) {
        auto& profile = World().CreateObject("Profile").AddComponent<AI::DriverProfile>();
        profile.Name = "Tester";
        profile.Aggressiveness = aggressiveness;
        return profile;
    }
};

TEST_F(RacingDriverTest, SettingsBlendByDifficultyWithinTheTwoRecords) {
    EXPECT_EQ(RaceCarAISettings().BrakeAtAggro, 1400.0f);
    EXPECT_EQ(RaceCarAISettings().NodeReachDistance, 10.0f);
    // The manager refers to the same database that the fixture owns through settings, so the
    // values written below reach it without another call.
    AI::AIManager& manager = Manager();
    settings->MinimumSettings.BrakeAtAggro = 1000.0f;
    settings->MaximumSettings.BrakeAtAggro = 2000.0f;
    settings->MaximumSettings.NodeReachDistance = 20.0f;
    // Difficulty 0.5 gives 1000 + (2000 - 1000) * 0.5 = 1500. Values outside 0 to 1 are held at
    // the nearer record: 1.3 gives 2000 and -0.5 gives 1000, with no extrapolation.
    const std::pair<float, float> cases[] = {{0.0f, 1000}, {0.5f, 1500}, {1.3f, 2000}, {-0.5f, 1000}};
    for (auto [difficulty, brake] : cases) {
        RaceCarAISettings blended = manager.GetRaceCarAISettings(difficulty);
        EXPECT_FLOAT_EQ(blended.BrakeAtAggro, brake) << difficulty;
        EXPECT_FLOAT_EQ(blended.EtaResponseTime, 7.0f) << "equal ends stay";
    }
    // Only the maximum was changed here; the minimum keeps its default of 10, so halfway to 20 is
    // 15.
    EXPECT_FLOAT_EQ(manager.GetRaceCarAISettings(0.5f).NodeReachDistance, 15.0f);
}

TEST_F(RacingDriverTest, BendAssessmentSetsThrottleAndBrake) {
    struct Case {
        float kmh;
        float seconds;  // to the node at that speed; 0 for a fixed 50 m
        float bend;     // degrees
        float assessment;
        float motor;
        float brake;
    };
    // With 3.5 s to go, 20 and 30 degrees come to 50 per degree, while 10 degrees gives 350
    // instead of 500. The assessment of 1500 lies above the default BrakeAtAggro of 1400 and gets
    // full brake with no throttle; 1000 lies below it and only lowers the throttle to 0.8. At 7 s,
    // the default EtaResponseTime, the assessment has dropped to zero.
    const Case cases[] = {
        {100, 3.5f, 30, 1500, 0.0f, 1},                             // brakes
        {100, 3.5f, 10, 350, 1.0f, 0},                              // a gentle bend counts less
        {100, 3.5f, 20, 1000, 0.8f, 0},                             // lifts
        {100, 7.0f, 30, 0, 1.0f, 0},                                // too far off to care
        {100, 9.0f, 60, 0, 1.0f, 0},    {0, 0.0f, 30, 0, 1.0f, 0},  // standing: the node never comes
    };
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 0, 0});
    // The marker only gives the driver something to aim at. The angle and distance used in each
    // case are written over by hand, whatever the marker's real position.
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 50}));
    for (const Case& c : cases) {
        // The rigidbody takes metres per second, so 100 km/h becomes 27.8. No frame runs here, so
        // the car's speed values have to be refreshed by the explicit call that follows.
        driver.Car->Rigidbody()->SetVelocity(Vector3(0, 0, c.kmh / 3.6f));
        driver.Car->UpdateSpeedCalculations();
        driver.AcuteAngleTowardsTarget = c.bend;
        // The distance is worked back from the wanted arrival time: 3.5 s at 100 km/h is about 97
        // m. At standstill that product would be zero, hence the fixed 50 m.
        driver.DistanceToTarget = c.seconds > 0 ? c.seconds * c.kmh / 3.6f : 50.0f;
        driver.DriveToTarget();
        EXPECT_NEAR(driver.AggressionAssessment, c.assessment, 0.5f) << c.kmh << " km/h, " << c.bend << " deg";
        EXPECT_NEAR(driver.Car->MotorInput(), c.motor, 1e-4f) << c.kmh << " km/h, " << c.bend << " deg";
        EXPECT_FLOAT_EQ(driver.Car->BrakeInput(), c.brake) << c.kmh << " km/h, " << c.bend << " deg";
    }
    // The bend of 30 degrees and the 50 m are left over from the last case, so only the direction
    // of travel differs.
    driver.Car->Rigidbody()->SetVelocity(Vector3(0, 0, -5));
    driver.Car->UpdateSpeedCalculations();
    driver.DriveToTarget();
    EXPECT_LE(driver.AggressionAssessment, 0.0f) << "backwards never brakes for a bend";
}

TEST_F(RacingDriverTest, NodesAreFollowedInALoopOneAtATime) {
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 0, -40});
    Path& path = MakePath({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}});
    driver.SetPath(&path);
    EXPECT_EQ(driver.NodeIndex(), 0);
    EXPECT_EQ(driver.Target.Get(), driver.GetNode(0));
    EXPECT_EQ(driver.GetNode(3), driver.GetNode(0)) << "past the last node comes the first";

    // The car is placed directly and UpdateNode is called by hand, so physics and the driver's own
    // steering have no part in the positions tested.
    auto moveTo = [&](const Vector3& p) { driver.Car->Owner().SetPosition(p); };
    // The node is at the origin and the default reach distance is 10, so the car stands exactly on
    // the limit. UpdateNode compares strictly and stays, while IsNodeReached accepts equality.
    moveTo({0, 0, -10});
    driver.UpdateNode();
    EXPECT_EQ(driver.NodeIndex(), 0) << "exactly the reach distance is not yet reached";
    EXPECT_TRUE(driver.IsNodeReached(*driver.GetNode(0))) << "though the inclusive test says it is";

    // At z -9 the car is 9 m from node 0 and moves on to node 1. The same position again changes
    // nothing, since node 1 is 41 m away. The next two stops are each 5 m from the current node,
    // the second wrapping from node 2 to node 0, and the last is about 1.4 m from node 0.
    const std::pair<Vector3, int> visits[] = {
        {{0, 0, -9}, 1}, {{0, 0, -9}, 1}, {{40, 0, 5}, 2}, {{35, 0, 40}, 0}, {{1, 0, 1}, 1}};
    for (auto [position, expected] : visits) {
        moveTo(position);
        driver.UpdateNode();
        EXPECT_EQ(driver.NodeIndex(), expected);
        EXPECT_EQ(driver.Target.Get(), driver.GetNode(expected));
    }

    Path& empty = MakePath({});
    driver.SetPath(&empty);
    EXPECT_FALSE(driver.Target) << "a path without nodes leaves no target";
}

TEST_F(RacingDriverTest, DifficultyAndAggressivenessSetLevelsArmourAndBraking) {
    Manager();
    settings->MinimumSettings.BrakeAtAggro = 1000.0f;
    settings->MaximumSettings.BrakeAtAggro = 2000.0f;
    // The blend of 1600 is scaled by 1.25 for Aggressive, 1 for Normal and 0.75 for Mild.
    const std::pair<AggressivenessLevel, float> cases[] = {{AggressivenessLevel::Aggressive, 2000},
                                                           {AggressivenessLevel::Normal, 1600},
                                                           {AggressivenessLevel::Mild, 1200}};
    float x = 0.0f;
    for (auto [aggressiveness, brake] : cases) {
        // The starting levels differ from every expected result, so levels that were left alone
        // would show. The growing x keeps each car clear of the ones spawned before it.
        auto& driver = SpawnDriver<DerbyRacingCarAI>({x, 0, 0}, 0.0f, FirstCar, {3, 12, 1, 5});
        x += 10.0f;  // difficulty 0.6 blends 1000..2000 to 1600, then the aggressiveness scales it
        driver.SetDriverProfile(Profile(aggressiveness));
        // Profile and difficulty are both given before the first frame, because the driver starts
        // on that frame.
        driver.SetDifficulty(0.6f);
        Frames(1);
        EXPECT_FLOAT_EQ(driver.Settings.BrakeAtAggro, brake);
        // Difficulty 0.6 of the 15 levels is 9 for each of the four, and armour gets 25 more, 34
        // in all. That is beyond the usual top of 15, so armour must stay unclamped.
        EXPECT_EQ(driver.Car->Configurator()->UpgradeLevels(), (Cars::UpgradeLevels{34, 9, 9, 9}))
            << "the profile's levels give way to the difficulty; racing armour is 25 levels up";
        EXPECT_FALSE(driver.Car->Configurator()->IsTuningDirty()) << "tuned on the frame after";
        EXPECT_NE(StateOf<PathFollowingState>(driver), nullptr);
    }
}

TEST_F(RacingDriverTest, StuckInTheAirTheDriverBacksOffOnceInsteadOfTakingBothTurns) {
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 30, 0});
    driver.SetPath(&MakePath({{0, 0, 50}, {50, 0, 50}}));
    Frames(1);
    auto* following = StateOf<PathFollowingState>(driver);
    ASSERT_NE(following, nullptr);
    // Both checks come due in the next step: 2 s without moving 3 m, and 0.75 s off the ground.
    following->TrackingPos = driver.Car->Transform().Position();
    // Both timers stop 0.01 s short of their limits, so the one frame that follows carries both
    // over together and the two changes of state compete in the same step.
    following->CurrentStuckTime = following->MaxStuckTime - 0.01f;
    following->AirTime = PathFollowingState::MaxAirTime - 0.01f;
    Frames(1);
    EXPECT_NE(StateOf<UnstuckState>(driver), nullptr);
    // The previous state tells whether one change was made or two: had the driver gone through the
    // airtime state first, that state would stand here instead.
    EXPECT_EQ(driver.StateMachine->PreviousState.get(), following);
}

TEST_F(RacingDriverTest, StuckWhileBackingUpTheDriverGetsOutForwards) {
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 0, 0});
    driver.SetPath(&MakePath({{0, 0, -40}, {40, 0, -40}}));
    Frames(1);
    auto* following = StateOf<PathFollowingState>(driver);
    ASSERT_NE(following, nullptr);
    // Backing round towards the node behind it, the car has not moved for 2 s.
    following->TrackingPos = driver.Car->Transform().Position();
    following->CurrentStuckTime = following->MaxStuckTime - 0.01f;
    // The reverse throttle is set just before the step, so it is the input the unstuck state has
    // to remember when it takes over.
    driver.Car->SetMotorInput(-1.0f);
    Frames(1);
    auto* unstuck = StateOf<UnstuckState>(driver);
    ASSERT_NE(unstuck, nullptr);
    EXPECT_EQ(unstuck->StartingMotorInput, -1.0f) << "what the car was doing, not the inputs cleared for the step";
    // Entering the unstuck state only records the input; the drive out is read after one more
    // frame.
    Frames(1);
    EXPECT_GT(driver.Car->MotorInput(), 0.0f) << "so it drives forwards out of the corner";
}

TEST_F(RacingDriverTest, StuckTurningBackForANodeItDrovePastTheDriverTakesTheNextOne) {
    // The node behind the car, and the one after it: ahead (the first node was missed), or further back.
    const std::pair<float, int> cases[] = {{40.0f, 1}, {-60.0f, 0}};
    for (auto [nextZ, expectedNode] : cases) {
        // The two cars stand 30 m apart, since the first is still in the scene when the second
        // case runs.
        auto& driver = SpawnDriver<DerbyRacingCarAI>({expectedNode == 1 ? 0.0f : 30.0f, 0, 0});
        Vector3 origin = driver.Car->Transform().Position();
        // The nodes are laid out from the car's actual position. The first is 20 m behind, beyond
        // the reach distance of 10, so a change of index cannot come from ordinary node following.
        driver.SetPath(&MakePath({origin + Vector3(0, 0, -20), origin + Vector3(0, 0, nextZ)}));
        Frames(1);
        auto* following = StateOf<PathFollowingState>(driver);
        ASSERT_NE(following, nullptr);
        following->TrackingPos = driver.Car->Transform().Position();
        following->CurrentStuckTime = following->MaxStuckTime - 0.01f;
        Frames(1);
        EXPECT_NE(StateOf<UnstuckState>(driver), nullptr);
        EXPECT_EQ(driver.NodeIndex(), expectedNode) << "next node at z " << nextZ;
    }
}

TEST_F(RacingDriverTest, ACarHungUpWithAWheelOffTheGroundIsNotLeftInTheAirState) {
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 0.5f, 0});
    Wall({0, 0.3f, 0}, {0.8f, 0.6f, 1.2f});  // a block under the belly
    driver.SetPath(&MakePath({{0, 0, 60}, {60, 0, 60}}));
    // One second is longer than the 0.75 s off the ground that path following allows, so the
    // change to the airtime state is due by then.
    Simulate(1.0f);
    ASSERT_NE(StateOf<AirtimeState>(driver), nullptr) << "with its wheels off the ground it counts as in the air";
    Simulate(AirtimeState::MaxAirTime);
    EXPECT_NE(StateOf<PathFollowingState>(driver), nullptr);
    // Two more seconds are well past the 0.75 s limit, so a driver that simply began counting
    // again would have had time to go back to the airtime state.
    Simulate(2.0f);
    EXPECT_EQ(StateOf<AirtimeState>(driver), nullptr) << "and stays with the stuck check until it is down again";
}

TEST_F(RacingDriverTest, ACarThatLostAWheelStillCountsAsOnTheGround) {
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 0, 0});
    driver.SetPath(&MakePath({{0, 0, 60}, {60, 0, 60}, {60, 0, 0}}));
    Frames(1);
    TessaroEngine::Vehicles::WheelData& wheel = driver.Car->WheelData().at(0);
    // The wheel is broken through the part on the collider's object, and the car's own wheel
    // record is checked afterwards, because the rest of the test depends on the car knowing of the
    // loss.
    wheel.Collider->Owner().GetComponent<TessaroEngine::Vehicles::WheelPart>()->Break();
    ASSERT_TRUE(wheel.IsBroken);
    // Three seconds is four times the airtime limit, so a missing wheel counted as off the ground
    // would have shown.
    Simulate(3.0f);
    EXPECT_NE(StateOf<PathFollowingState>(driver), nullptr)
        << "the three wheels left on the ground are no jump: the driver keeps steering";
    EXPECT_GT(driver.Car->SpeedKmh(), 10.0f);
}

TEST_F(RacingDriverTest, LapsALoopAndBrakesBeforeTheBends) {
    // A rectangle 160 m by 60 m, sharp corners, driven clockwise from the middle of the long side.
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 0, -30}, 90.0f);
    Path& path = MakePath({{40, 0, -30}, {80, 0, -30}, {80, 0, 30}, {0, 0, 30}, {-80, 0, 30}, {-80, 0, -30}});
    driver.SetPath(&path);
    int wraps = 0;
    int last = driver.NodeIndex();
    float fastestBraking = 0.0f;
    float maxSpeed = 0.0f;
    float t = SimulateUntil(
        [&] {
            // The index rises by one node at a time, so it can only fall when the last node gives
            // way to the first. Each fall therefore marks one completed lap.
            if (driver.NodeIndex() < last) ++wraps;
            last = driver.NodeIndex();
            // Only full braking is counted, and the highest speed at which it happened is kept, so
            // slow braking inside a corner does not hide what was done before it.
            if (driver.Car->BrakeInput() >= 1.0f) fastestBraking = std::max(fastestBraking, driver.Car->SpeedKmh());
            maxSpeed = std::max(maxSpeed, driver.Car->SpeedKmh());
            return wraps >= 2;
        },
        120.0f);
    EXPECT_GE(wraps, 2) << "two laps in " << t << " s; reached node " << last;
    EXPECT_GT(maxSpeed, 60.0f) << "full throttle on the straights";
    EXPECT_GT(fastestBraking, 40.0f) << "it brakes at speed before the corners";
    // This looks at the state at the end of the run, not at the whole drive.
    EXPECT_EQ(StateOf<UnstuckState>(driver), nullptr);
}

TEST_F(RacingDriverTest, InTheAirItHoldsThrottleAndSteersStraightThenFollowsOnAfterLanding) {
    // A fall from 6 m takes about 1.1 s, longer than the 0.75 s limit, so the airtime state is
    // reached before landing. The nodes lie 30 m to the side, so following them would call for
    // steering.
    auto& driver = SpawnDriver<DerbyRacingCarAI>({0, 6, 0});
    driver.SetPath(&MakePath({{30, 0, 60}, {30, 0, 120}}));
    Frames(1);
    driver.Car->Rigidbody()->SetVelocity(Vector3(0, 0, 15));
    float airborne = SimulateUntil([&] { return StateOf<AirtimeState>(driver) != nullptr; }, 2.0f);
    ASSERT_NE(StateOf<AirtimeState>(driver), nullptr) << "still following after " << airborne << " s";
    // The allowance of 0.1 s covers the frame already spent in the air before the timing began.
    EXPECT_GT(airborne, PathFollowingState::MaxAirTime - 0.1f);
    // The throttle is read as soon as the state has changed, to be compared with the one the
    // airtime state applies a frame later.
    float throttle = driver.Car->MotorInput();
    EXPECT_GT(throttle, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 0.0f) << "no steering in the air";
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), throttle) << "the take-off throttle holds";

    float landing = SimulateUntil([&] { return driver.Car->IsGrounded(); }, 3.0f);
    ASSERT_TRUE(driver.Car->IsGrounded()) << "no landing after " << landing << " s";
    float resumed = SimulateUntil([&] { return StateOf<PathFollowingState>(driver) != nullptr; }, 1.0f);
    EXPECT_NE(StateOf<PathFollowingState>(driver), nullptr);
    EXPECT_LE(resumed, 0.2f) << "path following resumes shortly after landing";
    Simulate(1.0f);
    EXPECT_GT(std::fabs(driver.Car->SteerInput()), 0.05f) << "and steers for the node again";
}

}  // namespace
}  // namespace Velmora::Testing
