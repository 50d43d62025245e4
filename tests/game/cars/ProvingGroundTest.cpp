// Every garage car, from its shipped template, at upgrade levels 0 and 15, on a flat floor with real physics: it
// rests, reaches its top speed through its gears, brakes straight, takes full lock at 80 km/h, backs away from a
// wall and keeps its doors on through all of it. Then the levels and the cars are compared by what was measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ProvingGround.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "engine/vehicles/drive/Gearbox.h"
#include "platform/base/Format.h"
#include "platform/physics/Joint.h"

using namespace Platform;
using Velmora::Cars::DerbyCar;
using Velmora::Cars::UpgradeLevels;

namespace Velmora::Testing {
namespace {

constexpr float Never = std::numeric_limits<float>::infinity();
constexpr float Gravity = 9.81f;  // m/s²

/// What one drive of one car at one level measured.
struct Drive {
    std::string Car;
    int Level = 0;
    float Mass = 0.0f;           ///< kg, of the body
    float Health = 0.0f;         ///< at the start
    float CapKmh = 0.0f;         ///< the tuned top speed
    float RestSpeed = 0.0f;      ///< m/s, the most over two seconds at rest
    float RestDrift = 0.0f;      ///< m over those two seconds
    float ZeroTo100 = Never;     ///< s
    float TopKmh = 0.0f;         ///< the most reached at full throttle
    int TopGear = 0;             ///< the highest gear reached, from 1
    int Gears = 0;               ///< of the gearbox
    bool ShiftsInOrder = true;   ///< each shift of the launch one gear up
    float BrakeMetres = 0.0f;    ///< from the top speed to a stop
    float BrakeDrift = 0.0f;     ///< m sideways of the line it braked on
    float BrakeYaw = 0.0f;       ///< degrees of heading lost while braking
    float LockRoll = 0.0f;       ///< the most degrees of roll at full lock
    float LockG = 0.0f;          ///< mean sideways acceleration at full lock, in g
    bool LockUpright = true;     ///< never tipped past 30 degrees, ended on all four wheels
    bool ReachedWall = false;    ///< crept up to it until it held the car
    float ReverseMetres = 0.0f;  ///< backed away from the wall in three seconds
    float ReverseKmh = 0.0f;
    bool DoorsOn = false;

    std::string Line() const {
        return Format(
            "{0} L{1}: {2:0} kg, health {3:0}; rest {4:0.0000} m/s, drift {5:0.0000} m; 0-100 {6:0.00} s, top "
            "{7:0.0}/{8:0} km/h in gear {9}/{10}; brake {11:0.0} m, drift {12:0.00} m, yaw {13:0.00} deg; lock roll "
            "{14:0.0} deg, {15:0.00} g; reverse {16:0.0} m at {17:0.0} km/h; doors {18}",
            Car, Level, Mass, Health, RestSpeed, RestDrift, ZeroTo100, TopKmh, CapKmh, TopGear, Gears, BrakeMetres,
            BrakeDrift, BrakeYaw, LockRoll, LockG, ReverseMetres, ReverseKmh, DoorsOn ? "on" : "off");
    }
};

float Yaw(const SceneObject& o) { return o.EulerAngles().y; }
float YawDelta(float from, float to) { return std::fabs(std::remainder(to - from, 360.0f)); }
float RollDegrees(const SceneObject& o) { return Math::Angle(o.Up(), Math::Up); }

class ProvingGroundTest : public ProvingGround {
protected:
    /// Both doors hang where the template put them, on intact joints.
    static bool DoorsOn(DerbyCar& car) {
        for (const char* path : {"Doors/Left", "Doors/Right"}) {
            SceneObject* door = car.Owner().Find(path);
            if (!door) return false;
            for (const Joint* joint : door->GetComponents<Joint>()) {
                if (joint->IsBroken()) return false;
            }
            auto* part = door->GetComponent<TessaroEngine::Vehicles::VehiclePart>();
            if (!part || part->Health() != part->MaxHealth()) return false;
        }
        return true;
    }

    Drive Run(const std::string& path, int level) {
        Drive d;
        d.Car = NameOf(path);
        d.Level = level;
        DerbyCar& car = Spawn(path, UpgradeLevels{level, level, level, level});
        Rigidbody& body = *car.Rigidbody();
        SceneObject& self = car.Owner();
        auto& cruise = self.AddComponent<Cruise>();
        cruise.SetEnabled(false);
        d.Mass = body.Mass;
        d.Health = car.VehicleDamage()->Health();
        d.CapKmh = car.PhysicsSetup.MaxSpeedKmh;
        const TessaroEngine::Vehicles::Gearbox& gearbox = *car.DriveSystem()->Gearbox;
        d.Gears = gearbox.TotalGears();

        // Rest: dropped from its template pose, then two seconds of stillness.
        Simulate(2.0f);
        const Vector3 rested = self.Position();
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            d.RestSpeed = std::max(d.RestSpeed, Math::Magnitude(body.Velocity()));
            d.RestDrift = std::max(d.RestDrift, Math::Distance(rested, self.Position()));
        }

        // Launch at full throttle until the speed stops rising.
        cruise.SetEnabled(true);
        cruise.SpeedKmh = 1000.0f;
        int gear = gearbox.GearIndex();
        float t = 0.0f, bestAt = 0.0f;
        while (t < 60.0f && t - bestAt < 4.0f) {
            Frames(1);
            t += Clock::StepTime;
            if (gearbox.GearIndex() != gear) {
                d.ShiftsInOrder = d.ShiftsInOrder && gearbox.GearIndex() == gear + 1;
                gear = gearbox.GearIndex();
            }
            d.TopGear = std::max(d.TopGear, gear + 1);
            if (d.ZeroTo100 == Never && car.SpeedKmh() >= 100.0f) d.ZeroTo100 = t;
            if (car.SpeedKmh() > d.TopKmh + 0.05f) {
                d.TopKmh = car.SpeedKmh();
                bestAt = t;
            }
        }

        // Full brake from the top speed, hands off the wheel.
        cruise.SetEnabled(false);
        car.SetMotorInput(0.0f);
        car.SetBrakeInput(1.0f);
        // The line it was travelling on when the brakes went on.
        const Vector3 from = self.Position(), line = Math::Normalized(body.Velocity() * Vector3(1.0f, 0.0f, 1.0f));
        const float heading = Yaw(self);
        SimulateUntil([&] { return car.AbsSpeedKmh() < 0.5f; }, 20.0f);
        const Vector3 run = self.Position() - from;
        d.BrakeMetres = Math::Dot(run, line);
        d.BrakeDrift = Math::Magnitude(run - line * d.BrakeMetres);
        d.BrakeYaw = YawDelta(heading, Yaw(self));
        car.SetBrakeInput(0.0f);

        // Up to 80 km/h, then full lock for five seconds, holding 80 where it can.
        cruise.SetEnabled(true);
        cruise.SpeedKmh = 80.0f;
        SimulateUntil([&] { return car.SpeedKmh() >= 79.0f; }, 30.0f);
        cruise.Steer = 1.0f;
        Vector3 velocity = body.Velocity();
        float sideways = 0.0f;
        int samples = 0;
        for (int i = 0; i < 250; ++i) {
            Frames(1);
            const Vector3 now = body.Velocity();
            if (i >= 150) {
                sideways += std::fabs(Math::Dot((now - velocity) / Clock::StepTime, self.Right()));
                ++samples;
            }
            velocity = now;
            d.LockRoll = std::max(d.LockRoll, RollDegrees(self));
        }
        d.LockG = sideways / static_cast<float>(samples) / Gravity;
        d.LockUpright = d.LockRoll < 30.0f && car.IsGrounded();

        // Stop, creep up to a wall until it holds the car, then back away from it.
        cruise.SetEnabled(false);
        car.SetSteerInput(0.0f);
        car.SetMotorInput(0.0f);
        car.SetBrakeInput(1.0f);
        SimulateUntil([&] { return car.AbsSpeedKmh() < 0.5f; }, 20.0f);
        car.SetBrakeInput(0.0f);
        const BoxCollider& wall = Wall(self.Position() + self.Forward() * 4.5f + Math::Up * 1.5f, {6.0f, 3.0f, 1.0f},
                                       Math::Euler(0.0f, Yaw(self), 0.0f));
        car.OnCollision.Subscribe([&](TessaroEngine::Vehicles::Vehicle&, const Contact& contact) {
            d.ReachedWall = d.ReachedWall || contact.OtherCollider.Get() == &wall;
        });
        cruise.SetEnabled(true);
        cruise.Steer = 0.0f;
        cruise.SpeedKmh = 6.0f;
        Simulate(1.0f);
        SimulateUntil([&] { return car.AbsSpeedKmh() < 0.2f; }, 10.0f);
        const Vector3 atWall = self.Position(), facing = self.Forward();
        cruise.SpeedKmh = -1.0f;
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            d.ReverseKmh = std::max(d.ReverseKmh, -car.SpeedKmh());
        }
        d.ReverseMetres = -Math::Dot(self.Position() - atWall, facing);

        d.DoorsOn = DoorsOn(car);
        World().Destroy(wall.Owner());
        World().Destroy(self);
        Frames(1);
        return d;
    }
};

TEST_F(ProvingGroundTest, EveryGarageCarDrivesAtLevelsZeroAndFifteenAndEachIsItsOwn) {
    const std::vector<std::string> cars = GarageCars();
    ExpectOfCar(cars.size() == 6, "*", -1, "six garage cars", Format("{0} garage cars", cars.size()));
    ASSERT_FALSE(cars.empty()) << "no garage car among the shipped templates";

    std::vector<Drive> drives;
    for (const std::string& path : cars) {
        for (int level : {0, UpgradeLevels::MaxLevel}) {
            const Drive d = Run(path, level);
            SCOPED_TRACE(d.Line());
            const std::string& car = d.Car;
            ExpectOfCar(d.RestSpeed < 0.005f && d.RestDrift < 0.001f, car, level, "rest",
                        Format("{0:0.00000} m/s, {1:0.00000} m", d.RestSpeed, d.RestDrift));
            ExpectOfCar(d.TopGear == d.Gears && d.ShiftsInOrder, car, level, "gears",
                        Format("gear {0} of {1}, shifts in order: {2}", d.TopGear, d.Gears, d.ShiftsInOrder));
            ExpectOfCar(d.TopKmh >= 0.97f * d.CapKmh, car, level, "top speed",
                        Format("{0:0.0} of {1:0} km/h", d.TopKmh, d.CapKmh));
            EXPECT_LT(d.TopKmh, d.CapKmh + 3.0f) << "the cap holds";
            ExpectOfCar(d.BrakeDrift < 0.5f && d.BrakeYaw < 2.0f && d.BrakeMetres > 0.0f, car, level, "brakes straight",
                        Format("{0:0.00} m off the line, {1:0.00} degrees", d.BrakeDrift, d.BrakeYaw));
            ExpectOfCar(d.LockUpright, car, level, "full lock at 80 km/h", Format("roll {0:0.0} degrees", d.LockRoll));
            ExpectOfCar(d.ReachedWall && d.ReverseMetres > 5.0f && d.ReverseKmh > 15.0f, car, level,
                        "reverses from a wall",
                        Format("touched it: {0}; {1:0.0} m at up to {2:0.0} km/h", d.ReachedWall, d.ReverseMetres,
                               d.ReverseKmh));
            ExpectOfCar(d.DoorsOn, car, level, "doors stay on", "a door came off without a hit");
            drives.push_back(d);
        }
    }

    std::printf("%-12s %5s %6s %6s %7s %10s %8s %8s %6s %6s %9s\n", "car", "level", "kg", "health", "0-100 s",
                "top km/h", "brake m", "roll deg", "lock g", "gears", "reverse m");
    for (const Drive& d : drives) {
        std::printf("%-12s %5d %6.0f %6.0f %7.2f %5.1f/%4.0f %8.1f %8.1f %6.2f %3d/%-2d %9.1f\n", d.Car.c_str(),
                    d.Level, d.Mass, d.Health, d.ZeroTo100, d.TopKmh, d.CapKmh, d.BrakeMetres, d.LockRoll, d.LockG,
                    d.TopGear, d.Gears, d.ReverseMetres);
    }

    // Level 15 is plainly quicker and tougher than level 0.
    for (std::size_t i = 0; i + 1 < drives.size(); i += 2) {
        const Drive& low = drives[i];
        const Drive& high = drives[i + 1];
        SCOPED_TRACE(low.Line() + "\n" + high.Line());
        const bool quicker = high.ZeroTo100 < 0.9f * low.ZeroTo100 || high.TopKmh > 1.1f * low.TopKmh;
        ExpectOfCar(quicker, low.Car, 15, "quicker at level 15",
                    Format("0-100 {0:0.00} against {1:0.00} s, top {2:0.0} against {3:0.0} km/h", high.ZeroTo100,
                           low.ZeroTo100, high.TopKmh, low.TopKmh));
        ExpectOfCar(high.Health >= 1.25f * low.Health, low.Car, 15, "tougher at level 15",
                    Format("health {0:0} against {1:0}", high.Health, low.Health));
    }

    // Any two cars differ by a twentieth in weight, top speed, acceleration or grip.
    auto differs = [](float a, float b) { return std::fabs(a - b) > 0.05f * std::max(std::fabs(a), std::fabs(b)); };
    for (std::size_t i = 0; i < drives.size(); i += 2) {
        for (std::size_t j = i + 2; j < drives.size(); j += 2) {
            const Drive& a = drives[i];
            const Drive& b = drives[j];
            const bool own = differs(a.Mass, b.Mass) || differs(a.TopKmh, b.TopKmh) ||
                             differs(a.ZeroTo100, b.ZeroTo100) || differs(a.LockG, b.LockG);
            ExpectOfCar(own, a.Car + " and " + b.Car, 0, "the cars differ", a.Line() + "\n" + b.Line());
        }
    }
}

}  // namespace
}  // namespace Velmora::Testing
