/*
 * Checks the steering base that the computer drivers share: how a bearing is measured, how far the
 * probes reach at a speed, how a target behind is handled and what a wreck does to its driver. The
 * driver under test only counts its updates, so the inputs seen on the car come from the base
 * class or from the test itself. Most cases set the angle or the manoeuvre by hand and call
 * DriveToTarget directly, without simulating in between.
 */
#include <cmath>

#include "DriverFixture.h"
#include "engine/vehicles/damage/VehicleDamage.h"

namespace Velmora::Testing {
namespace {

using AI::CarAI;
using AI::ReverseTurnAction;
using Platform::Vector3;

/// A driver that only counts its steps, with the manoeuvre open to the test.
class CountingDriver : public CarAI {
public:
    int Updates = 0;
    // Writes the base's protected field, so a test can start from either manoeuvre without
    // depending on how the driver chooses one.
    void ForceTurnAction(ReverseTurnAction action) { turnAction = action; }

protected:
    void UpdateAI() override { ++Updates; }
};

class CarAITest : public DriverFixture {};

TEST_F(CarAITest, BearingIsMeasuredInTheCarsFrameAndFoldedToAcute) {
    struct Case {
        float carYaw;    // degrees
        float worldYaw;  // degrees, of the direction to the target
        float angle;     // expected, [0, 360)
        float acute;     // expected, (-180, 180]
    };
    const Case cases[] = {{0, 0, 0, 0},       {0, 45, 45, 45},     {0, 135, 135, 135},
                          {0, 179, 179, 179}, {0, 225, 225, -135}, {0, 315, 315, -45},
                          {90, 90, 0, 0},     {90, 0, 270, -90},   {-30, 140, 170, 170}};
    auto& driver = SpawnDriver<CountingDriver>({0, 0, 0});
    for (const Case& c : cases) {
        driver.Owner().SetRotation(Platform::Math::Euler(0, c.carYaw, 0));
        float radians = c.worldYaw * Platform::Math::Deg2Rad;
        // Yaw 0 points along +z and 90 along +x, hence sine for x and cosine for z. With the car
        // at yaw 90 and the target at 0 the difference is -90, which reads 270 as an angle and -90
        // as an acute one.
        Platform::SceneObject& target = Marker(Vector3(std::sin(radians), 0, std::cos(radians)) * 20.0f);
        float angle = driver.GetAngle(target);
        EXPECT_TRUE(angle >= 0.0f && angle < 360.0f) << angle;
        // A bearing of 0 may come out just under 360 through rounding, which a plain comparison
        // would reject. Those cases rest on the range check and on the acute angle, which has no
        // jump there.
        if (c.angle > 1.0f) {
            EXPECT_NEAR(angle, c.angle, 0.05f) << "car " << c.carYaw << ", target " << c.worldYaw;
        }
        EXPECT_NEAR(driver.GetAcuteAngle(target), c.acute, 0.05f) << "car " << c.carYaw << ", target " << c.worldYaw;
    }
    driver.AcuteAngleTowardsTarget = 90.0f;
    EXPECT_FALSE(driver.IsTargetBehind()) << "exactly 90 degrees is beside, not behind";
    driver.AcuteAngleTowardsTarget = -90.01f;
    EXPECT_TRUE(driver.IsTargetBehind());
}

TEST_F(CarAITest, WithoutTargetTheInputsStayAndTheStepsStillRun) {
    auto& driver = SpawnDriver<CountingDriver>({0, 0, 0});
    driver.Car->SetSteerInput(0.4f);
    Simulate(0.1f);
    // Five updates in 0.1 s, one for each physics step of 0.02 s.
    EXPECT_EQ(driver.Updates, 5);
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 0.4f);
    driver.DriveToTarget();
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 0.4f);
}

TEST_F(CarAITest, ProbeReachGrowsWithSpeed) {
    // The reach is 10 m up to 20 km/h, 30 m from 80 km/h and linear between: 35 km/h gives 10 + 20
    // x 15 / 60 = 15. A negative speed is clamped to the minimum and not taken by its size, which
    // at 40 would give more than 10.
    const std::pair<float, float> cases[] = {{0, 10},  {15, 10}, {20, 10},  {-40, 10},
                                             {50, 20}, {80, 30}, {120, 30}, {35, 15}};
    for (auto [kmh, reach] : cases) {
        EXPECT_FLOAT_EQ(CarAI::GetSpeedScaledDistance(kmh, CarAI::AvoidanceDistanceMin, CarAI::AvoidanceDistanceMax,
                                                      CarAI::AvoidanceSpeedKmhMin, CarAI::AvoidanceSpeedKmhMax),
                        reach)
            << kmh << " km/h";
    }
}

TEST_F(CarAITest, TargetBehindTurnsWideOrReversesAndAWallForcesTheReverse) {
    auto& driver = SpawnDriver<CountingDriver>({0, 0, 0});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({-3, 0, -20}));
    // DriveToTarget reads this stored angle and does not measure it, so the test sets it to match
    // the marker behind.
    driver.AcuteAngleTowardsTarget = -170.0f;

    driver.ForceTurnAction(ReverseTurnAction::WideTurn);
    driver.DriveToTarget();
    EXPECT_EQ(driver.TurnAction(), ReverseTurnAction::WideTurn) << "nothing within 5 m";
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), -1.0f) << "full lock to the target's side";
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), 0.75f);

    driver.ForceTurnAction(ReverseTurnAction::Turn180);
    driver.DriveToTarget();
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 1.0f) << "170 degrees away from the target, clamped";
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), -0.75f);
    EXPECT_FLOAT_EQ(driver.Car->BrakeInput(), 0.0f);

    // The wall is 1 m thick, so its near face lies at 4 m, inside the 5 m that a wide turn needs.
    Wall({0, 1, 4.5f}, {10, 2, 1});
    driver.ForceTurnAction(ReverseTurnAction::WideTurn);
    driver.DriveToTarget();
    EXPECT_EQ(driver.TurnAction(), ReverseTurnAction::Turn180) << "a wall 4 m ahead leaves no room to turn";
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), -0.75f);
    driver.DriveToTarget();
    EXPECT_EQ(driver.TurnAction(), ReverseTurnAction::Turn180) << "the reverse holds while the target is behind";

    // At 10 degrees the target counts as ahead, which ends the manoeuvre even though the wall is
    // still there.
    driver.AcuteAngleTowardsTarget = 10.0f;
    driver.DriveToTarget();
    EXPECT_EQ(driver.TurnAction(), ReverseTurnAction::None);
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), 1.0f);
}

TEST_F(CarAITest, AWreckedCarsDriverLetsGoForGood) {
    auto& driver = SpawnDriver<CountingDriver>({0, 0, 0});
    driver.Target = Platform::Ref<Platform::SceneObject>(&Marker({0, 0, 30}));
    driver.Car->SetMotorInput(1.0f);
    driver.Car->SetSteerInput(0.5f);
    // No step runs between the break and the checks, so the driver must let go within the call
    // itself.
    driver.Car->VehicleDamage()->Break();
    EXPECT_FALSE(driver.Enabled());
    EXPECT_FALSE(driver.Target);
    EXPECT_FLOAT_EQ(driver.Car->MotorInput(), 0.0f);
    EXPECT_FLOAT_EQ(driver.Car->SteerInput(), 0.0f);
    EXPECT_FLOAT_EQ(driver.Car->BrakeInput(), 0.0f);
    // The count is taken after the break; 0.2 s would add ten updates if the driver still ran.
    int updates = driver.Updates;
    Simulate(0.2f);
    EXPECT_EQ(driver.Updates, updates);
}

}  // namespace
}  // namespace Velmora::Testing
