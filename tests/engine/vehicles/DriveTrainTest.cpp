/*
 * Runs an engine and a gearbox without a car: speed sets the target revolutions, revolutions set
 * the torque, and the gearbox shifts on the same revolutions. The fixture starts from an empty
 * drive system, which fills itself with simulated parts. Time passes only through frames of 0.02
 * s, so frame counts stand for durations; a shift of 0.2 s is given 11 of them. Steps() updates
 * the parts after each frame, while plain frames let time pass without an update. The last test
 * instead loads a drive system from YAML and checks that a copy is independent of its asset.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/vehicles/VehicleTypes.h"
#include "engine/vehicles/drive/Engine.h"
#include "engine/vehicles/drive/Gearbox.h"
#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

using namespace Platform;
using namespace TessaroEngine::Vehicles;

namespace Velmora::Testing {
namespace {

class DriveTrainTest : public WorldFixture {
protected:
    DriveTrainTest() {
        RegisterVehicleTypes();
        drive.CreateComponents();
        drive.StartComponents();
    }
    // The cast is unchecked; it holds because an empty system gets simulated parts, which the
    // first test asserts.
    SimulatedEngine& Motor() { return static_cast<SimulatedEngine&>(*drive.Engine); }
    SimulatedGearbox& Box() { return static_cast<SimulatedGearbox&>(*drive.Gearbox); }
    /// Frames with one drive-train update each, as a car does in its physics steps.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
            drive.UpdateComponents();
        }
    }

    DriveSystem drive;
};

TEST_F(DriveTrainTest, AnEmptyAssetGetsSimulatedPartsWithTheirDefaults) {
    ASSERT_EQ(drive.Components().size(), 2u);
    EXPECT_EQ(drive.Components()[0], drive.Engine);
    EXPECT_EQ(drive.Components()[1], drive.Gearbox);
    ASSERT_TRUE(drive.Engine.As<SimulatedEngine>());
    ASSERT_TRUE(drive.Gearbox.As<SimulatedGearbox>());
    EXPECT_EQ(drive.Engine->DriveSystem.Get(), &drive);
    EXPECT_EQ(Motor().TorqueCurve, Engine::CreateDefaultTorqueCurve());
    ASSERT_EQ(Box().TotalGears(), 5);
    EXPECT_EQ(Box().Gear()->Name, "Gear 1");
    EXPECT_EQ(Box().GearIndex(), 0);
    EXPECT_FALSE(Box().IsShifting());
    EXPECT_TRUE(Box().IsAutomatic());
}

TEST_F(DriveTrainTest, TorqueCurve) {
    struct Case {
        float Progress, Torque;
    };
    // The first case is the idle fraction, 800 / 7500 = 0.107. The last two lie outside 0 to 1 and
    // give 0.15, the same as full revolutions.
    const Case cases[] = {{800.0f / 7500.0f, 0.780f},
                          {0.18f, 1.0f},
                          {0.3f, 1.0f},
                          {0.43f, 1.0f},
                          {0.5f, 0.960f},
                          {0.7f, 0.799f},
                          {0.9f, 0.409f},
                          {1.0f, 0.15f},
                          {-1.0f, 0.15f},
                          {2.0f, 0.15f}};
    for (const Case& c : cases) EXPECT_NEAR(Motor().GetNormalizedTorque(c.Progress), c.Torque, 1e-3f) << c.Progress;
    // A steep curve overshoots 1 between its keys, and dips below 0; the torque does neither.
    Motor().TorqueCurve = Curve({{0.0f, 0.9f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 6.0f, 0.0f}});
    // Makes sure the raw curve really leaves 0 to 1; otherwise the loop below would pass without
    // any limiting.
    ASSERT_GT(Motor().TorqueCurve.Evaluate(0.2f), 1.0f);
    ASSERT_LT(Motor().TorqueCurve.Evaluate(0.95f), 0.0f);
    for (int i = 0; i <= 100; ++i) {
        float t = static_cast<float>(i) / 100.0f;
        EXPECT_LE(Motor().GetNormalizedTorque(t), 1.0f) << t;
        EXPECT_GE(Motor().GetNormalizedTorque(t), 0.0f) << t;
    }
    Motor().MaxTorque = 2300.0f;
    // 0.3 lies on the flat top of the default curve, but the curve was replaced above: its
    // overshoot is cut to 1, so the torque is exactly MaxTorque.
    EXPECT_FLOAT_EQ(Motor().GetTorque(0.3f), 2300.0f);
}

TEST_F(DriveTrainTest, GearTableAndLookups) {
    Motor().MaxSpeedKmh = 120.0f;
    struct Case {
        float Low, High;
        int Down, Up;
    };
    // The bands are fractions of the 120 km/h top speed, and the shift speeds lie 0.2 and 0.7 of
    // the way through them. Second gear spans 3.96 to 48, so it shifts down at 3.96 + 0.2 * 44.04
    // = 12.8, shown as 13, and up at 3.96 + 0.7 * 44.04 = 34.8, shown as 35.
    const Case bands[] = {
        {0, 24, 5, 17}, {3.96f, 48, 13, 35}, {8.04f, 63.96f, 19, 47}, {15.96f, 96, 32, 72}, {32.04f, 120, 50, 94}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Box().SetGear(i);
        Vector2 band = Box().GetGearSpeedRangeKmh();
        EXPECT_NEAR(band.x, bands[i].Low, 1e-3f);
        EXPECT_NEAR(band.y, bands[i].High, 1e-3f);
        std::string text;
        Box().AppendDebug(text);
        EXPECT_NE(text.find(Format("Shift down at {0} km/h.\nShift up at {1} km/h.\n\n", bands[i].Down, bands[i].Up)),
                  std::string::npos)
            << text;
    }
    std::string text;
    Box().AppendDebug(text);
    // The box is in its fifth gear by now, so the debug text lists the other gears too; 3.96 is
    // shown rounded to 4.
    EXPECT_NE(text.find("Gear 2\t4 km/h to 48 km/h\ttorque x0.85\n"), std::string::npos) << text;

    EXPECT_EQ(Box().GetGear(-1)->Name, "Reverse");
    EXPECT_EQ(Box().GetGear(5), nullptr);
    EXPECT_FALSE(Box().HasGear(-2));
    EXPECT_TRUE(Box().HasGear(-1));
    Box().SetGear(2);
    Box().SetGear(7);
    EXPECT_EQ(Box().GearIndex(), 2) << "an unknown gear changes nothing";
    Box().ShiftTo(-2);
    Box().ShiftTo(5);
    EXPECT_FALSE(Box().IsShifting());

    struct ShiftCase {
        int From, Direction;
        bool WithReverse, Allowed;
    };
    // Only the sign of the direction counts: 5 up from index 3 is allowed although no gear 8
    // exists. Direction 0 asks about the current gear itself, which is refused for reverse when
    // reverse is excluded.
    const ShiftCase shifts[] = {{0, -1, true, true}, {0, -1, false, false}, {-1, -1, true, false}, {4, 1, true, false},
                                {3, 5, false, true}, {0, 0, false, true},   {-1, 0, false, false}};
    for (const ShiftCase& c : shifts) {
        Box().SetGear(c.From);
        EXPECT_EQ(Box().CanShift(c.Direction, c.WithReverse), c.Allowed) << c.From << " by " << c.Direction;
    }
    Box().SetGear(4);
    EXPECT_FALSE(Box().CanShiftUp());
    Box().SetGear(0);
    Box().ShiftDown();
    // 11 frames make 0.22 s, just over the shift time, and the single update then completes the
    // shift.
    Frames(11);
    drive.UpdateComponents();
    EXPECT_EQ(Box().GearIndex(), -1) << "a manual shift down may reach reverse";
}

TEST_F(DriveTrainTest, AShiftTakesItsTimeWithoutTorque) {
    Motor().MaxTorque = 2000.0f;
    // On the flat top of the curve the engine gives its full MaxTorque, so any loss below comes
    // from the shift.
    Motor().SetRpmProgress(0.3f);
    EXPECT_FLOAT_EQ(drive.GetTorque(), 2000.0f);

    // Even a shift into the gear it is in.
    Box().ShiftTo(0);
    EXPECT_TRUE(Box().IsShifting());
    EXPECT_EQ(drive.GetTorque(), 0.0f);
    EXPECT_EQ(Box().GetTorque(), 0.0f);
    Frames(5);
    // 5 frames of 0.02 s use up half of the 0.2 s.
    EXPECT_NEAR(Box().ShiftTimeLeft(), 0.1f, 1e-4f);
    std::string text;
    Box().AppendDebug(text);
    EXPECT_NE(text.find("Is shifting: yes (0.10s left)\n"), std::string::npos) << text;
    // 6 more frames bring the total to 0.22 s, past the end of the shift, before Update() is asked
    // to finish it.
    Frames(6);
    Box().Update();
    EXPECT_FALSE(Box().IsShifting());
    EXPECT_EQ(Box().GearIndex(), 0);
}

TEST_F(DriveTrainTest, RevolutionsFollowTheSpeedAndTheGearboxShiftsOnThem) {
    Motor().MaxSpeedKmh = 120.0f;
    // At rest in first the target is the idle fraction, which does not shift down from first.
    EXPECT_NEAR(Motor().TargetRpmProgress(0.0f), 0.10667f, 1e-4f);
    Steps(1);
    EXPECT_FLOAT_EQ(Motor().RpmProgress(), 0.02f) << "wound by one step at 1 per second";
    // Ten more steps could wind to 0.22, so stopping at 0.10667 shows the limit at the target.
    Steps(10);
    EXPECT_NEAR(Motor().RpmProgress(), 0.10667f, 1e-5f) << "and never past the target";
    EXPECT_EQ(Box().GearIndex(), 0);
    for (int gear = 0; gear < 5; ++gear) {
        Box().SetGear(gear);
        EXPECT_FLOAT_EQ(Motor().TargetRpmProgress(-30.0f), 800.0f / 7500.0f) << "reversing idles in gear " << gear;
    }
    Box().SetGear(0);
    // First gear spans 0 to 24 km/h, so 12 km/h is halfway; 200 km/h lies beyond the band and is
    // held at 1.
    EXPECT_NEAR(Motor().TargetRpmProgress(12.0f), 0.5f, 1e-6f);
    EXPECT_EQ(Motor().TargetRpmProgress(200.0f), 1.0f);

    // Past 0.7 in first a shift up starts: no torque and an idling target for 0.2 s, then second.
    Motor().SetRpmProgress(0.75f);
    // At rest the engine winds down towards idle, but one step takes at most 0.02, leaving 0.73,
    // still above the 0.7 that starts the shift.
    Steps(1);
    EXPECT_TRUE(Box().IsShifting());
    EXPECT_EQ(Box().PendingGearIndex(), 1);
    EXPECT_EQ(drive.GetTorque(), 0.0f);
    Steps(1);
    EXPECT_FLOAT_EQ(Motor().CurrentTargetRpmProgress(), 800.0f / 7500.0f);
    // With the step before, 11 updates have passed since the shift began, which is 0.22 s. The
    // revolutions have fallen to about 0.5 meanwhile, between the two thresholds, so second gear
    // stays in.
    Steps(10);
    EXPECT_FALSE(Box().IsShifting());
    EXPECT_EQ(Box().Gear()->Name, "Gear 2");
    EXPECT_GT(drive.GetTorque(), 0.0f);
    // Low revolutions in second shift down again, one gear at a time.
    Motor().SetRpmProgress(0.1f);
    // 0.1 is below the 0.2 threshold for shifting down, and second gear, unlike first, has a lower
    // forward gear to go to.
    Steps(1);
    EXPECT_EQ(Box().PendingGearIndex(), 0);
}

TEST_F(DriveTrainTest, AssetsAreCopiedWithTheirOwnValues) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "Assets/Cars");
    std::ofstream(folder / "Assets/Cars/Drive.yaml") << R"(asset: DriveSystem
Engine:
  asset: SimulatedEngine
  IdleRpm: 1000
  MaxRpm: 5000
  RpmWindSpeed: 2
  TorqueCurve: [[0, 0.5], [1, 1]]
Gearbox:
  asset: SimulatedGearbox
  ShiftUpThreshold: 0.8
  Gears:
    - {Name: Low, SpeedRange: [0, 0.5], TorqueMultiplier: 1.2}
    - {Name: High, SpeedRange: [0.3, 1], TorqueMultiplier: 0.6}
)";
    ContentLibrary library(folder.Path());
    auto* asset = library.Load<DriveSystem>("Cars/Drive");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->Name, "Drive");

    std::unique_ptr<DriveSystem> copy = asset->Copy();
    // Only the copy is initialized; the asset's engine therefore has no drive system, as checked
    // below.
    copy->Initialize();
    ASSERT_TRUE(copy->Engine.As<SimulatedEngine>());
    auto& box = static_cast<SimulatedGearbox&>(*copy->Gearbox);
    auto& motor = static_cast<SimulatedEngine&>(*copy->Engine);
    EXPECT_NE(copy->Engine, asset->Engine) << "the copy has its own engine";
    EXPECT_EQ(asset->Engine->DriveSystem, nullptr);
    // 1000 / 5000 revolutions from the file, not the default 800 / 7500.
    EXPECT_EQ(motor.IdleFraction(), 0.2f);
    EXPECT_EQ(motor.RpmWindSpeed, 2.0f);
    EXPECT_EQ(motor.TorqueCurve.Keys().size(), 2u) << "a copied engine keeps its curve";
    ASSERT_EQ(box.TotalGears(), 2) << "and a copied gearbox its gears";
    EXPECT_EQ(box.Gear()->Name, "Low");
    EXPECT_EQ(box.ShiftUpThreshold, 0.8f);
    // The default gearbox has a gear named Reverse at -1, but the file lists none and gets a plain
    // record there instead.
    EXPECT_EQ(box.GetGear(-1)->Name, "Gear") << "a reverse gear left out stays a bare record";
    // Changing the copy must not reach the asset, whose engine keeps the default 2000 because the
    // file sets no MaxTorque.
    motor.MaxTorque = 1.0f;
    EXPECT_EQ(asset->Engine->MaxTorque, 2000.0f);
}

}  // namespace
}  // namespace Velmora::Testing
