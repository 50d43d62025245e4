/*
 * Plays short stories on the box-built test car: driving with nitro, losing a door, losing wheels
 * and being wrecked. Rams come from real bodies launched at a part, while two tests break parts
 * directly through the damage calls to leave the collision out. Each story steps the simulation
 * between its actions, and later checks build on the state earlier ones left, so the order and the
 * lengths of the steps matter. Objects expected to vanish are watched through Ref handles.
 */
#include <gtest/gtest.h>

#include "DerbyCarFixture.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "platform/physics/Joint.h"

using namespace Platform;
using TessaroEngine::Vehicles::VehiclePart;
using TessaroEngine::Vehicles::WheelPart;
using Velmora::Cars::DerbyCar;
using Velmora::Cars::DerbyCarDamage;

namespace {

class DerbyCarStoryTest : public Velmora::Testing::DerbyCarFixture {
protected:
    static SceneObject& Part(DerbyCar& car, const char* path) { return *car.Owner().Find(path); }
    // The breakable part sits on the object that holds the wheel's collider, so it is reached
    // through the car's wheel record. Both lookups are dereferenced unchecked: the index and the
    // part must exist.
    static WheelPart& Wheel(DerbyCar& car, int index) {
        return *car.WheelData()[index].Collider->Owner().GetComponent<WheelPart>();
    }
    /// A block of 300 kg sent sideways at 20 m/s into a point of the car, from 2 m beside it.
    void RamFromTheSide(DerbyCar& car, const Vector3& target, float side, const Vector3& size) {
        // With side at -1 the block starts 2 m to the left of the target and moves right; with 1
        // it is the mirror image. The 300 kg replaces the 1500 kg that Rammer sets.
        const Vector3 right = car.Owner().Right();
        Rammer(target + right * (2.0f * side), right * (-20.0f * side), size).Mass = 300.0f;
    }
    /// Another derby car sent sideways at 20 m/s, nose first, into a point of the car from a metre away.
    DerbyCar& RamWithACar(DerbyCar& car, const Vector3& target, float side) {
        const Vector3 toward = car.Owner().Right() * -side;
        // The target's height is dropped because a car's origin belongs on the ground, while a
        // wheel's centre is above it. The 3.2 m is measured from the target to the rammer's
        // origin, so its nose is much closer.
        const Vector3 start = Vector3(target.x, 0.0f, target.z) - toward * 3.2f;
        DerbyCar& rammer = SpawnCar(start, Math::LookRotation(toward));
        rammer.Rigidbody()->SetVelocity(toward * 20.0f);
        return rammer;
    }
    int vehicleIgnore = Layers::NameToLayer("VehicleIgnore");
};

TEST_F(DerbyCarStoryTest, SettlesWithItsDoorsOnThenNitroDrivesItPastItsTopSpeed) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0.5f, 0});
    Simulate(2.0f);
    EXPECT_TRUE(car.IsGrounded());
    EXPECT_LT(car.AbsSpeedKmh(), 0.1f);
    for (const char* door : {"Doors/Left", "Doors/Right"}) {
        EXPECT_EQ(Part(car, door).Parent(), car.Owner().Find("Doors")) << door;
        EXPECT_FLOAT_EQ(Part(car, door).GetComponent<VehiclePart>()->Health(), 100.0f) << door;
    }
    auto& visuals = *car.VehicleVisuals();
    ASSERT_EQ(visuals.NitroExhaustEffects().size(), 2u);
    EXPECT_FALSE(visuals.NitroExhaustEffects()[0]->IsPlaying()) << "a flame waits for the nitro";

    // Without nitro in this match, the button only works the throttle.
    car.SetNitroInput(1);
    Simulate(8.0f);
    EXPECT_FLOAT_EQ(car.MotorInput(), 1.0f);
    EXPECT_FLOAT_EQ(car.NitroTime, 0.0f);
    EXPECT_FALSE(visuals.IsShowingNitroEffects());
    // Level 0 of the test presets: 40 km/h at most, 3 s of nitro.
    EXPECT_GT(car.SpeedKmh(), 35.0f);
    // Half a km/h of slack over the 40 km/h cap.
    EXPECT_LE(car.SpeedKmh(), 40.5f);
    ASSERT_FLOAT_EQ(car.NitroTimeMax, 3.0f);

    // The nitro input is still held from before, so allowing nitro is enough to light it.
    car.HasNitro = true;
    Simulate(1.5f);
    EXPECT_TRUE(visuals.IsShowingNitroEffects());
    for (const auto& flame : visuals.NitroExhaustEffects()) EXPECT_TRUE(flame->IsPlaying());
    EXPECT_GT(car.SpeedKmh(), 50.0f) << "nitro passes the speed cap";

    Simulate(2.0f);
    EXPECT_FALSE(visuals.IsShowingNitroEffects()) << "the budget is spent";
    EXPECT_FALSE(visuals.NitroExhaustEffects()[1]->IsPlaying());
    // NitroTime counts up the time held, not the time left: 1.5 s and 2 s make 3.5 s, past the 3 s
    // budget that ended the flames.
    EXPECT_NEAR(car.NitroTime, 3.5f, 0.03f) << "nitro time keeps counting while held";

    for (const char* door : {"Doors/Left", "Doors/Right"})
        EXPECT_FALSE(Part(car, door).GetComponent<VehiclePart>()->IsBroken()) << door << " stays on while driving";

    car.ResetInput();
    EXPECT_EQ(car.NitroInput(), 0);
    EXPECT_FLOAT_EQ(car.MotorInput(), 0.0f);
}

TEST_F(DerbyCarStoryTest, ARamTearsADoorOffAndItStopsMeetingCars) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0, 0});
    Simulate(1.5f);
    SceneObject& door = Part(car, "Doors/Left");
    auto& part = *door.GetComponent<VehiclePart>();
    // The handle reads as empty once the door is destroyed; the plain references above must not be
    // used after that.
    const Ref<SceneObject> doorRef(&door);

    RamFromTheSide(car, door.Position(), -1.0f, {1.0f, 0.5f, 0.8f});
    Simulate(0.5f);
    EXPECT_TRUE(part.IsBroken());
    EXPECT_EQ(door.Parent(), nullptr) << "a broken door leaves the car";
    EXPECT_EQ(door.Layer, vehicleIgnore);
    EXPECT_TRUE(door.GetComponents<Joint>().empty() || door.GetComponents<Joint>()[0]->IsBroken());
    EXPECT_FALSE(Part(car, "Doors/Right").GetComponent<VehiclePart>()->IsBroken());
    EXPECT_FALSE(car.VehicleDamage()->IsBroken());
    // With the half second above, this passes the five seconds a loose door lasts.
    Simulate(5.0f);
    EXPECT_FALSE(doorRef) << "and is gone five seconds later";
}

TEST_F(DerbyCarStoryTest, SideHitsTakeTheRearWheelsAndTheAxleDrops) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0, 0});
    Simulate(1.5f);
    int wheelsLost = 0;
    car.VehicleDamage()->OnWheelBroken.Subscribe([&](WheelPart&, auto&) { ++wheelsLost; });
    // Wheel 2 is the left rear and wheel 3 the right rear, so each is rammed from its own side.
    RamWithACar(car, car.WheelData()[2].Collider->Owner().Position(), -1.0f);
    Simulate(0.3f);
    ASSERT_EQ(wheelsLost, 1);
    EXPECT_LT(car.VehicleDamage()->Health(), 100.0f) << "a car hit it";
    EXPECT_TRUE(car.WheelData()[2].IsBroken);
    EXPECT_FALSE(car.WheelData()[3].IsBroken);
    EXPECT_FALSE(car.WheelData()[2].ModelAnchor->ActiveSelf()) << "its model flies off as a loose copy";
    // One lost wheel shrinks its collider object to 0.4; once the other wheel of the axle goes
    // too, both shrink to 0.01, which lets the car's rear down.
    EXPECT_FLOAT_EQ(car.WheelData()[2].Collider->Owner().LocalScale().x, 0.4f);

    Simulate(2.0f);
    RamWithACar(car, car.WheelData()[3].Collider->Owner().Position(), 1.0f);
    Simulate(0.3f);
    ASSERT_EQ(wheelsLost, 2);
    for (int i : {2, 3}) EXPECT_FLOAT_EQ(car.WheelData()[i].Collider->Owner().LocalScale().x, 0.01f) << i;
    Simulate(2.0f);
    // The height of the unit forward vector is the sine of the pitch, so 0.05 means the nose is up
    // by about 3 degrees.
    EXPECT_GT(car.Owner().Forward().y, 0.05f) << "the rear of the car sits on the ground, its nose up";
}

TEST_F(DerbyCarStoryTest, OnlyTheSecondWheelOfAnAxleDropsIt) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0, 0});
    Frame();
    auto scale = [&](int i) { return car.WheelData()[i].Collider->Owner().LocalScale().x; };
    // Wheels 0 and 3 are on different axles, so two are lost with neither axle dropping. Breaking
    // wheel 2 then completes the rear pair, and the front wheels must keep their scales.
    Wheel(car, 0).SetHealth(0.0f);
    Wheel(car, 3).SetHealth(0.0f);
    EXPECT_FLOAT_EQ(scale(0), 0.4f);
    EXPECT_FLOAT_EQ(scale(3), 0.4f);
    Wheel(car, 2).SetHealth(0.0f);
    EXPECT_FLOAT_EQ(scale(2), 0.01f);
    EXPECT_FLOAT_EQ(scale(3), 0.01f);
    EXPECT_FLOAT_EQ(scale(0), 0.4f);
    EXPECT_FLOAT_EQ(scale(1), 1.0f);
}

TEST_F(DerbyCarStoryTest, ARetiredCarIsWreckedThroughItsArmourAndShedsEveryPart) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0, 0});
    Simulate(1.0f);
    DerbyCarDamage& damage = *car.VehicleDamage();
    damage.MaxArmor = damage.Armor = 1000.0f;
    const char* parts[] = {"Doors/Left", "Doors/Right", "BumperFront", "BumperRear",
                           "Hood",       "Boot",        "RoofNumber",  "Exhausts/Left"};
    std::vector<Ref<SceneObject>> loose;
    // The handles are taken before the break, since a shed part has no parent and can no longer be
    // found by its path under the car.
    for (const char* path : parts) loose.emplace_back(car.Owner().Find(path));
    car.VehicleVisuals()->SetRoofNumberPlateEnabled(true);

    damage.Break();
    EXPECT_TRUE(damage.IsBroken());
    EXPECT_FLOAT_EQ(damage.Health(), 0.0f);
    for (std::size_t i = 0; i < loose.size(); ++i) {
        // Right after the break the parts are loose but still exist; they are cleared away only
        // later, after the steps below.
        ASSERT_TRUE(loose[i]) << parts[i];
        EXPECT_EQ(loose[i]->Parent(), nullptr) << parts[i];
        EXPECT_EQ(loose[i]->Layer, vehicleIgnore) << parts[i];
        EXPECT_NE(loose[i]->GetComponent<Rigidbody>(), nullptr) << parts[i];
    }
    for (const auto& wheel : car.WheelData()) EXPECT_TRUE(wheel.IsBroken) << wheel.Index;
    EXPECT_TRUE(damage.Parts().empty());

    Simulate(5.5f);
    for (std::size_t i = 0; i < loose.size(); ++i) EXPECT_FALSE(loose[i]) << parts[i] << " is gone";
    // The flame on the lost exhaust and the plate's labels went with their parts: they are skipped.
    auto& visuals = *car.VehicleVisuals();
    EXPECT_FALSE(visuals.NitroExhaustEffects()[0]);
    car.HasNitro = true;
    car.SetNitroInput(1);
    Simulate(0.5f);
    EXPECT_TRUE(visuals.IsShowingNitroEffects());
    // Flame 0 went with the left exhaust, so only flame 1 is left to play.
    EXPECT_TRUE(visuals.NitroExhaustEffects()[1]->IsPlaying());
    // These two calls have no expectation after them: the test passes if they get by without the
    // lost labels.
    visuals.SetRoofNumberPlateText("12");
    visuals.SetRoofNumberPlateEnabled(false);
}

}  // namespace
