#pragma once

#include <array>
#include <cmath>
#include <memory>

#include "platform/physics/Physics.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"
#include "support/WorldFixture.h"

namespace Velmora::Testing {

/// A world with the physics subsystem in its frame.
class PhysicsFixture : public WorldFixture {
protected:
    PhysicsFixture() {
        Platform::Layers::DefineStandard();
        Platform::RegisterPhysicsTypes();
        physics = std::make_unique<Platform::PhysicsWorld>(world);
        subsystems.push_back(physics.get());
    }

    /// Whole physics steps covering the simulated time.
    void Simulate(float seconds) { Frames(static_cast<int>(std::lround(seconds / Platform::Clock::StepTime))); }

    /// A static box on the Default layer (walls) or another.
    Platform::BoxCollider& StaticBox(const Platform::Vector3& center, const Platform::Vector3& size, int layer = 0) {
        Platform::SceneObject& o = world.CreateObject("Box");
        o.SetPosition(center);
        o.Layer = layer;
        auto& box = o.AddComponent<Platform::BoxCollider>();
        box.Size = size;
        return box;
    }

    /// A dynamic box of its own object.
    Platform::Rigidbody& DynamicBox(const Platform::Vector3& center, const Platform::Vector3& size, float mass) {
        Platform::SceneObject& o = world.CreateObject("Crate");
        o.SetPosition(center);
        o.AddComponent<Platform::BoxCollider>().Size = size;
        auto& body = o.AddComponent<Platform::Rigidbody>();
        body.Mass = mass;
        return body;
    }

    /// Endless flat ground on the Floor layer, tilted about x by the given degrees.
    Platform::SceneObject& Ground(float tiltDegrees = 0.0f) {
        Platform::SceneObject& o = world.CreateObject("Ground");
        o.Layer = Platform::Layers::NameToLayer("Floor");
        o.SetRotation(Platform::Math::Euler(tiltDegrees, 0, 0));
        o.AddComponent<Platform::PlaneCollider>();
        return o;
    }

    /// A flat square grid of triangles on the Floor layer, from corner (x, z) and as many cells along each side.
    Platform::MeshCollider& GridFloor(float x, float z, float cell, int cells) {
        auto mesh = std::make_unique<Platform::Mesh>();
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i)
                mesh->Vertices.push_back({x + static_cast<float>(i) * cell, 0.0f, z + static_cast<float>(j) * cell});
        }
        mesh->SubMeshes.emplace_back();
        const auto row = static_cast<std::uint32_t>(cells + 1);
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j) {
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
                std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
                // Clockwise seen from above: facing up.
                for (std::uint32_t index : {a, c, b, b, c, d}) mesh->SubMeshes[0].push_back(index);
            }
        }
        mesh->MarkChanged();
        Platform::SceneObject& o = world.CreateObject("Floor");
        o.Layer = Platform::Layers::NameToLayer("Floor");
        auto& collider = o.AddComponent<Platform::MeshCollider>();
        collider.SharedMesh = mesh.get();
        meshes.push_back(std::move(mesh));
        return collider;
    }

    std::unique_ptr<Platform::PhysicsWorld> physics;
    std::vector<std::unique_ptr<Platform::Mesh>> meshes;
};

/// A car of eight boxes on four wheels, built with the reference values: 1500 kg, track 1.6 m, wheelbase 2.7 m,
/// centre of mass 0.5 m above the ground, wheels of 0.35 m and 20 kg with 0.3 m of travel. Its origin is on the
/// ground below the centre of mass when it rests.
struct TestCar {
    Platform::SceneObject* Root = nullptr;
    Platform::Rigidbody* Body = nullptr;
    std::array<Platform::WheelCollider*, 4> Wheels{};  ///< front left, front right, rear left, rear right
    Platform::BoxCollider* FrontBumper = nullptr;
    std::array<Platform::BoxCollider*, 8> Boxes{};

    static TestCar Build(Platform::World& world, const Platform::Vector3& position,
                         const Platform::Quaternion& rotation = Platform::Math::Identity());

    /// N·m on each rear wheel.
    void Drive(float torque) {
        Wheels[2]->MotorTorque = torque;
        Wheels[3]->MotorTorque = torque;
    }
    /// N·m on every wheel.
    void Brake(float torque) {
        for (auto* wheel : Wheels) wheel->BrakeTorque = torque;
    }
    void Steer(float degrees) {
        Wheels[0]->SteerAngle = degrees;
        Wheels[1]->SteerAngle = degrees;
    }
    bool AllGrounded() const {
        for (auto* wheel : Wheels) {
            if (!wheel->IsGrounded()) return false;
        }
        return true;
    }
};

/// Pushes a body down by 150 N per m/s of its speed, as the reference runs did.
class Downforce : public Platform::Component {
public:
    float PerSpeed = 150.0f;  ///< N per m/s

protected:
    void OnPhysicsStep() override {
        auto* body = GetComponent<Platform::Rigidbody>();
        float speed = Platform::Math::Magnitude(body->Velocity());
        body->AddForce(-Owner().Up() * (PerSpeed * speed));
    }
};

/// Keeps what physics tells its object.
class ContactRecorder : public Platform::Component {
public:
    std::vector<Platform::Contact> Begins;
    std::vector<Platform::Contact> Ends;
    std::vector<Platform::Ref<Platform::Collider>> Entered;
    std::vector<Platform::Ref<Platform::Collider>> Exited;
    std::vector<float> Breaks;

protected:
    void OnContactBegin(const Platform::Contact& contact) override { Begins.push_back(contact); }
    void OnContactEnd(const Platform::Contact& contact) override { Ends.push_back(contact); }
    void OnTriggerEnter(Platform::Collider& other) override { Entered.emplace_back(&other); }
    void OnTriggerExit(Platform::Collider& other) override { Exited.emplace_back(&other); }
    void OnJointBreak(float force) override { Breaks.push_back(force); }
};

}  // namespace Velmora::Testing
