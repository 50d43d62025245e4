// Every garage car, from its shipped template at level 0, crashed with real physics and real contacts: into a wall
// at 20 m/s, rammed by its twin at 20 m/s from behind and from the side until it is a wreck. The hits cost what the
// damage rules say, name the zone that was hit, dent the body inward, swing a door open and tear it off, take a
// wheel, and at the end the wreck smokes and sheds every part.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "ProvingGround.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "platform/base/Format.h"
#include "platform/physics/Joint.h"
#include "platform/render/MeshFilter.h"

using namespace Platform;
using TessaroEngine::Vehicles::DamageInformation;
using TessaroEngine::Vehicles::VehiclePart;
using Velmora::Cars::DerbyCar;

namespace Velmora::Testing {
namespace {

constexpr float RamSpeed = 20.0f;      // m/s
constexpr float DoorHitSpeed = 14.0f;  // m/s: enough to break a door's lock, not its hinge
constexpr float RunUp = 40.0f;         // m from where a rammer starts to the point it aims at
const Cars::UpgradeLevels Stock{0, 0, 0, 0};

std::string ZoneOf(const DamageInformation& info) {
    return info.BoxColliderSection ? info.BoxColliderSection->Name : std::string();
}

std::string Describe(const DamageInformation& info) {
    const Collider* own = info.ContactPoint.ThisCollider.Get();
    return Format("{0:0.00} damage at {1:0.00} m/s on {2}, zone \"{3}\"", info.Damage,
                  Math::Magnitude(info.Collision.RelativeVelocity), own ? own->Owner().Name : std::string("?"),
                  ZoneOf(info));
}

class CarCrashTest : public ProvingGround {
protected:
    /// Every damage record a car's damage component raises, in order.
    std::vector<DamageInformation>& Log(DerbyCar& car) {
        std::vector<DamageInformation>* log = &logs.emplace_back();
        car.VehicleDamage()->OnDamaged.Subscribe([log](const DamageInformation& info) { log->push_back(info); });
        return *log;
    }

    /// The car's twin, held at a speed (m/s) on a straight run at a point of the car along a level direction.
    DerbyCar& Ram(const std::string& path, Vector3 target, const Vector3& direction, float speed = RamSpeed) {
        target.y = 0.0f;
        DerbyCar& rammer = Spawn(path, Stock, target - direction * RunUp, Math::LookRotation(direction));
        rammer.Rigidbody()->SetVelocity(direction * speed);
        rammer.Owner().AddComponent<Cruise>().SpeedKmh = speed * 3.6f;
        return rammer;
    }

    /// Steps until a new record is in the log (at most 6 s), then a second for the hit to play out.
    bool Hit(const std::vector<DamageInformation>& log) {
        const std::size_t before = log.size();
        SimulateUntil([&] { return log.size() > before; }, 6.0f);
        Simulate(1.0f);
        return log.size() > before;
    }

    /// Brakes until the car stands still, sliding sideways included.
    void Stop(DerbyCar& car) {
        car.SetBrakeInput(1.0f);
        SimulateUntil([&] { return Math::Magnitude(car.Rigidbody()->Velocity()) < 0.1f; }, 10.0f);
        car.SetBrakeInput(0.0f);
    }

    /// The body shell's vertices as they are now, in its own space.
    static std::vector<Vector3> Shell(DerbyCar& car) {
        return car.Owner().Find("Body/Shell")->GetComponent<MeshFilter>()->DrawnMesh()->Vertices;
    }
    /// The largest move of a shell vertex since the snapshot, in the world.
    static Vector3 Dent(DerbyCar& car, const std::vector<Vector3>& before) {
        const SceneObject& shell = *car.Owner().Find("Body/Shell");
        const std::vector<Vector3> now = Shell(car);
        Vector3 most(0.0f);
        for (std::size_t i = 0; i < now.size() && i < before.size(); ++i) {
            const Vector3 moved = now[i] - before[i];
            if (Math::SqrMagnitude(moved) > Math::SqrMagnitude(most)) most = moved;
        }
        return shell.TransformDirection(most);
    }

    std::deque<std::vector<DamageInformation>> logs;
};

TEST_F(CarCrashTest, AWallAtTwentyMetresASecondCostsAboutFourAndDentsTheNoseInward) {
    for (const std::string& path : GarageCars()) {
        const std::string car = NameOf(path);
        SCOPED_TRACE(car);
        DerbyCar& self = Spawn(path, Stock);
        std::vector<DamageInformation>& log = Log(self);
        const BoxCollider& wall = Wall({0.0f, 1.5f, 60.0f}, {8.0f, 3.0f, 1.0f});
        self.Rigidbody()->SetVelocity(self.Owner().Forward() * RamSpeed);
        auto& cruise = self.Owner().AddComponent<Cruise>();
        cruise.SpeedKmh = RamSpeed * 3.6f;
        const float health = self.VehicleDamage()->Health();
        const std::vector<Vector3> whole = Shell(self);
        ASSERT_TRUE(Hit(log));
        const DamageInformation hit = log.front();
        SCOPED_TRACE(Describe(hit));
        EXPECT_NEAR(Math::Magnitude(hit.Collision.RelativeVelocity), RamSpeed, 0.5f) << "the speed it hit at";
        const float lost = health - self.VehicleDamage()->Health();
        ExpectOfCar(std::fabs(lost - 4.0f) < 0.5f, car, 0, "a wall costs 4", Format("{0:0.00} lost", lost));
        ExpectOfCar(ZoneOf(hit) == "Front", car, 0, "front hit zone", Describe(hit));
        const Vector3 dent = Dent(self, whole);
        ExpectOfCar(Math::Magnitude(dent) > 0.05f && Math::Dot(Math::Normalized(dent), self.Owner().Forward()) < -0.7f,
                    car, 0, "the nose dents inward",
                    Format("{0:0.000} m, {1:0.00} along the car", Math::Magnitude(dent),
                           Math::Dot(dent, self.Owner().Forward())));
        std::printf("[ CRASH    ] %s into a wall: %s; %.2f lost; dent %.3f m\n", car.c_str(), Describe(hit).c_str(),
                    lost, Math::Magnitude(dent));
        World().Destroy(wall.Owner());
        World().Destroy(self.Owner());
        Frames(1);
    }
}

TEST_F(CarCrashTest, SideHitsSwingADoorOpenAndTearItOffThenARamFromBehindCostsAboutThirtySix) {
    for (const std::string& path : GarageCars()) {
        const std::string car = NameOf(path);
        SCOPED_TRACE(car);
        DerbyCar& self = Spawn(path, Stock);
        std::vector<DamageInformation>& log = Log(self);
        Simulate(1.0f);

        // From the left at 14 m/s into the door: its lock gives and it swings on its hinge as the car drives and
        // brakes.
        SceneObject& door = *self.Owner().Find("Doors/Left");
        const Ref<SceneObject> doorRef(&door);
        const Ref<HingeJoint> hinge(door.GetComponent<HingeJoint>());
        const Ref<FixedJoint> lock(door.GetComponent<FixedJoint>());
        ASSERT_TRUE(hinge && lock);
        // Outward is away from the car's middle: the door's centre moves out as it opens on its front hinge.
        const float shut = std::fabs(self.Owner().InverseTransformPoint(door.Position()).x);
        float swing = 0.0f, out = 0.0f;
        auto watch = [&] {
            if (!hinge || hinge->IsBroken() || !doorRef) return;
            swing = std::max(swing, std::fabs(hinge->Angle()));
            out = std::max(out, std::fabs(self.Owner().InverseTransformPoint(doorRef->Position()).x) - shut);
        };
        const Vector3 side = self.Owner().Right();
        DerbyCar* flanker = &Ram(path, door.Position() - side * 0.9f, side, DoorHitSpeed);
        const std::size_t knocks = log.size();
        for (float t = 0.0f; t < 6.0f && log.size() == knocks; t += Clock::StepTime) Frames(1);
        ASSERT_GT(log.size(), knocks) << "the door hit did no damage";
        for (int i = 0; i < 50; ++i) {
            Frames(1);
            watch();
        }
        World().Destroy(flanker->Owner());
        auto& drive = self.Owner().AddComponent<Cruise>();
        drive.SpeedKmh = 50.0f;
        for (int i = 0; i < 200; ++i) {
            Frames(1);
            watch();
        }
        drive.SetEnabled(false);
        self.SetMotorInput(0.0f);
        self.SetBrakeInput(1.0f);
        for (int i = 0; i < 150; ++i) {
            Frames(1);
            watch();
        }
        Stop(self);
        const bool unlatched = !lock || lock->IsBroken();
        const bool hanging = unlatched && hinge && !hinge->IsBroken() && doorRef && doorRef->Parent();
        ExpectOfCar(hanging && swing >= 15.0f, car, 0, "a door swings open",
                    Format("lock broken: {0}, hinge intact: {1}, swung {2:0.0} degrees", unlatched,
                           hinge && !hinge->IsBroken(), swing));
        ExpectOfCar(out > 0.1f, car, 0, "a door swings outward",
                    Format("its middle went {0:0.00} m further out at most", out));
        std::printf(
            "[ CRASH    ] %s's door hit at 14 m/s: lock broken %d, hinge intact %d, swung %.1f degrees, %.2f m out\n",
            car.c_str(), unlatched, hinge && !hinge->IsBroken(), swing, out);

        // From the left at 20 m/s into the middle of the hull: the hit names the middle and tears the door off.
        const SceneObject& hull = *self.Owner().Find("Hull");
        const Vector3 middle = hull.TransformPoint(hull.GetComponent<BoxCollider>()->Center);
        flanker = &Ram(path, middle - self.Owner().Right() * 0.9f, self.Owner().Right());
        const std::size_t before = log.size();
        ASSERT_TRUE(Hit(log)) << "the side hit did no damage";
        const DamageInformation flank = log[before];
        ExpectOfCar(ZoneOf(flank) == "Middle", car, 0, "middle hit zone", Describe(flank));
        ExpectOfCar(!doorRef || !doorRef->Parent(), car, 0, "a door tears off", Describe(flank));
        if (doorRef) {
            EXPECT_EQ(doorRef->Layer, Layers::NameToLayer("VehicleIgnore")) << "a loose door meets no car";
        }
        ExpectOfCar(self.Owner().Find("Doors/Right") != nullptr, car, 0, "the far door stays on",
                    "the right door came off when the left was hit");
        World().Destroy(flanker->Owner());
        Stop(self);

        // From behind at 20 m/s: 0.08 × 20² for the rammer's speed and (0.1 × 20)² for the crash.
        const float health = self.VehicleDamage()->Health();
        const std::vector<Vector3> dented = Shell(self);
        DerbyCar& rammer = Ram(path, self.Owner().Position() - self.Owner().Forward() * 2.3f, self.Owner().Forward());
        std::vector<DamageInformation>& rammerLog = Log(rammer);
        const std::size_t hits = log.size();
        ASSERT_TRUE(Hit(log));
        const DamageInformation rear = log[hits];
        SCOPED_TRACE(Describe(rear));
        EXPECT_EQ(rear.Inflicter.Get(), &rammer);
        EXPECT_NEAR(Math::Magnitude(rear.Collision.RelativeVelocity), RamSpeed, 0.5f) << "the speed it was hit at";
        const float lost = health - self.VehicleDamage()->Health();
        ExpectOfCar(std::fabs(lost - 36.0f) < 3.0f, car, 0, "a ram costs 36", Format("{0:0.00} lost", lost));
        ExpectOfCar(ZoneOf(rear) == "Rear", car, 0, "rear hit zone", Describe(rear));
        ASSERT_FALSE(rammerLog.empty());
        ExpectOfCar(ZoneOf(rammerLog.front()) == "Front", car, 0, "front hit zone",
                    "the rammer's own hit: " + Describe(rammerLog.front()));
        const Vector3 dent = Dent(self, dented);
        ExpectOfCar(Math::Magnitude(dent) > 0.05f && Math::Dot(Math::Normalized(dent), self.Owner().Forward()) > 0.7f,
                    car, 0, "the tail dents inward",
                    Format("{0:0.000} m, {1:0.00} along the car", Math::Magnitude(dent),
                           Math::Dot(dent, self.Owner().Forward())));
        std::printf("[ CRASH    ] %s rammed from behind: %s; %.2f lost; dent %.3f m; side hit: %s\n", car.c_str(),
                    Describe(rear).c_str(), lost, Math::Magnitude(dent), Describe(flank).c_str());
        World().Destroy(rammer.Owner());
        World().Destroy(self.Owner());
        Frames(1);
    }
}

TEST_F(CarCrashTest, ASideHitTakesAWheelAndTheWreckSmokesAndShedsItsParts) {
    for (const std::string& path : GarageCars()) {
        const std::string car = NameOf(path);
        SCOPED_TRACE(car);
        DerbyCar& self = Spawn(path, Stock);
        std::vector<DamageInformation>& log = Log(self);
        const Cars::DerbyCarDamage& damage = *self.VehicleDamage();
        std::vector<Ref<SceneObject>> parts(damage.Doors.begin(), damage.Doors.end());
        std::vector<Vector3> hung;  // where each door hangs, in the car's space
        for (const Ref<SceneObject>& door : damage.Doors)
            hung.push_back(self.Owner().InverseTransformPoint(door->Position()));
        parts.insert(parts.end(), damage.Exhausts.begin(), damage.Exhausts.end());
        for (const Ref<SceneObject>& part : {damage.BumperFront, damage.BumperRear, damage.Hood, damage.Boot,
                                             self.VehicleVisuals()->RoofNumberPlateRoot})
            if (part) parts.push_back(part);
        Simulate(1.0f);

        // Into the left rear wheel from the side.
        auto& rear = self.WheelData()[2];
        const Vector3 side = self.Owner().Right();
        DerbyCar* rammer = &Ram(path, rear.Collider->Owner().Position() - side * 0.9f, side);
        ASSERT_TRUE(Hit(log));
        ExpectOfCar(rear.IsBroken && !rear.ModelAnchor->ActiveInHierarchy(), car, 0, "a side hit takes a wheel",
                    Describe(log.back()));
        for (int i : {0, 1, 3}) EXPECT_FALSE(self.WheelData()[i].IsBroken) << "wheel " << i;

        // Rams from behind and ahead until it is a wreck.
        for (int ram = 0; ram < 4 && !damage.IsBroken(); ++ram) {
            World().Destroy(rammer->Owner());
            Stop(self);
            const Vector3 forward = self.Owner().Forward() * (ram % 2 == 0 ? 1.0f : -1.0f);
            rammer = &Ram(path, self.Owner().Position() - forward * 2.3f, forward);
            Hit(log);
        }
        ASSERT_TRUE(damage.IsBroken()) << Format("health {0:0.0} after the rams", damage.Health());
        const Ref<ParticleSystem> smoke(self.VehicleVisuals()->SmokeEffectInstance());
        ExpectOfCar(smoke && smoke->IsPlaying(), car, 0, "a wreck smokes", "no engine smoke");
        for (const Ref<SceneObject>& part : parts) {
            if (!part) continue;
            EXPECT_EQ(part->Parent(), nullptr) << part->Name << " is shed";
            EXPECT_EQ(part->Layer, Layers::NameToLayer("VehicleIgnore")) << part->Name;
        }
        for (const auto& wheel : self.WheelData()) EXPECT_TRUE(wheel.IsBroken) << "wheel " << wheel.Index;
        Simulate(1.5f);
        for (std::size_t i = 0; i < hung.size(); ++i) {
            const Ref<SceneObject>& door = damage.Doors[i];
            if (!door) continue;
            EXPECT_GT(Math::Distance(door->Position(), self.Owner().TransformPoint(hung[i])), 0.2f)
                << door->Name << " falls away, not left hanging where it was";
        }
        Simulate(4.0f);
        for (const Ref<SceneObject>& part : parts) EXPECT_FALSE(part) << "a shed part is cleared away";
        EXPECT_TRUE(smoke && smoke->IsPlaying()) << "and the wreck still smokes";
        World().Destroy(rammer->Owner());
        World().Destroy(self.Owner());
        Frames(1);
    }
}

}  // namespace
}  // namespace Velmora::Testing
