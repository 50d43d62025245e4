/*
 * Lets simulated cars collide to check when wheels lose health, break off and come back. Place()
 * must run before Ram(): it builds both cars, lets them settle and records the index of each
 * broken wheel in a shared list. Ram() only sets a velocity and simulates a second, after which
 * the tests compare part health, the car's wheel data and the objects in the world. The wreck test
 * needs no collision and breaks its car by a direct call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AdvancedCarFixture.h"
#include "engine/vehicles/damage/VehiclePart.h"

using namespace Platform;
using namespace TessaroEngine::Vehicles;

namespace Velmora::Testing {
namespace {

class CarDamageTest : public AdvancedCarFixture {
protected:
    void SetUp() override { Ground(); }

    /// A standing car with breakable wheels, and a second one facing its left front wheel from 6 m away.
    void Place() {
        target = Car({0, 0.05f, 0}, {.Damage = true});
        // The yaw of 90 degrees turns the forward axis to +x, and z = 1.35 lines the car up with
        // the wheel, so Ram() can simply push along Forward().
        rammer = Car({-6.5f, 0.05f, 1.35f}, {.Damage = true}, Math::Euler(0, 90.0f, 0));
        target.Damage->OnWheelBroken.Subscribe([this](WheelPart& part, AdvancedCar& car) {
            // A part without wheel data is recorded as -1, so it would show up in the list
            // comparisons instead of crashing the handler.
            broken.push_back(part.WheelData() ? part.WheelData()->Index : -1);
            EXPECT_EQ(&car, target.Car);
        });
        Simulate(1.0f);
    }
    /// Sends the rammer at the target's left front tyre and lets the hit happen.
    void Ram(float speed) {
        rammer.Body->SetVelocity(rammer.Root->Forward() * speed);
        Simulate(1.0f);
    }

    AdvancedTestCar target;
    AdvancedTestCar rammer;
    std::vector<int> broken;
};

TEST_F(CarDamageTest, ASideHitTakesAWheelAndARepairPutsItBack) {
    Place();
    WheelCollider& wheel = *target.Wheels[0];
    ASSERT_EQ(target.Damage->FindPart(wheel), wheel.Owner().GetComponent<WheelPart>());
    EXPECT_EQ(target.Damage->FindPart(wheel)->Health(), 10.0f);
    std::vector<std::string> partsBroken;
    target.Damage->OnPartBroken.Subscribe(
        [&](VehiclePart& part, Vehicle&) { partsBroken.push_back(part.Owner().Name); });

    Ram(12.0f);
    EXPECT_EQ(broken, (std::vector<int>{0})) << "a hit at 12 m/s breaks a wheel of 10";
    EXPECT_EQ(partsBroken, (std::vector<std::string>{"FL"}));
    EXPECT_TRUE(target.Car->WheelData()[0].IsBroken);
    EXPECT_FALSE(target.Car->WheelData()[1].IsBroken);
    EXPECT_EQ(wheel.Owner().LocalScale(), Vector3(0.4f));
    EXPECT_FALSE(target.Anchors[0]->ActiveSelf());
    EXPECT_EQ(target.Damage->FindPart(wheel), nullptr);
    EXPECT_NE(wheel.Owner().GetComponent<WheelPart>(), nullptr) << "the part stays where it was";
    SceneObject* loose = world.Find("FL (loose)");
    ASSERT_NE(loose, nullptr);
    ASSERT_NE(loose->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(loose->GetComponent<SphereCollider>(), nullptr);
    // Ram() already ran 1 s, so 5.5 s have passed since the launch; the loose wheel is past its 5
    // s if the hit came within the first half second.
    Simulate(4.5f);
    EXPECT_EQ(world.Find("FL (loose)"), nullptr) << "gone 5 s after the break";

    target.Damage->RepairWheels();
    EXPECT_FALSE(target.Car->WheelData()[0].IsBroken);
    EXPECT_TRUE(target.Anchors[0]->ActiveSelf());
    EXPECT_EQ(wheel.Owner().LocalScale(), Vector3(1.0f));
    ASSERT_NE(target.Damage->FindPart(wheel), nullptr);
    // The wheel started at 10, so 100 tells a refill to the maximum from a return to the starting
    // value.
    EXPECT_EQ(target.Damage->FindPart(wheel)->Health(), 100.0f) << "a repair gives the part's maximum";
}

TEST_F(CarDamageTest, OnlyVehiclesHurtWheelsAndInvulnerableWheelsOnlyBreakByDecree) {
    Place();
    VehiclePart& part = *target.Damage->FindPart(*target.Wheels[0]);

    // A prop thrown at the tyre costs nothing.
    SceneObject& crate = world.CreateObject("Crate");
    crate.Layer = Layers::NameToLayer("Props");
    crate.SetPosition({-2.0f, 0.35f, 1.35f});
    crate.AddComponent<BoxCollider>().Size = Vector3(0.4f);
    auto& crateBody = crate.AddComponent<Rigidbody>();
    crateBody.Mass = 50.0f;
    crateBody.SetVelocity({15.0f, 0, 0});
    // Unhindered, 15 m/s for 0.5 s would carry the crate 7.5 m, far more than the 2 m to the car's
    // centre line.
    Simulate(0.5f);
    EXPECT_LT(crateBody.Velocity().x, 10.0f) << "the crate must meet the car";
    EXPECT_EQ(part.Health(), 10.0f);

    target.Damage->AreWheelsInvulnerable = true;
    // The same speed breaks this wheel in the test above, so here the flag has to absorb the hit.
    Ram(12.0f);
    EXPECT_EQ(part.Health(), 10.0f);
    EXPECT_TRUE(broken.empty());

    target.Damage->BreakAllParts();
    // Breaking by call ignores the flag and reports each wheel once, in index order.
    EXPECT_EQ(broken, (std::vector<int>{0, 1, 2, 3}));
    for (const auto& wheel : target.Car->WheelData()) EXPECT_TRUE(wheel.IsBroken);
}

TEST_F(CarDamageTest, AWreckRollsOnWithoutDriveBrakesOrSteering) {
    AdvancedTestCar car = Car({0, 0.05f, 0}, {.Damage = true});
    Simulate(1.0f);
    car.Car->SetMotorInput(1.0f);
    car.Car->SetSteerInput(1.0f);
    Simulate(2.0f);
    const float angle = car.Wheels[0]->SteerAngle;
    // A clearly turned wheel is needed, or a kept angle could not be told from a centred one.
    ASSERT_GT(angle, 5.0f);
    car.Damage->Break();
    // Opposite steering and full brakes are sent after the break, so the unchanged angle and zero
    // torques below show that a wreck ignores its inputs.
    car.Car->SetSteerInput(-1.0f);
    car.Car->SetBrakeInput(1.0f);
    const float speed = car.Car->SpeedKmh();
    Frame();
    for (auto* wheel : car.Wheels) {
        EXPECT_EQ(wheel->MotorTorque, 0.0f);
        EXPECT_EQ(wheel->BrakeTorque, 0.0f);
    }
    Simulate(1.0f);
    EXPECT_EQ(car.Wheels[0]->SteerAngle, angle) << "the front wheels keep their angle";
    EXPECT_GT(car.Car->SpeedKmh(), speed * 0.7f) << "no brakes";
}

}  // namespace
}  // namespace Velmora::Testing
