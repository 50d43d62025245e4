/*
 * Checks how upgrade levels become the values a car drives with. A level from 0 to 15 is turned
 * into a fraction, and each value is blended by that fraction between the low and high presets of
 * a curve. Setting levels only marks the tuning as due; it is carried out on a following frame, so
 * the tests set levels, run frames and then read the car. The levels test needs no car, while the
 * others spawn one on the ground through the fixture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DerbyCarFixture.h"
#include "UpgradeLevelsPrinter.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/cars/CarPreset.h"
#include "game/cars/CarPresetCurve.h"

using namespace Velmora;
using Cars::CarPreset;
using Cars::DerbyCar;
using Cars::UpgradeLevels;

namespace {

TEST(CarConfiguratorLevels, LerpLevelsRoundsHalfToEvenAndLeavesArmorUnclamped) {
    struct Case {
        float T;
        UpgradeLevels Levels;
    };
    const Case cases[] = {
        {0.0f, {0, 0, 0, 0}},        {0.5f, {8, 8, 8, 8}},      // 7.5 to the even 8
        {1.0f / 3.0f, {5, 5, 5, 5}}, {0.7f, {10, 10, 10, 10}},  // 10.5 to the even 10
        {1.5f, {22, 15, 15, 15}},                               // Armor 22.5 to the even 22, beyond the range
        {-0.5f, {-8, 0, 0, 0}},                                 // Armor -7.5 to the even -8
    };
    // Choosing the levels needs no car, so a bare configurator will do. Each call works from T
    // alone, and nothing carries over from the case before.
    Cars::CarConfigurator configurator;
    for (const Case& c : cases) {
        // T is multiplied by 15 and rounded, a half going to the even neighbour: 0.5 gives 7.5 and
        // then 8, and a third gives 5. The other levels are held to 0 to 15, but armour is not,
        // which lets racing drivers go beyond the range.
        configurator.LerpLevels(c.T);
        EXPECT_EQ(configurator.UpgradeLevels(), c.Levels) << "t = " << c.T;
        EXPECT_TRUE(configurator.IsTuningDirty());
    }
}

class CarConfiguratorTest : public Testing::DerbyCarFixture {};

/// A value the presets set on the car, the preset value it comes from, and the level that governs it.
struct Governed {
    const char* Name;
    // Both readers are functions rather than stored numbers, because the car's value has to be
    // read again after each tuning.
    std::function<float(DerbyCar&)> OnCar;
    std::function<float(const CarPreset&)> InPreset;
    // A pointer to member, so one table row can pick its level out of any set with levels.*Level.
    int UpgradeLevels::* Level;
};

TEST_F(CarConfiguratorTest, EveryValueLiesBetweenThePresetsAtTheLevelThatGovernsIt) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0, 0});
    auto* curve = library.Load<Cars::CarPresetCurve>("Cars/TestCurve");
    ASSERT_NE(curve, nullptr);
    // The two presets are the ends of every blend below: level 0 must give the low one exactly and
    // level 15 the high one.
    const CarPreset& low = *curve->LowEndPreset;
    const CarPreset& high = *curve->HighEndPreset;
    // Wheels are looked up on each call. The table treats indices 0 and 1 as the front pair and 2
    // and 3 as the rear pair.
    auto wheel = [&car](int i) -> Platform::WheelCollider& { return *car.WheelData()[i].Collider; };
    auto wheelPart = [&car](int i) -> TessaroEngine::Vehicles::WheelPart& {
        return *car.WheelData()[i].Collider->Owner().GetComponent<TessaroEngine::Vehicles::WheelPart>();
    };
    using L = UpgradeLevels;
    // The governing level does not follow from the preset group. Top speed sits with the physics
    // values but follows Engine, while body mass and downforce follow Handling. Nitro and health
    // share the misc preset, yet one follows Engine and the other Armor. A new value needs its own
    // row with the right level.
    const Governed values[] = {
        {"front wheel spring", [&](DerbyCar&) { return wheel(1).SuspensionSpring.Spring; },
         [](const CarPreset& p) { return p.WheelsPreset.FrontWheels.Suspension.Spring; }, &L::Handling},
        {"rear wheel spring", [&](DerbyCar&) { return wheel(2).SuspensionSpring.Spring; },
         [](const CarPreset& p) { return p.WheelsPreset.RearWheels.Suspension.Spring; }, &L::Handling},
        {"rear wheel mass", [&](DerbyCar&) { return wheel(3).Mass; },
         [](const CarPreset& p) { return p.WheelsPreset.RearWheels.Mass; }, &L::Handling},
        {"front wheel damping", [&](DerbyCar&) { return wheel(0).WheelDampingRate; },
         [](const CarPreset& p) { return p.WheelsPreset.FrontWheels.WheelDampingRate; }, &L::Handling},
        {"front wheel centre", [&](DerbyCar&) { return wheel(0).Center.y; },
         [](const CarPreset& p) { return p.WheelsPreset.FrontWheels.Center.y; }, &L::Handling},
        {"sideways stiffness", [&](DerbyCar&) { return wheel(0).SidewaysFriction.Stiffness; },
         [](const CarPreset& p) { return p.WheelsPreset.FrontWheels.SidewaysFriction.Stiffness; }, &L::Handling},
        {"steering rise", [](DerbyCar& c) { return c.SteeringSetup.SteeringRiseRate; },
         [](const CarPreset& p) { return p.SteeringPreset.SteeringSetup.SteeringRiseRate; }, &L::Handling},
        {"body mass", [](DerbyCar& c) { return c.PhysicsSetup.Mass; },
         [](const CarPreset& p) { return p.PhysicsPreset.PhysicsSetup.Mass; }, &L::Handling},
        {"downforce", [](DerbyCar& c) { return c.PhysicsSetup.DownforcePerMs; },
         [](const CarPreset& p) { return p.PhysicsPreset.PhysicsSetup.DownforcePerMs; }, &L::Handling},
        {"top speed", [](DerbyCar& c) { return c.PhysicsSetup.MaxSpeedKmh; },
         [](const CarPreset& p) { return p.PhysicsPreset.PhysicsSetup.MaxSpeedKmh; }, &L::Engine},
        {"steering helper", [](DerbyCar& c) { return c.HandlingSystems.SteeringHelper; },
         [](const CarPreset& p) { return p.HandlingSystemPreset.HandlingSystemSetup.SteeringHelper; }, &L::Handling},
        {"torque", [](DerbyCar& c) { return c.EngineSetup.AccelerationTorque; },
         [](const CarPreset& p) { return p.EnginePreset.EngineSetup.AccelerationTorque; }, &L::Engine},
        {"reverse torque", [](DerbyCar& c) { return c.EngineSetup.ReverseAccelerationTorque; },
         [](const CarPreset& p) { return p.EnginePreset.EngineSetup.ReverseAccelerationTorque; }, &L::Engine},
        {"brake torque", [](DerbyCar& c) { return c.BrakeSetup.BrakeTorque; },
         [](const CarPreset& p) { return p.BrakePreset.BrakeSetup.BrakeTorque; }, &L::Brakes},
        {"handbrake torque", [](DerbyCar& c) { return c.BrakeSetup.HandbrakeTorque; },
         [](const CarPreset& p) { return p.BrakePreset.BrakeSetup.HandbrakeTorque; }, &L::Brakes},
        {"health", [](DerbyCar& c) { return c.VehicleDamage()->Health(); },
         [](const CarPreset& p) { return static_cast<float>(p.MiscPreset.Health); }, &L::Armor},
        {"maximum health", [](DerbyCar& c) { return c.VehicleDamage()->MaxHealth(); },
         [](const CarPreset& p) { return static_cast<float>(p.MiscPreset.Health); }, &L::Armor},
        {"wheel part health", [&](DerbyCar&) { return wheelPart(2).MaxHealth(); },
         [](const CarPreset& p) { return static_cast<float>(p.MiscPreset.WheelHealth); }, &L::Armor},
        {"nitro", [](DerbyCar& c) { return c.NitroTimeMax; }, [](const CarPreset& p) { return p.MiscPreset.Nitro; },
         &L::Engine},
        {"nitro torque", [](DerbyCar& c) { return c.NitroTorqueRatio; },
         [](const CarPreset& p) { return p.MiscPreset.NitroTorqueRatio; }, &L::Engine},
    };
    // The first three sets use one level throughout, so they prove the ends and the blend but not
    // which level governs. The last set gives all four different levels, with fractions 1, 0, 1/3
    // and 2/3, so a value tied to the wrong one comes out wrong.
    const UpgradeLevels cases[] = {{0, 0, 0, 0}, {5, 5, 5, 5}, {15, 15, 15, 15}, {15, 0, 5, 10}};
    for (const UpgradeLevels& levels : cases) {
        car.Configurator()->SetUpgradeLevels(levels);
        // The levels take effect only when a frame runs. Without it the car would still hold the
        // values of the previous set.
        Frame();
        // If the tuning were still due, every comparison below would fail for the same reason, so
        // the test stops here instead.
        ASSERT_FALSE(car.Configurator()->IsTuningDirty());
        for (const Governed& value : values) {
            // Level 5 gives a fraction of 1/3, so a value that runs from 300 to 600 would be
            // expected at 400.
            const float t = static_cast<float>(levels.*value.Level) / 15.0f;
            const float expected = value.InPreset(low) + (value.InPreset(high) - value.InPreset(low)) * t;
            // The tolerance grows with the value, since torques and spring rates are far larger
            // than ratios: 0.001 up to a value of 1, and a thousandth of anything larger, so 1.5
            // at 1500.
            EXPECT_NEAR(value.OnCar(car), expected, 1e-3f * std::max(1.0f, std::fabs(expected)))
                << value.Name << " at " << testing::PrintToString(levels);
        }
        // Whatever the levels: the speed curve and both ranges of the high end, the curve's debug switches.
        EXPECT_EQ(car.SteeringSetup.AngleRange, high.SteeringPreset.SteeringSetup.AngleRange);
        EXPECT_EQ(car.SteeringSetup.SpeedRangeKmh, high.SteeringPreset.SteeringSetup.SpeedRangeKmh);
        EXPECT_FLOAT_EQ(car.SteeringSetup.SpeedToAngleCurve.Evaluate(1.0f), 0.2f);
        EXPECT_EQ(car.DebugOptions, curve->DebugOptions);
        EXPECT_FALSE(curve->EnableTesting);
        // Carried by the presets, never applied.
        EXPECT_FLOAT_EQ(car.VehicleDamage()->AttackDamageMultiplier, 1.0f);
    }
}

TEST_F(CarConfiguratorTest, LevelsSetTwiceInAFrameTuneOnceWithTheLast) {
    Ground();
    DerbyCar& car = SpawnCar({0, 0, 0});
    // The car's first tuning has to be over before the counter is attached, or it would be counted
    // as well.
    Frame();
    int tunings = 0;
    // Tuning sets the health, which raises this event, so the number of events stands for the
    // number of tunings.
    car.VehicleDamage()->OnHealthChanged.Subscribe([&](float) { ++tunings; });
    car.Configurator()->SetUpgradeLevels({15, 0, 0, 0});
    car.Configurator()->SetUpgradeLevels({5, 0, 0, 0});
    // Three frames leave room for a second tuning to turn up late, for example if each call had
    // queued its own.
    Frames(3);
    EXPECT_EQ(tunings, 1);
    // 150 is the health at armour level 5, so it was the second call that counted and not the
    // first with its 15.
    EXPECT_FLOAT_EQ(car.VehicleDamage()->MaxHealth(), 150.0f);
}

}  // namespace
