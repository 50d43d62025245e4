/*
 * Drives a complete car through the physics world and checks how wishes become motor, brake and
 * steering, and how these reach the wheels. The first tests set a speed directly and read the
 * car's answer, which isolates single rules. The last is one long drive whose phases build on each
 * other: settle, accelerate, brake, reverse, turn. Inputs stay set until changed, so phases are
 * parted by ResetInput where a brake left over would spoil the next one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AdvancedCarFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
using namespace TessaroEngine::Vehicles;

namespace Velmora::Testing {
namespace {

constexpr float KmH = 1.0f / 3.6f;

class AdvancedCarTest : public AdvancedCarFixture {};

TEST_F(AdvancedCarTest, AWishAgainstTheTravelBrakes) {
    Ground();
    // No frame is stepped in this test, so the car hangs at 5 m and keeps exactly the speed it is
    // given.
    AdvancedTestCar car = Car({0, 5.0f, 0});
    struct Case {
        float SpeedKmh, Wish, Motor, Brake;
    };
    // Columns are speed, wish, expected motor and expected brake. A wish against the travel at 30
    // km/h becomes full brake and no motor; at 0.5 or -0.9 km/h it passes through as motor. A wish
    // of 2 is clamped to 1.
    const Case cases[] = {
        {30.0f, -1.0f, 0.0f, 1.0f},      {-30.0f, 1.0f, 0.0f, 1.0f}, {30.0f, 0.5f, 0.5f, 0.0f},
        {30.0f, 0.0005f, 0.0005f, 0.0f}, {0.5f, -1.0f, -1.0f, 0.0f}, {0.0f, -1.0f, -1.0f, 0.0f},
        {0.0f, 1.0f, 1.0f, 0.0f},        {-0.9f, 1.0f, 1.0f, 0.0f},  {30.0f, 2.0f, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Without the reset, the brake from the first row would still be on in the third, which
        // expects 0.
        car.Car->ResetInput();
        SetSpeedKmh(car, c.SpeedKmh);
        car.Car->SetMotorInput(c.Wish);
        EXPECT_FLOAT_EQ(car.Car->MotorInput(), c.Motor) << c.SpeedKmh << " km/h, wish " << c.Wish;
        EXPECT_EQ(car.Car->BrakeInput(), c.Brake) << c.SpeedKmh << " km/h, wish " << c.Wish;
    }
    // The speed must exceed 1 km/h.
    car.Car->ResetInput();
    SetSpeedKmh(car, 1.0f);
    // Converting to m/s and back may round; this makes sure that the speed hasn't landed just
    // above 1, where the car would brake instead.
    ASSERT_LE(car.Car->AbsSpeedKmh(), 1.0f);
    car.Car->SetMotorInput(-1.0f);
    EXPECT_EQ(car.Car->MotorInput(), -1.0f);
    // The rule never takes a brake away, and a reset goes through it with 0, which never brakes.
    SetSpeedKmh(car, 30.0f);
    car.Car->SetMotorInput(-1.0f);
    car.Car->SetMotorInput(1.0f);
    EXPECT_EQ(car.Car->BrakeInput(), 1.0f);
    car.Car->ResetInput();
    EXPECT_EQ(car.Car->BrakeInput(), 0.0f);
    EXPECT_EQ(car.Car->MotorInput(), 0.0f);
}

TEST_F(AdvancedCarTest, SteeringLimitFallsWithSpeed) {
    Ground();
    AdvancedTestCar car = Car({0, 5.0f, 0});
    struct Case {
        float SpeedKmh, Limit;
    };
    // The limit is 40 degrees up to 20 km/h and 20 degrees from 100, linear between: at 60 it is
    // 40 - 20 * 40 / 80 = 30. The sign of the speed doesn't matter.
    for (Case c :
         {Case{0, 40}, Case{10, 40}, Case{20, 40}, Case{60, 30}, Case{-60, 30}, Case{100, 20}, Case{150, 20}}) {
        SetSpeedKmh(car, c.SpeedKmh);
        EXPECT_FLOAT_EQ(car.Car->SteeringLimit(), c.Limit) << c.SpeedKmh << " km/h";
    }
    EXPECT_EQ(car.Car->MaxSteeringAngle(), 40.0f) << "what steer input 1 means in degrees";

    // Front wheels rise toward the limit at 2.5 a second and fall back at 5; the rear ones stay straight.
    car.Body->SetVelocity(Vector3(0.0f));
    // Set down and left to settle, since the last case left it at 150 km/h, where the limit would
    // be 20 and not 40 degrees.
    car.Root->SetPosition({0, 0.05f, 0});
    Simulate(2.0f);
    car.Car->SetSteerInput(1.0f);
    Frame();
    // One step of 0.02 s at 2.5 a second covers 0.05 of the way: 2 degrees of 40.
    EXPECT_NEAR(car.Wheels[0]->SteerAngle, 40.0f * 0.05f, 1e-4f);
    EXPECT_NEAR(car.Wheels[1]->SteerAngle, 40.0f * 0.05f, 1e-4f);
    EXPECT_EQ(car.Wheels[2]->SteerAngle, 0.0f);
    car.Car->SetSteerInput(0.0f);
    Frame();
    // Falling back at 5 a second takes a tenth of the remaining angle per step, so 2 degrees
    // become 1.8.
    EXPECT_NEAR(car.Wheels[0]->SteerAngle, 2.0f * 0.9f, 1e-4f);
}

TEST_F(AdvancedCarTest, TorquesAreSharedAmongTheWheelsAndCutAboveTheSpeedLimit) {
    Ground();
    AdvancedTestCar car = Car({0, 0.05f, 0});
    Simulate(1.5f);
    car.Car->SetMotorInput(0.5f);
    Frame();
    const float drive = car.Car->DriveSystem()->GetTorque();
    ASSERT_GT(drive, 0.0f);
    // Input 0.5 times the torque, split over two driven wheels, leaves a quarter for each.
    EXPECT_FLOAT_EQ(car.Wheels[2]->MotorTorque, drive / 4.0f) << "half of each rear wheel's share";
    EXPECT_FLOAT_EQ(car.Wheels[3]->MotorTorque, drive / 4.0f);
    EXPECT_EQ(car.Wheels[0]->MotorTorque, 0.0f);
    EXPECT_EQ(car.Car->TotalDriveWheels(), 2);

    car.Car->ResetInput();
    Simulate(1.0f);
    car.Car->SetMotorInput(-1.0f);
    // The car stands, so the wish of -1 stays motor and the brake has to be set on its own.
    // Reverse torque goes to the rear wheels, brake torque to all four.
    car.Car->SetBrakeInput(1.0f);
    Frame();
    EXPECT_EQ(car.Wheels[2]->MotorTorque, -1000.0f);
    EXPECT_EQ(car.Wheels[0]->MotorTorque, 0.0f);
    for (auto* wheel : car.Wheels) EXPECT_EQ(wheel->BrakeTorque, 10000.0f);

    // The limits are strict: at exactly the limit the car still drives.
    SetSpeedKmh(car, 50.0f);
    // Taken from the measured speed rather than written as 50, so that both sides of the
    // comparison are the same float.
    car.Car->PhysicsSetup.MaxSpeedKmh = car.Car->SpeedKmh();
    EXPECT_FALSE(car.Car->GetIsExceedingMaxSpeed());
    car.Car->PhysicsSetup.MaxSpeedKmh = car.Car->SpeedKmh() - 0.01f;
    EXPECT_TRUE(car.Car->GetIsExceedingMaxSpeed());
    SetSpeedKmh(car, -61.0f);
    EXPECT_TRUE(car.Car->GetIsExceedingMaxSpeed());
    // MaxSpeedKmh is still just under 50 here, so passing at -59 shows that reverse is held to its
    // own limit.
    SetSpeedKmh(car, -59.0f);
    EXPECT_FALSE(car.Car->GetIsExceedingMaxSpeed());

    // Coasting, the car is pressed down by 150 N per m/s along its own down axis: the wheels carry it.
    car.Car->ResetInput();
    // Back above the 72 km/h that follow, as the lowered limit would count as exceeded.
    car.Car->PhysicsSetup.MaxSpeedKmh = 120.0f;
    car.Body->SetVelocity(Vector3(0.0f));
    Simulate(1.0f);
    car.Body->SetVelocity(car.Root->Forward() * 20.0f);
    Simulate(1.0f);
    float load = 0.0f;
    for (auto* wheel : car.Wheels) {
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        load += hit.Force;
    }
    // Weight is 14715 N; at 20 m/s the downforce would add 3000 N. The speed is read at the end
    // because the coasting car has slowed.
    EXPECT_NEAR(load, 1500.0f * 9.81f + 150.0f * car.Car->AbsSpeedMs(), 150.0f) << "N";
}

TEST_F(AdvancedCarTest, DropsSettlesDrivesThroughTheGearsBrakesStraightAndTurns) {
    Ground();
    // Geared as a game car is: with the default gears the torque runs out short of the top speed, near 106 km/h.
    auto gearbox = DriveComponent::Create<SimulatedGearbox>();
    gearbox->Gears.back().SpeedRange.y = 1.25f;
    DriveSystem drive;
    // The pointer passes no ownership: the local gearbox keeps the component alive while the car
    // copies it.
    drive.Gearbox = gearbox.get();
    // Configure runs while the car is still inactive, so the template is in place before it wakes.
    AdvancedTestCar car =
        Car({0, 1.0f, 0}, {.Configure = [&](AdvancedTestCar& c) { c.Car->DriveSystemTemplate = &drive; }});
    ASSERT_NE(car.Car->DriveSystem()->Gearbox, drive.Gearbox) << "the car drives its own copy";
    EXPECT_EQ(car.Gearbox().Gears.back().SpeedRange.y, 1.25f);
    EXPECT_EQ(car.Gearbox().GearIndex(), 0);

    // Drop and settle.
    float settled = -1.0f;
    // Looks for rest within 150 steps, 3 s. The first steps are skipped because a car just
    // released is also nearly still; -1 means not settled yet.
    for (int i = 0; i < 150 && settled < 0.0f; ++i) {
        Frame();
        if (i > 10 && Math::Magnitude(car.Body->Velocity()) < 0.01f && car.Car->IsGrounded())
            settled = static_cast<float>(i) * Clock::StepTime;
    }
    ASSERT_GT(settled, 0.0f) << "still bouncing after 3 s";
    EXPECT_EQ(car.Body->Mass, 1500.0f);
    EXPECT_EQ(car.Body->Drag, 0.05f) << "the body takes the setup when the car starts";
    const float startYaw = car.Yaw();

    // Full throttle: up through every gear, one at a time, to the top speed, and no further.
    car.Car->SetMotorInput(1.0f);
    // A gear is noted when it changes, so a skipped gear or a shift back down would show in the
    // list.
    std::vector<int> gears{car.Gearbox().GearIndex()};
    float time = 0.0f, topSpeed = 0.0f;
    // Waits for 119, as drive is cut above 120 and the speed may hover there. The time bound ends
    // the loop if the car never gets that far.
    while (car.Car->SpeedKmh() < 119.0f && time < 60.0f) {
        Frame();
        time += Clock::StepTime;
        if (car.Gearbox().GearIndex() != gears.back()) gears.push_back(car.Gearbox().GearIndex());
    }
    EXPECT_EQ(gears, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_LT(time, 30.0f) << "s to 119 km/h";
    for (int i = 0; i < 150; ++i) {
        Frame();
        topSpeed = std::max(topSpeed, car.Car->SpeedKmh());
    }
    EXPECT_LT(topSpeed, 121.0f) << "km/h: the cap holds";
    EXPECT_NEAR(car.Engine().RpmProgress(), car.Engine().TargetRpmProgress(car.Car->SpeedKmh()), 0.02f)
        << "revolutions follow the speed in top gear";

    // A wish to go back brakes in a straight line.
    const Vector3 braking = car.Root->Position();
    const Vector3 heading = car.Root->Forward();
    car.Car->SetMotorInput(-1.0f);
    EXPECT_EQ(car.Car->BrakeInput(), 1.0f);
    float peakYaw = 0.0f;
    for (int i = 0; i < 500 && car.Car->AbsSpeedKmh() > 0.1f; ++i) {
        Frame();
        peakYaw = std::max(peakYaw, std::fabs(Math::DeltaAngle(startYaw, car.Yaw())));
    }
    EXPECT_LT(car.Car->AbsSpeedKmh(), 0.1f);
    Vector3 travelled = car.Root->Position() - braking;
    // Splits the path into the part along the old heading and the rest, which is the drift. From
    // 33.3 m/s, stopping in 30 to 90 m means a mean deceleration of about 18.5 to 6.2 m/s².
    const float along = Math::Dot(travelled, heading);
    EXPECT_GT(along, 30.0f);
    EXPECT_LT(along, 90.0f) << "m from 120 km/h";
    EXPECT_LT(Math::Magnitude(travelled - heading * along), 0.3f) << "m off the line";
    EXPECT_LT(peakYaw, 1.0f) << "degrees";

    // Standing, the same wish reverses; backwards the limit is 60 km/h.
    car.Car->ResetInput();
    car.Car->SetMotorInput(-1.0f);
    EXPECT_EQ(car.Car->BrakeInput(), 0.0f);
    Simulate(8.0f);
    EXPECT_LT(car.Car->SpeedKmh(), -40.0f);
    EXPECT_GT(car.Car->SpeedKmh(), -61.0f);
    EXPECT_NEAR(car.Engine().RpmProgress(), 800.0f / 7500.0f, 1e-3f) << "reversing idles";
    car.Car->SetMotorInput(1.0f);
    for (int i = 0; i < 500 && car.Car->SpeedKmh() < 0.0f; ++i) {
        Frame();
        // A wish is turned into motor or brake when it is set, so it is given anew each frame: at
        // speed it brakes, and below 1 km/h it also drives.
        car.Car->SetMotorInput(1.0f);
    }
    car.Car->ResetInput();

    // Full lock at 80 km/h, holding the throttle: the car turns hard and stays on its wheels.
    car.Car->SetMotorInput(1.0f);
    while (car.Car->SpeedKmh() < 80.0f) Frame();
    car.Car->SetSteerInput(1.0f);
    const float turnYaw = car.Yaw();
    float peakRoll = 0.0f, turned = 0.0f, lastYaw = turnYaw;
    bool lifted = false;
    for (int i = 0; i < 250; ++i) {
        Frame();
        // Summed step by step, because yaw wraps at 360 and a single difference from start to end
        // can't show more than half a turn.
        turned += Math::DeltaAngle(lastYaw, car.Yaw());
        lastYaw = car.Yaw();
        peakRoll = std::max(peakRoll, std::fabs(car.Roll()));
        lifted = lifted || !car.Car->IsGrounded();
    }
    // The limit moves with the speed and the wheels approach it gradually, hence the 2 degrees of
    // play.
    EXPECT_NEAR(car.Wheels[0]->SteerAngle, car.Car->SteeringLimit(), 2.0f) << "full lock for the speed";
    EXPECT_GT(turned, 140.0f) << "degrees in 5 s";
    EXPECT_LT(peakRoll, 8.0f) << "degrees";
    EXPECT_FALSE(lifted);
    // 0.98 is the cosine of about 11.5 degrees of tilt.
    EXPECT_GT(car.Root->Up().y, 0.98f);
}

}  // namespace
}  // namespace Velmora::Testing
