/*
 * Builds cars in a physics world, advances it by fixed steps and checks the motion that comes out:
 * rest on slopes, launch, braking, cornering, free wheel spin, ground hits and pushing. Torque,
 * brake and steering stay in force until they are set again, so a test sets an input once, lets
 * time pass and then reads the body and the wheels. Measurements depend on that order: a position
 * or spin is taken as a baseline only after settling, and later readings are compared with it.
 * Tests that loop over cases reuse one world and take their objects out of it before the next
 * case.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Platform;

namespace Velmora::Testing {
namespace {

class VehicleTest : public PhysicsFixture {};

// Multiplying km/h by this gives m/s: 100 * KmH is about 27.8.
constexpr float KmH = 1.0f / 3.6f;

struct RestCase {
    float Slope;  // degrees
    float Yaw;    // degrees on the slope
    float Spring;
    float Damper;
};

TEST_F(VehicleTest, BrakedCarRestsWithoutCreeping) {
    const RestCase cases[] = {
        {0, 0, 35000, 4500},   {15, 0, 35000, 4500},    {15, 45, 35000, 4500},
        {15, 90, 35000, 4500}, {15, 45, 200000, 20000},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slope " << c.Slope << ", yaw " << c.Yaw << ", spring " << c.Spring);
        SceneObject& ground = Ground(c.Slope);
        Quaternion surface = ground.Rotation();
        // The car starts 5 cm off the surface, measured along the slope's normal. The yaw is the
        // right-hand factor, so it turns the car about that normal and not about the vertical,
        // which keeps all four wheels level with the slope.
        TestCar car = TestCar::Build(world, surface * Vector3(0, 0.05f, 0), surface * Math::Euler(0, c.Yaw, 0));
        for (auto* wheel : car.Wheels) {
            wheel->SuspensionSpring.Spring = c.Spring;
            wheel->SuspensionSpring.Damper = c.Damper;
        }
        car.Brake(10000.0f);
        Simulate(2.5f);
        // The first 2.5 s may move the car while the springs settle. Only the drift over the next
        // 3 s counts against the limit.
        Vector3 settled = car.Body->Position();
        Simulate(3.0f);
        EXPECT_TRUE(car.AllGrounded());
        EXPECT_LT(Math::Distance(car.Body->Position(), settled), 1e-6f) << "creeps (m)";
        EXPECT_LT(Math::Magnitude(car.Body->Velocity()), 1e-4f);
        if (c.Slope == 0.0f) {
            // The springs carry the car exactly at their target: the origin sits on the ground.
            EXPECT_NEAR(car.Body->Position().y, 0.0f, 1e-3f);
        }
        // The next case builds at the same spot, so car and ground go first and a frame runs in
        // between.
        world.Destroy(*car.Root);
        world.Destroy(ground);
        Frame();
    }
}

TEST_F(VehicleTest, DropsSettlesLaunchesBrakesAndTurns) {
    // Squares of 15 m: the seams must not shake a car crossing them.
    GridFloor(-300.0f, -100.0f, 15.0f, 40);

    TestCar car = TestCar::Build(world, {0, 2.0f, 0});
    car.Root->AddComponent<Downforce>();

    // Drop and settle.
    float settled = -1.0f;
    // settled is both result and stop flag: negative means not yet. Slow speed alone is not
    // enough, since a car is also slow at the top of a bounce, so the height must match in the
    // same step. Skipping steps 0 to 10 keeps a recorded time above zero.
    for (int i = 0; i < 100 && settled < 0.0f; ++i) {
        Frame();
        if (i > 10 && Math::Magnitude(car.Body->Velocity()) < 0.01f && std::fabs(car.Body->Position().y) < 0.01f)
            settled = static_cast<float>(i) * Clock::StepTime;
    }
    EXPECT_GT(settled, 0.0f) << "still bouncing after 2 s";
    EXPECT_TRUE(car.AllGrounded());

    // Launch: 0-100 km/h with the rear wheels gripping, spinning up smoothly.
    car.Drive(1150.0f);
    float time = 0.0f, peakSlip = 0.0f, lastRpm = car.Wheels[2]->Rpm();
    bool smooth = true;
    // The 12 s limit ends the loop for a car too weak to reach the speed; the check on time then
    // fails instead of the test hanging.
    while (Math::Magnitude(car.Body->Velocity()) < 100.0f * KmH && time < 12.0f) {
        Frame();
        time += Clock::StepTime;
        WheelHit hit;
        // Slip means nothing without ground contact, so a lifted rear wheel ends the test here.
        ASSERT_TRUE(car.Wheels[2]->GetGroundHit(hit));
        peakSlip = std::max(peakSlip, std::fabs(hit.ForwardSlip));
        smooth = smooth && car.Wheels[2]->Rpm() >= lastRpm;
        lastRpm = car.Wheels[2]->Rpm();
    }
    EXPECT_NEAR(time, 8.1f, 0.5f) << "0-100 km/h (s)";
    EXPECT_LT(peakSlip, 0.3f);
    EXPECT_TRUE(smooth) << "the driven wheel's spin must only grow";

    // Brake to a stop.
    car.Drive(0.0f);
    car.Brake(10000.0f);
    Vector3 braking = car.Body->Position();
    // Stopping from 27.8 m/s within 40 m takes about 9.6 m/s² and 2.9 s, so 300 steps leave ample
    // room.
    for (int i = 0; i < 300 && Math::Magnitude(car.Body->Velocity()) > 0.01f; ++i) Frame();
    EXPECT_NEAR(Math::Distance(braking, car.Body->Position()), 40.0f, 4.0f) << "100-0 km/h (m)";
    // Exactly zero: a braked wheel must lock, not keep a tiny leftover spin.
    EXPECT_EQ(car.Wheels[0]->Rpm(), 0.0f);

    // Slalom at 80 km/h on full lock, full throttle.
    car.Brake(0.0f);
    car.Drive(1150.0f);
    while (Math::Magnitude(car.Body->Velocity()) < 80.0f * KmH) Frame();
    float peakLateral = 0.0f, peakRoll = 0.0f;
    bool lifted = false;
    Vector3 lastVelocity = car.Body->Velocity();
    for (int i = 0; i < 300; ++i) {
        // The lock flips without a ramp every 50 steps: 25 degrees for steps 0 to 49, -25 for 50
        // to 99, six stretches in all.
        car.Steer((i / 50) % 2 ? -25.0f : 25.0f);
        Frame();
        Vector3 v = car.Body->Velocity();
        Vector3 along = Math::Normalized(Vector3(v.x, 0.0f, v.z));
        // Acceleration is the change of velocity over one step. Taking away its part along the
        // horizontal direction of travel removes throttle and drag, and clearing y removes the
        // suspension's bounce, so only the cornering load is left.
        Vector3 a = (v - lastVelocity) / Clock::StepTime;
        lastVelocity = v;
        Vector3 lateral = a - along * Math::Dot(a, along);
        lateral.y = 0.0f;
        peakLateral = std::max(peakLateral, Math::Magnitude(lateral) / 9.81f);
        // The angle is measured from zero the short way round, so a roll read as 359 degrees
        // counts as 1.
        peakRoll = std::max(peakRoll, std::fabs(Math::DeltaAngle(0.0f, car.Root->EulerAngles().z)));
        lifted = lifted || !car.AllGrounded();
    }
    EXPECT_NEAR(peakLateral, 1.6f, 0.2f) << "g";
    EXPECT_LT(peakRoll, 5.0f) << "degrees";
    EXPECT_FALSE(lifted);
}

TEST_F(VehicleTest, ExcessTorqueSpinsSteadilyAtTheSlipCap) {
    Ground();
    TestCar car = TestCar::Build(world, {0, 0, 0});
    // Spin inertia grows with mass: a 2 kg wheel has a tenth of the inertia of a 20 kg one, so the
    // torque spins it up much faster.
    for (auto* wheel : car.Wheels) wheel->Mass = 2.0f;
    Simulate(0.5f);
    car.Drive(4000.0f);
    Simulate(0.2f);
    for (int i = 0; i < 100; ++i) {
        Frame();
        WheelHit hit;
        ASSERT_TRUE(car.Wheels[3]->GetGroundHit(hit));
        // After 0.2 s to reach the cap, each single step must hold it. An average would let a slip
        // that jumps about pass.
        ASSERT_NEAR(hit.ForwardSlip, 2.0f, 1e-3f) << "step " << i;
    }
    EXPECT_GT(Math::Magnitude(car.Body->Velocity()), 2.0f);
}

TEST_F(VehicleTest, TheBearingsDampingRateSlowsAFreeWheel) {
    // High in the air, so that only the motor and the bearing act on the spin.
    TestCar free = TestCar::Build(world, {0, 200, 0});
    // The two cars differ only in the damping of wheel 3 and stand 20 m apart, so they cannot
    // touch.
    TestCar damped = TestCar::Build(world, {20, 200, 0});
    free.Wheels[3]->WheelDampingRate = 0.0f;
    damped.Wheels[3]->WheelDampingRate = 5.0f;
    free.Drive(50.0f);
    damped.Drive(50.0f);
    Simulate(0.5f);
    const float spun = free.Wheels[3]->Rpm();
    EXPECT_GT(spun, 100.0f);
    EXPECT_LT(damped.Wheels[3]->Rpm(), spun);
    free.Drive(0.0f);
    damped.Drive(0.0f);
    // Taken once the motor is off. The loss is exponential, so the ratio to this value does not
    // depend on how fast the wheel was turning.
    const float dampedBefore = damped.Wheels[3]->Rpm();
    Simulate(0.5f);
    EXPECT_NEAR(free.Wheels[3]->Rpm(), spun, 1e-3f) << "no damping, no loss";
    // Iw = 0.5 * 20 kg * (0.35 m)^2 = 1.225 kg m^2: after 0.5 s at 5 N m s the spin is near exp(-2.04) of itself.
    EXPECT_NEAR(damped.Wheels[3]->Rpm() / dampedBefore, 0.13f, 0.02f);
}

TEST_F(VehicleTest, GroundHitPoseAndScale) {
    SceneObject& ground = Ground();
    TestCar car = TestCar::Build(world, {0, 3.0f, 0});
    car.Wheels[1]->Owner().SetLocalScale(Vector3(2.0f));
    Frame();
    WheelHit hit;
    EXPECT_FALSE(car.Wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.Normal, Vector3(0.0f)) << "in the air";

    Simulate(3.0f);
    ASSERT_TRUE(car.Wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.Collider.Get(), ground.GetComponent<PlaneCollider>());
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-4f);
    EXPECT_GT(hit.Force, 0.0f);
    Vector3 center;
    Quaternion turn;
    car.Wheels[0]->GetWorldPose(center, turn);
    EXPECT_NEAR(center.y, 0.35f, 0.01f) << "a wheel rests on its radius";
    // Twice the radius and twice the travel: the scaled wheel lifts its corner.
    car.Wheels[1]->GetWorldPose(center, turn);
    EXPECT_NEAR(center.y, 0.7f, 0.05f);
    EXPECT_GT(car.Wheels[1]->Owner().Position().y, car.Wheels[0]->Owner().Position().y + 0.2f);
    float sprung = 0.0f;
    // The scaled wheel tilts the car and shifts load between the corners, but the shares must
    // still add up to the same 1500.
    for (auto* wheel : car.Wheels) sprung += wheel->SprungMass();
    EXPECT_NEAR(sprung, 1500.0f, 0.1f);
}

TEST_F(VehicleTest, TheWheelsMeetSceneryWhereItIsNow) {
    BoxCollider& pad = StaticBox({0, -0.5f, 0}, {20, 1, 20});
    TestCar car = TestCar::Build(world, {0, 1.0f, 0});
    Simulate(2.0f);
    WheelHit hit;
    ASSERT_TRUE(car.Wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.Collider.Get(), &pad);
    EXPECT_NEAR(hit.Point.y, 0.0f, 1e-3f);

    // The pad is 1 m thick, so moving its centre from -0.5 to 0 lifts its top from 0 to 0.5.
    pad.Owner().SetPosition({0, 0.0f, 0});
    Simulate(2.0f);
    ASSERT_TRUE(car.Wheels[0]->GetGroundHit(hit)) << "raised under the car";
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);

    pad.IsTrigger = true;
    Frame();
    EXPECT_FALSE(car.Wheels[0]->GetGroundHit(hit)) << "a trigger is no ground";
    pad.IsTrigger = false;
    Frame();
    EXPECT_TRUE(car.Wheels[0]->GetGroundHit(hit)) << "ground again";

    world.Destroy(pad.Owner());
    Frames(2);
    EXPECT_FALSE(car.Wheels[0]->GetGroundHit(hit)) << "gone";
}

TEST_F(VehicleTest, PushedCars) {
    struct Case {
        const char* Name;
        bool Braked;
    };
    for (Case c : {Case{"rolling", false}, Case{"braked, broadside, stiffness 1", true}}) {
        SCOPED_TRACE(c.Name);
        SceneObject& ground = Ground();
        TestCar pusher = TestCar::Build(world, {0, 0, 0});
        // The gap along z lets the pusher gather speed. A yaw of 90 degrees turns the braked car's
        // side to it, so the push works across the locked wheels.
        TestCar pushed = TestCar::Build(world, {0, 0, 5.0f}, Math::Euler(0, c.Braked ? 90.0f : 0.0f, 0));
        if (c.Braked) {
            pushed.Brake(10000.0f);
            for (auto* wheel : pushed.Wheels)
                wheel->ForwardFriction.Stiffness = wheel->SidewaysFriction.Stiffness = 1.0f;
        }
        auto& log = pushed.Root->AddComponent<ContactRecorder>();
        Simulate(1.0f);
        pusher.Drive(1150.0f);
        Vector3 start = pushed.Body->Position();
        Simulate(3.0f);
        // Creep is measured only from here, after 3 s of pushing, so the shove of the first impact
        // is left out.
        Vector3 held = pushed.Body->Position();
        Simulate(2.0f);
        // One begin and no end mean that the contact never broke, even for a step, during the
        // push.
        EXPECT_EQ(log.Begins.size(), 1u) << "one touch all along";
        EXPECT_TRUE(log.Ends.empty());
        if (c.Braked) {
            EXPECT_LT(Math::Distance(held, pushed.Body->Position()), 0.001f) << "m of creep in 2 s against 2300 N·m";
        } else {
            EXPECT_NEAR(Math::Distance(start, pushed.Body->Position()), 24.0f, 2.0f) << "m in 5 s";
        }
        world.Destroy(*pusher.Root);
        world.Destroy(*pushed.Root);
        world.Destroy(ground);
        Frame();
    }
}

}  // namespace
}  // namespace Velmora::Testing
