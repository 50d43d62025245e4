#include <gtest/gtest.h>

#include <cmath>

#include "engine/vehicles/drive/AntiRollbar.h"
#include "engine/vehicles/drive/WheelFrictionCorrection.h"
#include "platform/physics/PhysicsFixture.h"
#include "support/LogCapture.h"

using namespace Platform;
using TessaroEngine::Vehicles::AntiRollbar;
using TessaroEngine::Vehicles::WheelFrictionCorrection;

namespace Velmora::Testing {
namespace {

class HandlingCorrectorTest : public PhysicsFixture {
protected:
    /// The front axle's bar on a test car.
    AntiRollbar& FrontBar(TestCar& car) {
        auto& bar = car.Root->AddComponent<AntiRollbar>();
        bar.WheelL = car.Wheels[0];
        bar.WheelR = car.Wheels[1];
        return bar;
    }
    float Roll(const TestCar& car) const { return Math::DeltaAngle(0.0f, car.Root->EulerAngles().z); }
};

TEST_F(HandlingCorrectorTest, BiasCurve) {
    SceneObject& holder = world.CreateObject("Bar");
    auto& bar = holder.AddComponent<AntiRollbar>();
    struct Case {
        float X, Bias, Expected;
    };
    // 0.5 is linear; an exponent of about 2 maps 0.5 to the bias 0.25; above 0.5 the curve is mirrored; odd in x.
    const float mirrored = 1.0f - std::pow(0.7f, std::log(0.2f) * -1.4427f);
    const Case cases[] = {
        {0.3f, 0.5f, 0.3f},  {-0.4f, 0.5f, -0.4f}, {0.5f, 0.25f, 0.25f}, {0.5f, 0.25f, 0.25f}, {-0.3f, 0.8f, -mirrored},
        {0.0f, 0.25f, 0.0f}, {1.0f, 0.25f, 1.0f},  {1.7f, 0.5f, 1.0f},   {0.3f, 0.0f, 0.0f},   {0.3f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(bar.Bias(c.X, c.Bias), c.Expected, 1e-4f) << "x " << c.X << ", bias " << c.Bias;
    }
    EXPECT_NEAR(bar.BiasRaw(0.5f, 0.25f), 0.25f, 1e-4f) << "the cached exponent";
}

TEST_F(HandlingCorrectorTest, BarsStiffenTheRoll) {
    // A braked car leaned by a steady roll torque, as in a corner: with a bar on each axle it leans far less.
    Ground();
    float roll[2] = {};
    for (int withBars = 0; withBars < 2; ++withBars) {
        TestCar car = TestCar::Build(world, {0, 0.05f, 0});
        car.Brake(10000.0f);
        AntiRollbar* front = nullptr;
        if (withBars) {
            front = &FrontBar(car);
            auto& rear = car.Root->AddComponent<AntiRollbar>();
            rear.WheelL = car.Wheels[2];
            rear.WheelR = car.Wheels[3];
        }
        Simulate(1.0f);
        for (int i = 0; i < 150; ++i) {
            car.Body->AddTorque(car.Root->Forward() * 5000.0f);
            Frame();
        }
        roll[withBars] = Roll(car);
        if (front) {
            EXPECT_GT(std::fabs(front->getAntiRollTravel()), 0.05f);
            EXPECT_NEAR(front->getAntiRollForce(), front->getAntiRollTravel() * 5000.0f, 1e-2f) << "linear at bias 0.5";
            // Were the force's sign wrong, the bars would lean the car further.
        }
        world.Destroy(*car.Root);
        Frame();
    }
    EXPECT_GT(std::fabs(roll[0]), 1.0f) << "degrees without bars";
    EXPECT_LT(std::fabs(roll[1]), std::fabs(roll[0]) * 0.7f) << "degrees with bars";
    EXPECT_GT(roll[0] * roll[1], 0.0f) << "the same way";
}

TEST_F(HandlingCorrectorTest, AirborneWheelsAndWheelsWithoutTravelSendNoForce) {
    Ground();
    TestCar car = TestCar::Build(world, {0, 5.0f, 0});
    AntiRollbar& bar = FrontBar(car);
    for (int mode : {0, 1, 2}) {
        bar.StrictMode = mode;
        Frame();
        EXPECT_EQ(bar.getExtensionL(), 1.0f);
        EXPECT_EQ(bar.getExtensionR(), 1.0f);
        EXPECT_EQ(bar.getAntiRollForce(), 0.0f) << "mode " << mode;
    }
    Simulate(3.0f);

    // A wheel without travel: the bar cannot measure it, says so once and leaves the body alone.
    LogCapture log;
    car.Wheels[0]->SuspensionDistance = 0.0f;
    Simulate(1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(bar.getAntiRollForce(), 0.0f);
    EXPECT_TRUE(std::isfinite(bar.getAntiRollRatio()));
    Vector3 v = car.Body->Velocity();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    EXPECT_TRUE(std::isfinite(car.Body->Position().y));
}

TEST_F(HandlingCorrectorTest, FrictionCorrectionCutsSidewaysGripBeyondThePeakAndRestoresIt) {
    Ground();
    TestCar car = TestCar::Build(world, {0, 0.1f, 0});
    WheelCollider& wheel = *car.Wheels[2];
    wheel.SidewaysFriction = {0.2f, 1.0f, 0.5f, 0.9f, 1.0f};
    auto& correction = wheel.Owner().AddComponent<WheelFrictionCorrection>();
    Simulate(2.0f);
    EXPECT_EQ(wheel.SidewaysFriction.AsymptoteValue, 0.9f) << "no slip at rest";

    // A tuning change of the values is replaced by the values of creation on the next step.
    wheel.SidewaysFriction.ExtremumValue = 3.0f;
    wheel.SidewaysFriction.AsymptoteValue = 3.0f;
    Frame();
    EXPECT_EQ(wheel.SidewaysFriction.ExtremumValue, 1.0f);
    EXPECT_EQ(wheel.SidewaysFriction.AsymptoteValue, 0.9f);

    // Thrown sideways: slip far beyond 0.5 takes the asymptote grip entirely; the extremum has no decrease.
    car.Body->SetVelocity({6.0f, 0.0f, 0.0f});
    Frame();
    WheelHit hit;
    ASSERT_TRUE(wheel.GetGroundHit(hit));
    ASSERT_GT(std::fabs(hit.SidewaysSlip), 1.0f);
    Frame();
    EXPECT_EQ(wheel.SidewaysFriction.AsymptoteValue, 0.0f);
    EXPECT_EQ(wheel.SidewaysFriction.ExtremumValue, 1.0f);

    // A gentle decrease, without the stiffness and with custom peaks: the exact reduction.
    correction.IgnoreStiffness = true;
    correction.UseCustomSlipPeak = true;
    correction.AsymptoteCustomSlipPeak = 0.5f;
    correction.AsymptoteDecrease = 0.1f;
    wheel.SidewaysFriction.Stiffness = 3.0f;
    car.Body->SetVelocity({4.0f, 0.0f, 0.0f});
    Frame();
    ASSERT_TRUE(wheel.GetGroundHit(hit));
    float slip = std::fabs(hit.SidewaysSlip);
    ASSERT_GT(slip, 0.5f);
    Frame();
    EXPECT_NEAR(wheel.SidewaysFriction.AsymptoteValue, 0.9f - (slip - 0.5f) * 0.1f, 1e-5f);

    // In the air the peak values come back.
    car.Body->SetVelocity({0.0f, 0.0f, 0.0f});
    car.Root->SetPosition({0.0f, 6.0f, 0.0f});
    Frame();
    Frame();
    EXPECT_EQ(wheel.SidewaysFriction.AsymptoteValue, 0.9f);
    EXPECT_EQ(correction.AsymptoteValue(), 0.9f);
}

}  // namespace
}  // namespace Velmora::Testing
