#pragma once

#include <array>
#include <functional>

#include "engine/Engine.h"
#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/drive/Engine.h"
#include "engine/vehicles/drive/Gearbox.h"
#include "engine/vehicles/presentation/AdvancedCarAudio.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "platform/app/Application.h"
#include "platform/physics/PhysicsFixture.h"

namespace Velmora::Testing {

/// An advanced car of boxes on the reference wheels (1500 kg, track 1.6 m, wheelbase 2.7 m, centre of mass 0.5 m
/// up), with the parts a test asks for. Its origin rests on the ground.
struct AdvancedTestCar {
    Platform::SceneObject* Root = nullptr;
    TessaroEngine::Vehicles::AdvancedCar* Car = nullptr;
    Platform::Rigidbody* Body = nullptr;
    std::array<Platform::WheelCollider*, 4> Wheels{};  ///< front left, front right, rear left, rear right
    std::array<Platform::SceneObject*, 4> Anchors{};
    Platform::BoxCollider* Hull = nullptr;
    TessaroEngine::Vehicles::AdvancedCarDamage* Damage = nullptr;
    TessaroEngine::Vehicles::AdvancedCarAudio* Audio = nullptr;
    TessaroEngine::Vehicles::AdvancedCarVisuals* Visuals = nullptr;

    struct Parts {
        bool Damage = false;
        bool Audio = false;
        bool Visuals = false;
        /// Runs before the car wakes, with every component in place.
        std::function<void(AdvancedTestCar&)> Configure;
    };

    TessaroEngine::Vehicles::SimulatedEngine& Engine() const {
        return static_cast<TessaroEngine::Vehicles::SimulatedEngine&>(*Car->DriveSystem()->Engine);
    }
    TessaroEngine::Vehicles::SimulatedGearbox& Gearbox() const {
        return static_cast<TessaroEngine::Vehicles::SimulatedGearbox&>(*Car->DriveSystem()->Gearbox);
    }
    /// Degrees about the car's own forward axis.
    float Roll() const { return Platform::Math::DeltaAngle(0.0f, Root->EulerAngles().z); }
    float Yaw() const { return Root->EulerAngles().y; }

    static AdvancedTestCar Build(Platform::World& world, const Platform::Vector3& position, const Parts& parts,
                                 const Platform::Quaternion& rotation = Platform::Math::Identity()) {
        using namespace Platform;
        using namespace TessaroEngine::Vehicles;
        AdvancedTestCar made;
        const int vehicles = Layers::NameToLayer("Vehicles");
        SceneObject& root = world.CreateObject("Car");
        root.SetActive(false);
        root.Layer = vehicles;
        root.SetPose(position, rotation);
        made.Root = &root;

        auto& body = root.AddComponent<Rigidbody>();
        // Measured awake: a sleeping car would stand still for the wrong reason.
        body.SleepThreshold = 0.0f;
        made.Body = &body;
        SceneObject& com = world.CreateObject("COM", &root);
        com.SetLocalPosition({0.0f, 0.5f, 0.0f});

        SceneObject& hull = world.CreateObject("Hull", &root);
        hull.Layer = vehicles;
        hull.SetLocalPosition({0.0f, 0.55f, 0.0f});
        made.Hull = &hull.AddComponent<BoxCollider>();
        made.Hull->Size = {1.7f, 0.5f, 4.0f};
        SceneObject& cabin = world.CreateObject("Cabin", &root);
        cabin.Layer = vehicles;
        cabin.SetLocalPosition({0.0f, 1.15f, -0.2f});
        cabin.AddComponent<BoxCollider>().Size = {1.5f, 0.7f, 2.0f};

        const Vector3 mounts[] = {
            {-0.8f, 0.5f, 1.35f}, {0.8f, 0.5f, 1.35f}, {-0.8f, 0.5f, -1.35f}, {0.8f, 0.5f, -1.35f}};
        const char* names[] = {"FL", "FR", "RL", "RR"};
        SceneObject& anchors = world.CreateObject("Wheels", &root);
        SceneObject& colliders = world.CreateObject("WheelColliders", &root);
        auto& car = root.AddComponent<AdvancedCar>();
        car.COM = &com;
        for (std::size_t i = 0; i < 4; ++i) {
            SceneObject& anchor = world.CreateObject(names[i], &anchors);
            anchor.Layer = Layers::NameToLayer("VehicleIgnore");
            anchor.SetLocalPosition(mounts[i]);
            made.Anchors[i] = &anchor;
            // Placed on its anchor by the car.
            SceneObject& wheel = world.CreateObject(names[i], &colliders);
            wheel.Layer = vehicles;
            made.Wheels[i] = &wheel.AddComponent<WheelCollider>();
            car.WheelAnchors.emplace_back(&anchor);
            car.WheelColliders.emplace_back(made.Wheels[i]);
        }
        made.Car = &car;
        if (parts.Damage) made.Damage = &root.AddComponent<AdvancedCarDamage>();
        if (parts.Visuals) made.Visuals = &root.AddComponent<AdvancedCarVisuals>();
        if (parts.Audio) made.Audio = &root.AddComponent<AdvancedCarAudio>();
        if (parts.Configure) parts.Configure(made);
        root.SetActive(true);
        return made;
    }
};

/// A world with physics and every engine type registered, for advanced cars.
class AdvancedCarFixture : public PhysicsFixture {
protected:
    AdvancedCarFixture() {
        Platform::RegisterPlatformTypes();
        TessaroEngine::RegisterEngineTypes();
    }

    AdvancedTestCar Car(const Platform::Vector3& position, const AdvancedTestCar::Parts& parts = {},
                        const Platform::Quaternion& rotation = Platform::Math::Identity()) {
        return AdvancedTestCar::Build(world, position, parts, rotation);
    }
    /// Sets the car going at a signed forward speed and lets it measure it, as at the start of a step.
    static void SetSpeedKmh(AdvancedTestCar& car, float kmh) {
        car.Body->SetVelocity(car.Root->Forward() * (kmh / 3.6f));
        car.Car->UpdateSpeedCalculations();
    }
};

}  // namespace Velmora::Testing
