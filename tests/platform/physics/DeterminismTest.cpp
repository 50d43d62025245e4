/*
 * Runs one busy driving scene twice in the same process and requires every recorded number to
 * match bit for bit. DriveThroughCrates builds its own world and physics, drives a fixed script of
 * torque, brake and steering over uneven frames, and returns the end state as raw bits. The test
 * rearranges the heap between the runs, so a result that depended on object addresses could show
 * up as a difference.
 */
#include <gtest/gtest.h>

#include <bit>

#include "PhysicsFixture.h"

using namespace Platform;

namespace Velmora::Testing {
namespace {

/// A car weaving through a row of crates into a hinged gate; every number it ends with.
std::vector<std::uint32_t> DriveThroughCrates(std::size_t& touches) {
    World world;
    // Declared after the world it refers to, so it is destroyed before that world.
    PhysicsWorld physics(world);
    std::vector<Subsystem*> subsystems{&physics};

    SceneObject& ground = world.CreateObject("Ground");
    ground.AddComponent<PlaneCollider>();
    TestCar car = TestCar::Build(world, {0, 0.1f, 0});
    auto& log = car.Root->AddComponent<ContactRecorder>();
    std::vector<Rigidbody*> bodies{car.Body};
    // Crates alternate between x = -0.6 and 0.6, from z = 12 to 32 in steps of 4, each turned 17
    // degrees further than the last.
    for (int i = 0; i < 6; ++i) {
        SceneObject& crate = world.CreateObject("Crate");
        crate.SetPose({(i % 2 ? 0.6f : -0.6f), 0.4f, 12.0f + 4.0f * static_cast<float>(i)},
                      Math::Euler(0, 17.0f * i, 0));
        crate.AddComponent<BoxCollider>().Size = Vector3(0.8f);
        auto& body = crate.AddComponent<Rigidbody>();
        body.Mass = 40.0f;
        bodies.push_back(&body);
    }
    SceneObject& gate = world.CreateObject("Gate");
    gate.SetPosition({1.5f, 1.0f, 40.0f});
    gate.AddComponent<BoxCollider>().Size = {3.0f, 2.0f, 0.1f};
    auto& gateBody = gate.AddComponent<Rigidbody>();
    gateBody.Mass = 60.0f;
    auto& hinge = gate.AddComponent<HingeJoint>();
    // The gate spans x 0 to 3, so this anchor puts the hinge on its edge at x = 3.
    hinge.Anchor = {1.5f, 0, 0};
    hinge.Axis = {0, 1, 0};
    bodies.push_back(&gateBody);

    for (int frame = 0; frame < 200; ++frame) {
        car.Drive(frame < 150 ? 1150.0f : 0.0f);
        car.Brake(frame < 150 ? 0.0f : 6000.0f);
        car.Steer(12.0f * std::sin(static_cast<float>(frame) * 0.07f));
        // Uneven frames, as a real window gives.
        RunFrame(world, subsystems, frame % 3 == 0 ? 0.013 : 0.021);
    }

    std::vector<std::uint32_t> bits;
    // Bits are stricter than comparing floats: 0.0 and -0.0 differ, while a NaN equals an
    // identical NaN.
    auto add = [&](float v) { bits.push_back(std::bit_cast<std::uint32_t>(v)); };
    // Each of the eight bodies adds 11 values. The bodies are walked in the order they were made,
    // so an index in a failure leads back to one body and value.
    for (Rigidbody* body : bodies) {
        for (float v : {body->Position().x, body->Position().y, body->Position().z, body->Rotation().x,
                        body->Rotation().y, body->Rotation().z, body->Rotation().w, body->Velocity().x,
                        body->Velocity().y, body->Velocity().z, body->AngularVelocity().y})
            add(v);
    }
    for (WheelCollider* wheel : car.Wheels) add(wheel->Rpm());
    touches = log.Begins.size();
    add(static_cast<float>(touches));
    for (const Contact& contact : log.Begins) add(contact.Impulse.z + contact.RelativeVelocity.x);
    return bits;
}

TEST(DeterminismTest, TwoRunsGiveTheSameBits) {
    // This is a plain TEST without a fixture, so it does the setup itself before any world is
    // built.
    Layers::DefineStandard();
    RegisterSceneTypes();
    RegisterPhysicsTypes();
    std::size_t touches = 0;
    std::vector<std::uint32_t> first = DriveThroughCrates(touches);
    EXPECT_GE(touches, 2u) << "the car met the crates";
    // Disturb the heap so the second run's objects live at other addresses.
    std::vector<std::unique_ptr<char[]>> clutter;
    // The blocks grow from 16 to 3509 bytes and stay allocated until the test ends, thus
    // throughout the second run.
    for (int i = 0; i < 500; ++i) clutter.push_back(std::make_unique<char[]>(static_cast<std::size_t>(16 + i * 7)));
    std::vector<std::uint32_t> second = DriveThroughCrates(touches);
    // A different number of touches changes the length, so this must hold before the values are
    // compared by index.
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
}

}  // namespace
}  // namespace Velmora::Testing
