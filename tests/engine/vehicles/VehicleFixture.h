/*
 * Builds a drivable test car in a simulated world, so that vehicle tests can set it up in one call
 * and then step time. The fixture's constructor readies layers, component types and physics; the
 * car builder then assembles an inactive object tree, fills in the references between its
 * components and activates it last. From then on each physics step refreshes the car's speeds and
 * turns its inputs into wheel torques and steering angles. Wheel order ties the pieces together:
 * mounts, anchors, colliders and wheel data share one index, front pair first.
 */
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/vehicles/Vehicles.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "support/WorldFixture.h"

namespace Velmora::Testing {

/// The simplest car that drives: motor torque on the rear wheels, brakes on all four, the front pair steered.
class DrivenCar : public TessaroEngine::Vehicles::Car {
public:
    static constexpr float MotorTorque = 1150.0f;  ///< N·m on each rear wheel at full input
    static constexpr float BrakeTorque = 5000.0f;  ///< N·m on each wheel at full input
    static constexpr float SteeringAngle = 35.0f;  ///< degrees at full lock

    /// In anchor order.
    std::vector<Platform::Ref<Platform::WheelCollider>> WheelColliders;

    // The loop works on the wheel entries as the base call leaves them, so that call comes first.
    // It stops at the shorter of the two lists, and any wheel past the end of WheelColliders keeps
    // its base setup.
    void SetupWheels() override {
        Car::SetupWheels();
        auto& wheels = WheelData();
        for (std::size_t i = 0; i < wheels.size() && i < WheelColliders.size(); ++i) {
            wheels[i].Collider = WheelColliders[i];
            // Indices 0 and 1 are the front pair and 2 and 3 the rear, which holds only while the
            // builder's mounts stay in that order.
            wheels[i].IsDriveWheel = i >= 2;
            wheels[i].SteeringAngleScale = i < 2 ? 1.0f : 0.0f;
            if (WheelColliders[i]) wheels[i].ColliderStartingScale = WheelColliders[i]->Owner().LocalScale();
        }
    }

protected:
    void OnPhysicsStep() override {
        // Speeds are refreshed before the base step, so that step works with this step's values.
        UpdateSpeedCalculations();
        Car::OnPhysicsStep();
    }
    void UpdateMovement() override {
        for (auto& wheel : WheelData()) {
            Platform::WheelCollider* collider = wheel.Collider.Get();
            if (!collider) continue;
            // Written on every update, zero included, so torque never lingers once input is
            // released. Half motor input gives 575 N·m on each rear wheel and 0 in front.
            collider->MotorTorque = wheel.IsDriveWheel ? MotorInput() * MotorTorque : 0.0f;
            collider->BrakeTorque = BrakeInput() * BrakeTorque;
            // The scale is 1 in front and 0 behind: half steer input turns the front wheels 17.5
            // degrees and leaves the rear ones straight.
            collider->SteerAngle = SteerInput() * SteeringAngle * wheel.SteeringAngleScale;
        }
    }
    float GetMaxSteeringAngle() const override { return SteeringAngle; }
};

/// The pieces of a built car.
struct CarRig {
    // These pointers own nothing; the objects were created by the world.
    Platform::SceneObject* Root = nullptr;
    Platform::Rigidbody* Body = nullptr;
    // Still null while the builder's extra callback runs, as the car component is added after it.
    DrivenCar* Car = nullptr;
    TessaroEngine::Vehicles::VehicleDamage* Damage = nullptr;
    TessaroEngine::Vehicles::VehicleVisuals* Visuals = nullptr;
    Platform::BoxCollider* Hull = nullptr;
    std::array<Platform::WheelCollider*, 4> Wheels{};
};

/// A world with physics and the standard layers, and a car builder after the shipped car template's layout:
/// COM, Hull (box and splitter), Wheels/FL.. anchors and WheelColliders/FL.., 1500 kg on the reference wheels.
class VehicleFixture : public WorldFixture {
protected:
    VehicleFixture() {
        // Must precede any layer lookup by name, which the ground and car builders both do.
        Platform::Layers::DefineStandard();
        Platform::RegisterPhysicsTypes();
        TessaroEngine::RegisterEngineTypes();
        physics = std::make_unique<Platform::PhysicsWorld>(world);
        // The list gets a bare pointer; ownership stays with the physics member.
        subsystems.push_back(physics.get());
        world.Time.MaximumDeltaTime = 1.0f;
    }

    static int Layer(const char* name) { return Platform::Layers::NameToLayer(name); }

    // Rounds to the nearest whole step, since truncation would drop a frame whenever float
    // division lands just short, such as 14.9999 for 15.
    void Simulate(float seconds) { Frames(static_cast<int>(std::lround(seconds / Platform::Clock::StepTime))); }

    Platform::SceneObject& Ground() {
        Platform::SceneObject& o = world.CreateObject("Ground");
        o.Layer = Layer("Floor");
        o.AddComponent<Platform::PlaneCollider>();
        return o;
    }

    /// A static box on the Default layer.
    Platform::BoxCollider& Wall(const Platform::Vector3& center, const Platform::Vector3& size) {
        Platform::SceneObject& o = world.CreateObject("Wall");
        // The position is the box's centre, so a wall at z 10 with depth 2 has its near face at z
        // 9.
        o.SetPosition(center);
        auto& box = o.AddComponent<Platform::BoxCollider>();
        box.Size = size;
        return box;
    }

    /// Builds the car inactive, lets the test add to it, then wakes it, so the car binds a finished object.
    template <class Extra>
    CarRig BuildCar(const char* name, const Platform::Vector3& position, float heading, Extra&& extra) {
        using namespace TessaroEngine::Vehicles;
        CarRig rig;
        Platform::SceneObject& root = world.CreateObject(name);
        // Stays inactive until every reference below is set.
        root.SetActive(false);
        root.Layer = Layer("Vehicles");
        root.SetPose(position, Platform::Math::Euler(0.0f, heading, 0.0f));
        rig.Root = &root;

        Platform::SceneObject& com = world.CreateObject("COM", &root);
        com.SetLocalPosition({0.0f, 0.5f, 0.0f});

        Platform::SceneObject& hull = world.CreateObject("Hull", &root);
        hull.Layer = root.Layer;
        rig.Hull = &hull.AddComponent<Platform::BoxCollider>();
        rig.Hull->Center = {0.0f, 0.65f, 0.0f};
        // With its centre at y 0.65 the box spans y 0.3 to 1.0, x ±0.85 and z ±2.0, so a part
        // meant to be hit first must reach beyond these faces.
        rig.Hull->Size = {1.7f, 0.7f, 4.0f};
        auto& splitter = hull.AddComponent<BoxColliderSplitter>();

        Platform::SceneObject& anchors = world.CreateObject("Wheels", &root);
        Platform::SceneObject& colliders = world.CreateObject("WheelColliders", &root);
        // Order matters: front left, front right, rear left, rear right, with +z forward. The
        // names below and the car's drive and steering choice follow the same indices.
        const Platform::Vector3 mounts[] = {
            {-0.8f, 0.5f, 1.35f}, {0.8f, 0.5f, 1.35f}, {-0.8f, 0.5f, -1.35f}, {0.8f, 0.5f, -1.35f}};
        const char* names[] = {"FL", "FR", "RL", "RR"};
        std::vector<Platform::Ref<Platform::SceneObject>> anchorRefs;
        std::vector<Platform::Ref<Platform::WheelCollider>> wheelRefs;
        for (std::size_t i = 0; i < 4; ++i) {
            Platform::SceneObject& anchor = world.CreateObject(names[i], &anchors);
            anchor.Layer = Layer("VehicleIgnore");
            // Anchors sit 0.15 below their collider mounts, at y 0.35 against 0.5.
            anchor.SetLocalPosition(mounts[i] - Platform::Vector3(0.0f, 0.15f, 0.0f));
            anchorRefs.emplace_back(&anchor);
            Platform::SceneObject& mount = world.CreateObject(names[i], &colliders);
            mount.Layer = root.Layer;
            mount.SetLocalPosition(mounts[i]);
            rig.Wheels[i] = &mount.AddComponent<Platform::WheelCollider>();
            wheelRefs.emplace_back(rig.Wheels[i]);
        }

        rig.Body = &root.AddComponent<Platform::Rigidbody>();
        rig.Body->Mass = 1500.0f;
        rig.Body->SleepThreshold = 0.0f;
        rig.Damage = &root.AddComponent<VehicleDamage>();
        rig.Damage->Colliders.emplace_back(&splitter);
        rig.Visuals = &root.AddComponent<VehicleVisuals>();
        // Runs with the hull, wheels, body, damage and visuals in place, but before the car
        // component exists and while the root is inactive.
        extra(rig);
        rig.Car = &root.AddComponent<DrivenCar>();
        rig.Car->COM = &com;
        rig.Car->WheelAnchors = anchorRefs;
        // Has to be filled before SetupWheels runs, or its loop finds no colliders to assign.
        rig.Car->WheelColliders = wheelRefs;
        root.SetActive(true);
        return rig;
    }
    CarRig BuildCar(const char* name, const Platform::Vector3& position, float heading = 0.0f) {
        return BuildCar(name, position, heading, [](CarRig&) {});
    }

    /// A part object under the car: a box of its own.
    static Platform::SceneObject& PartBox(Platform::World& world, Platform::SceneObject& car, const char* name,
                                          const Platform::Vector3& center, const Platform::Vector3& size) {
        // As a child of the car, the part takes its centre in the car's own space, so it lands
        // correctly wherever the car stands.
        Platform::SceneObject& part = world.CreateObject(name, &car);
        part.Layer = car.Layer;
        part.SetLocalPosition(center);
        part.AddComponent<Platform::BoxCollider>().Size = size;
        return part;
    }

    /// Lets a car settle on its wheels.
    void Settle() { Simulate(1.5f); }

    std::unique_ptr<Platform::PhysicsWorld> physics;
};

}  // namespace Velmora::Testing
