#include "DriveCrashes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/vehicles/damage/VehicleDamage.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

using TessaroEngine::Vehicles::DamageInformation;

/// Far from the driving stories, on the same endless ground.
const Platform::Vector3 kCrashSite{4000.0f, 0.0f, 400.0f};
const float kRamSpeed = 20.0f;    ///< m/s
const float kKnockSpeed = 14.0f;  ///< m/s: a knock that should unlatch a door and leave it on its hinge
const float kRunUp = 8.0f;        ///< m from a rammer's centre to the point it aims at
const float kRamLoss = 36.0f;     ///< 0.08 × 20² for the rammer's speed and (0.1 × 20)² for the crash
const float kWallLoss = 4.0f;     ///< (0.1 × 20)²

/// A crash: the car that takes it, every damage record it raises, and the shape of its shell before.
struct Crash {
    Session& session;
    Platform::World& world;
    const Platform::SceneObject& original;
    int level;
    Platform::SceneObject* target = nullptr;
    Cars::DerbyCar* car = nullptr;
    std::shared_ptr<std::vector<DamageInformation>> log = std::make_shared<std::vector<DamageInformation>>();
    std::vector<Platform::Vector3> shell;
    float health = 0.0f;

    Platform::SceneObject& Spawn(const Platform::Vector3& at, const Platform::Quaternion& rotation) {
        Platform::SceneObject& object = world.Instantiate(original, at + Platform::Vector3(0, 0.05f, 0), rotation);
        if (auto* configurator = object.GetComponent<Cars::CarConfigurator>()) {
            Cars::UpgradeLevels levels;
            levels.Armor = levels.Brakes = levels.Engine = levels.Handling = level;
            configurator->SetUpgradeLevels(levels);
        }
        return object;
    }

    /// A fresh standing car at the spot, settled on its springs.
    bool Stand(const Platform::Vector3& at) {
        target = &Spawn(at, Platform::Math::Identity());
        car = target->GetComponent<Cars::DerbyCar>();
        session.Frames(120);
        if (!car || !car->VehicleDamage()) return false;
        auto entries = log;
        car->VehicleDamage()->OnDamaged.Subscribe(
            target, [entries](const DamageInformation& info) { entries->push_back(info); });
        health = car->VehicleDamage()->Health();
        shell = Shell();
        return true;
    }

    std::vector<Platform::Vector3> Shell() const {
        const Platform::SceneObject* object = target->Find("Body/Shell");
        const auto* filter = object ? object->GetComponent<Platform::MeshFilter>() : nullptr;
        const Platform::Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
        return mesh ? mesh->Vertices : std::vector<Platform::Vector3>();
    }

    /// The largest move of a shell vertex since the car stood, in the world.
    Platform::Vector3 Dent() const {
        const std::vector<Platform::Vector3> now = Shell();
        Platform::Vector3 most(0.0f);
        for (std::size_t i = 0; i < now.size() && i < shell.size(); ++i) {
            const Platform::Vector3 moved = now[i] - shell[i];
            if (Platform::Math::SqrMagnitude(moved) > Platform::Math::SqrMagnitude(most)) most = moved;
        }
        const Platform::SceneObject* object = target->Find("Body/Shell");
        return object ? object->TransformDirection(most) : most;
    }

    /// The car's twin runs at a point of it along a level direction at a speed, held until the first hit, which
    /// is then left to play out for two seconds.
    void Ram(Platform::Vector3 aim, const Platform::Vector3& direction, float speed) {
        aim.y = target->Position().y;
        Platform::SceneObject& rammer = Spawn(aim - direction * kRunUp, Platform::Math::LookRotation(direction));
        session.Frames(1);
        auto* body = rammer.GetComponent<Platform::Rigidbody>();
        const std::size_t before = log->size();
        for (int i = 0; i < 120 && log->size() == before; ++i) {
            if (body) body->SetVelocity(direction * speed);
            session.Frames(1);
        }
        session.Frames(120);
        world.Destroy(rammer);
        session.Frames(2);
    }

    float Loss() const { return health - (car && car->VehicleDamage() ? car->VehicleDamage()->Health() : 0.0f); }
    /// The zone named by the first hit, "" for none.
    std::string Zone() const {
        if (log->empty()) return "(no hit)";
        const DamageInformation& first = log->front();
        return first.BoxColliderSection ? first.BoxColliderSection->Name : std::string();
    }
    /// The dent's length (m) and whether it points into the car along the direction of the blow.
    nlohmann::json DentAlong(const Platform::Vector3& blow) const {
        const Platform::Vector3 dent = Dent();
        const float length = Platform::Math::Magnitude(dent);
        const bool inward = length > 0.05f && Platform::Math::Dot(dent / length, blow) > 0.7f;
        return {{"dent_m", length}, {"dent_inward", inward}};
    }

    void End() {
        if (target) world.Destroy(*target);
        target = nullptr;
        car = nullptr;
        log->clear();
        session.Frames(2);
    }
};

/// Whether a door hangs where the template put it, shut on both its joints.
bool DoorShut(const Platform::SceneObject& car, const char* path) {
    const Platform::SceneObject* door = car.Find(path);
    if (!door) return false;
    for (const Platform::Joint* joint : door->GetComponents<Platform::Joint>()) {
        if (joint->IsBroken()) return false;
    }
    return true;
}

}  // namespace

nlohmann::json Crashes(Session& session, Platform::World& world, const Platform::SceneObject& original, int level,
                       Report& report, const std::string& name) {
    nlohmann::json result = nlohmann::json::object();
    const std::string what = name + " at level " + std::to_string(level);
    Crash crash{session, world, original, level};
    auto fail = [&](const std::string& why) { report.Fail(what + ": " + why); };

    // Into a wall at 20 m/s: about 4, on the front, the nose dented inward.
    Platform::SceneObject& wall = world.CreateObject("TestWall");
    wall.SetPosition(kCrashSite + Platform::Vector3(0.0f, 1.5f, 12.0f));
    wall.AddComponent<Platform::BoxCollider>().Size = {10.0f, 3.0f, 1.2f};
    if (!crash.Stand(kCrashSite)) {
        report.Fail(what + " is not a derby car with a damage component");
        world.Destroy(wall);
        return result;
    }
    if (auto* body = crash.target->GetComponent<Platform::Rigidbody>()) body->SetVelocity({0.0f, 0.0f, kRamSpeed});
    session.Frames(90);
    nlohmann::json hit = crash.DentAlong(-crash.target->Forward());
    hit["loss"] = crash.Loss();
    hit["zone"] = crash.Zone();
    result["wall"] = hit;
    if (std::fabs(crash.Loss() - kWallLoss) > 1.0f) fail("a wall at 20 m/s costs " + std::to_string(crash.Loss()));
    if (crash.Zone() != "Front") fail("a wall hit names the zone \"" + crash.Zone() + "\"");
    if (!hit["dent_inward"].get<bool>()) fail("the nose does not dent inward");
    crash.End();
    world.Destroy(wall);

    // Knocked in its left door at 14 m/s: the lock gives, the hinge holds, and the door swings out as the car
    // turns away from it and brakes.
    const Platform::Vector3 knockSite = kCrashSite + Platform::Vector3(30.0f, 0.0f, 0.0f);
    crash.Stand(knockSite);
    Platform::SceneObject* door = crash.target->Find("Doors/Left");
    Platform::Ref<Platform::HingeJoint> hinge(door ? door->GetComponent<Platform::HingeJoint>() : nullptr);
    Platform::Ref<Platform::FixedJoint> lock(door ? door->GetComponent<Platform::FixedJoint>() : nullptr);
    const Platform::Vector3 right = crash.target->Right();
    if (door) crash.Ram(door->Position(), right, kKnockSpeed);
    const bool unlatched = !lock || lock->IsBroken();
    float swing = 0.0f;
    for (int i = 0; i < 60 * 6; ++i) {
        const bool braking = i >= 60 * 4;
        crash.car->SetMotorInput(braking || crash.car->SpeedKmh() > 40.0f ? 0.0f : 1.0f);
        crash.car->SetBrakeInput(braking ? 1.0f : 0.0f);
        crash.car->SetSteerInput(i >= 60 ? 0.6f : 0.0f);
        session.Frames(1);
        if (hinge && !hinge->IsBroken()) swing = std::max(swing, std::fabs(hinge->Angle()));
    }
    const bool hanging = hinge && !hinge->IsBroken();
    result["door_knock"] = {{"unlatched", unlatched},
                            {"hinge_holds", hanging},
                            {"swing_deg", swing},
                            {"far_door_shut", DoorShut(*crash.target, "Doors/Right")}};
    if (!unlatched || !hanging || swing < 15.0f)
        fail("a door knocked at 14 m/s does not swing on its hinge (unlatched " + std::to_string(unlatched) +
             ", on its hinge " + std::to_string(hanging) + ", " + std::to_string(swing) + " degrees)");
    crash.End();

    // Rammed square in its left side at 20 m/s: about 36, in the middle, dented inward, the struck door torn off
    // and the far one left shut.
    const Platform::Vector3 sideSite = kCrashSite + Platform::Vector3(60.0f, 0.0f, 0.0f);
    crash.Stand(sideSite);
    if (const Platform::SceneObject* hull = crash.target->Find("Hull")) {
        const auto* box = hull->GetComponent<Platform::BoxCollider>();
        crash.Ram(hull->TransformPoint(box ? box->Center : Platform::Vector3(0.0f)), crash.target->Right(), kRamSpeed);
    }
    hit = crash.DentAlong(crash.target->Right());
    hit["loss"] = crash.Loss();
    hit["zone"] = crash.Zone();
    const bool nearOff = crash.target->Find("Doors/Left") == nullptr;
    const bool farShut = DoorShut(*crash.target, "Doors/Right");
    hit["near_door_off"] = nearOff;
    hit["far_door_shut"] = farShut;
    result["side"] = hit;
    if (std::fabs(crash.Loss() - kRamLoss) > 8.0f) fail("a 20 m/s side ram costs " + std::to_string(crash.Loss()));
    if (crash.Zone() != "Middle") fail("a side ram names the zone \"" + crash.Zone() + "\"");
    if (!nearOff) fail("a 20 m/s side ram leaves the struck door on");
    if (!farShut) fail("a 20 m/s side ram opens or tears off the far door");
    crash.End();

    // Rammed from behind at 20 m/s: about 36, on the rear.
    const Platform::Vector3 rearSite = kCrashSite + Platform::Vector3(90.0f, 0.0f, 0.0f);
    crash.Stand(rearSite);
    crash.Ram(crash.target->Position(), crash.target->Forward(), kRamSpeed);
    hit = crash.DentAlong(crash.target->Forward());
    hit["loss"] = crash.Loss();
    hit["zone"] = crash.Zone();
    result["rear"] = hit;
    if (std::fabs(crash.Loss() - kRamLoss) > 8.0f)
        fail("a 20 m/s ram from behind costs " + std::to_string(crash.Loss()));
    if (crash.Zone() != "Rear") fail("a ram from behind names the zone \"" + crash.Zone() + "\"");
    crash.End();

    // Rammed in its front wheel from the side: a wheel with less health than the ram's speed goes (an upgraded
    // car's wheels take more).
    const Platform::Vector3 wheelSite = kCrashSite + Platform::Vector3(120.0f, 0.0f, 0.0f);
    crash.Stand(wheelSite);
    const auto& wheels = crash.car->WheelData();
    Platform::Vector3 wheel =
        wheels.empty() || !wheels[0].ModelAnchor ? crash.target->Position() : wheels[0].ModelAnchor->Position();
    const Platform::Collider* tyre = wheels.empty() ? nullptr : wheels[0].Collider.Get();
    const auto* part = tyre ? tyre->Owner().GetComponent<TessaroEngine::Vehicles::VehiclePart>() : nullptr;
    const float wheelHealth = part ? part->Health() : 0.0f;
    crash.Ram(wheel, crash.target->Right(), kRamSpeed);
    int broken = 0;
    for (const auto& data : crash.car->WheelData()) broken += data.IsBroken ? 1 : 0;
    result["wheel_hit"] = {{"wheel_health", wheelHealth}, {"wheels_broken", broken}};
    if (broken == 0 && wheelHealth < kRamSpeed)
        fail("keeps a wheel of " + std::to_string(wheelHealth) + " health when rammed in it at 20 m/s");
    crash.End();
    return result;
}

}  // namespace Velmora::Pilot
