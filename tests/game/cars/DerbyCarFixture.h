#pragma once

#include <gtest/gtest.h>

#include "game/Game.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsFixture.h"
#include "support/Paths.h"

namespace Velmora::Testing {

/// A world with physics, every game type, and the small content folder of the car tests: a derby car of boxes
/// with every breakable part ("Cars/TestDerby") and its preset curve ("Cars/TestCurve").
class DerbyCarFixture : public PhysicsFixture {
protected:
    DerbyCarFixture() {
        Platform::RegisterPlatformTypes();
        RegisterGameTypes();
    }

    /// A copy of the test car; its origin rests on the ground when it stands at height 0.
    Cars::DerbyCar& SpawnCar(const Platform::Vector3& position,
                             const Platform::Quaternion& rotation = Platform::Math::Identity()) {
        Platform::SceneObject* carTemplate = library.LoadTemplate("Cars/TestDerby");
        if (!carTemplate) throw std::runtime_error("the test car does not load");
        Platform::SceneObject& copy = world.Instantiate(*carTemplate, position, rotation);
        return *copy.GetComponent<Cars::DerbyCar>();
    }

    /// A heavy block on the "Vehicles" layer, sent at a speed along a direction from where it starts.
    Platform::Rigidbody& Rammer(const Platform::Vector3& position, const Platform::Vector3& velocity,
                                const Platform::Vector3& size = {1.0f, 0.7f, 1.0f}) {
        Platform::SceneObject& o = world.CreateObject("Rammer");
        o.Layer = Platform::Layers::NameToLayer("Vehicles");
        o.SetPosition(position);
        o.AddComponent<Platform::BoxCollider>().Size = size;
        auto& body = o.AddComponent<Platform::Rigidbody>();
        body.Mass = 1500.0f;
        body.UseGravity = false;
        body.SetVelocity(velocity);
        return body;
    }

    Platform::ContentLibrary library{Testing::TestData("game/cars")};
};

}  // namespace Velmora::Testing
