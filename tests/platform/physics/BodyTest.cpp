/*
 * Builds small scenes of colliders and rigid bodies, steps them and compares positions, velocities
 * and ray hits with values worked out by hand. The numbers rest on a step of 0.02 seconds, so 50
 * frames make one second. Where gravity is switched off, a body moves only by the velocity, force
 * or push the test gives it. A body's Position() is the simulated pose, while its object's
 * Position() is the one that is drawn, and the two differ for an interpolated body.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Platform;

namespace Velmora::Testing {
namespace {

class BodyTest : public PhysicsFixture {
protected:
    /// The collider a ray straight down at (x, z) meets, with its body.
    RaycastHit Down(float x, float z = 0.0f) {
        // The ray starts at y = 20, so the distance of a hit is 20 minus the height of the
        // surface. On a miss the collider reads as null, which the tests use to show that nothing
        // is there.
        RaycastHit hit;
        physics->Raycast({x, 20, z}, Math::Down, hit);
        return hit;
    }
};

TEST_F(BodyTest, CompoundIsRebuiltWhenAChildLeavesMovesOrScales) {
    SceneObject& cart = world.CreateObject("Cart");
    cart.SetPosition({0, 5, 0});
    // The cart has no collider of its own; its shape is made of the boxes of its two children.
    auto& body = cart.AddComponent<Rigidbody>();
    body.UseGravity = false;
    SceneObject& left = world.CreateObject("Left", &cart);
    left.SetLocalPosition({-1, 0, 0});
    auto& leftBox = left.AddComponent<BoxCollider>();
    SceneObject& right = world.CreateObject("Right", &cart);
    right.SetLocalPosition({1, 0, 0});
    auto& rightBox = right.AddComponent<BoxCollider>();
    Frame();
    EXPECT_EQ(Down(-1).Body.Get(), &body);
    EXPECT_EQ(Down(1).Collider.Get(), &rightBox);
    EXPECT_EQ(rightBox.AttachedRigidbody(), &body);

    right.SetParent(nullptr);
    body.SetVelocity({0, 0, 1});
    Simulate(1.0f);
    EXPECT_EQ(Down(1).Collider.Get(), &rightBox) << "left behind as scenery";
    EXPECT_EQ(Down(1).Body.Get(), nullptr);
    EXPECT_EQ(rightBox.AttachedRigidbody(), nullptr);
    // One second at 1 m/s takes the cart to z = 1. The left box is centred at height 5 with its
    // top at 5.5, and 20 - 5.5 = 14.5.
    EXPECT_NEAR(Down(-1, 1).Distance, 14.5f, 1e-3f) << "the cart went on without it";
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-5f);

    // No frame runs between these changes and the rays, so a query has to see them at once.
    // Doubled, the box reaches up to 6 and the distance is 14; raised by one, it reaches 7 and the
    // distance is 13.
    left.SetLocalScale(Vector3(2.0f));
    EXPECT_NEAR(Down(-1, 1).Distance, 14.0f, 1e-3f) << "a scaled box is a bigger box";
    left.SetLocalPosition({-1, 1, 0});
    EXPECT_NEAR(Down(-1, 1).Distance, 13.0f, 1e-3f);
    left.SetActive(false);
    EXPECT_EQ(Down(-1, 1).Collider.Get(), nullptr);
    left.SetActive(true);
    EXPECT_EQ(Down(-1, 1).Collider.Get(), &leftBox);

    right.SetParent(&cart);
    EXPECT_EQ(rightBox.AttachedRigidbody(), &body) << "joined again";
    // The cart stands at z = 1 by now. A hit at z = 0 shows that the box kept its place in the
    // world when it was joined again.
    EXPECT_EQ(Down(1).Body.Get(), &body);
}

TEST_F(BodyTest, WritingATransformTeleportsKeepingVelocity) {
    SceneObject& truck = world.CreateObject("Truck");
    truck.AddComponent<BoxCollider>();
    auto& body = truck.AddComponent<Rigidbody>();
    body.UseGravity = false;
    body.SetVelocity({1, 0, 0});
    SceneObject& trailer = world.CreateObject("Trailer", &truck);
    trailer.SetLocalPosition({0, 0, -5});
    trailer.AddComponent<BoxCollider>();
    auto& trailerBody = trailer.AddComponent<Rigidbody>();
    trailerBody.UseGravity = false;
    trailerBody.SetVelocity({1, 0, 0});
    Frame();
    // Were the trailer also carried by the truck's own step, it would be at 0.04.
    EXPECT_NEAR(trailer.Position().x, 0.02f, 1e-5f) << "a nested body keeps its own motion";

    // The truck jumps from 0.02 to 100, which shifts the trailer by the same 99.98 to 100; the
    // step then adds 0.02 to each. The jump must not be taken for motion, or the velocities would
    // shoot up.
    truck.SetPosition({100, 0, 0});
    Frame();
    EXPECT_NEAR(body.Position().x, 100.02f, 1e-4f);
    EXPECT_NEAR(trailerBody.Position().x, 100.02f, 1e-4f) << "carried along, then moved on";
    EXPECT_NEAR(trailerBody.Position().z, -5.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-6f);
    EXPECT_NEAR(trailerBody.Velocity().x, 1.0f, 1e-6f);
}

TEST_F(BodyTest, InterpolatedBodiesAreDrawnBetweenSteps) {
    Rigidbody& smooth = DynamicBox({0, 0, 0}, {1, 1, 1}, 1.0f);
    smooth.UseGravity = false;
    smooth.Interpolate = true;
    smooth.SetVelocity({1, 0, 0});
    Rigidbody& plain = DynamicBox({0, 0, 5}, {1, 1, 1}, 1.0f);
    plain.UseGravity = false;
    plain.SetVelocity({1, 0, 0});
    Frame(0.02);
    Frame(0.01);  // half a step: no step at all
    // The last two steps ended at 0 and 0.02. With 0.01 seconds left over, half of a step, the
    // drawn pose is 0.01, while the plain body is shown where its step ended.
    EXPECT_NEAR(smooth.Owner().Position().x, 0.01f, 1e-4f) << "half-way between the last two steps";
    EXPECT_NEAR(smooth.Position().x, 0.02f, 1e-6f) << "the simulated pose";
    EXPECT_NEAR(plain.Owner().Position().x, 0.02f, 1e-6f);
    // Now 0.05 seconds have passed: two steps, to 0.04, and half a step over, drawn at 0.03. If
    // the drawn 0.01 were taken for a teleport, the step would end at 0.03 instead.
    Frame(0.02);
    EXPECT_NEAR(smooth.Position().x, 0.04f, 1e-5f) << "the next step starts from the true pose";
    EXPECT_NEAR(smooth.Owner().Position().x, 0.03f, 1e-4f);
}

TEST_F(BodyTest, CentreOfMassIsThePivotAndLeavesTheObjectInPlace) {
    SceneObject& arm = world.CreateObject("Arm");
    arm.SetPosition({0, 3, 0});
    arm.AddComponent<BoxCollider>().Size = {0.2f, 0.2f, 2.0f};
    auto& body = arm.AddComponent<Rigidbody>();
    body.UseGravity = false;
    body.CenterOfMass = {0, 0, 1};
    // Drag would slow the spin and leave the half turn below unfinished.
    body.AngularDrag = 0.0f;
    Frame();
    EXPECT_EQ(arm.Position(), Vector3(0, 3, 0));
    EXPECT_NEAR(body.WorldCenterOfMass().z, 1.0f, 1e-6f);
    // Pi radians per second make half a turn in one second. The object's origin lies 1 behind the
    // centre at z = 1, so it ends 1 in front of it, at z = 2.
    body.SetAngularVelocity({0, Math::Pi, 0});
    Simulate(1.0f);
    EXPECT_NEAR(Math::Distance(body.WorldCenterOfMass(), {0, 3, 1}), 0.0f, 1e-3f);
    EXPECT_NEAR(arm.Position().z, 2.0f, 1e-2f) << "half a turn about the centre of mass";
}

TEST_F(BodyTest, ForcesByMode) {
    struct Case {
        ForceMode Mode;
        bool EveryStep;
        float Expected;  // m/s after a second, for 10 of the mode on 2 kg
    };
    // On 2 kg, 10 N give 5 m/s² and so 5 m/s after a second, and an impulse of 10 gives 5 m/s at
    // once. The other two modes leave the mass out and reach 10.
    const Case cases[] = {{ForceMode::Force, true, 5.0f},
                          {ForceMode::Acceleration, true, 10.0f},
                          {ForceMode::Impulse, false, 5.0f},
                          {ForceMode::VelocityChange, false, 10.0f}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // Each body starts 5 further along x and is driven along z, so it does not run into the
        // earlier ones.
        Rigidbody& body = DynamicBox({x += 5.0f, 0, 0}, {1, 1, 1}, 2.0f);
        body.UseGravity = false;
        for (int i = 0; i < 50; ++i) {
            // A force or an acceleration acts for one step and has to be given again, while the
            // other two modes change the velocity once.
            if (c.EveryStep || i == 0) {
                body.AddForce({0, 0, 10}, c.Mode);
                body.AddTorque({0, 10, 0}, c.Mode);
            }
            Frame();
        }
        EXPECT_NEAR(body.Velocity().z, c.Expected, 1e-3f) << static_cast<int>(c.Mode);
        EXPECT_GT(body.AngularVelocity().y, 0.0f);
    }
    Rigidbody& spun = DynamicBox({-5, 0, 0}, {1, 1, 1}, 2.0f);
    spun.UseGravity = false;
    // The arm is 0.5 along x and the push is along z, so the turning impulse is -5 about y. The
    // centre still gains the full 10 / 2 = 5 m/s, as if pushed in the middle.
    spun.AddForceAtPosition({0, 0, 10}, {-4.5f, 0, 0}, ForceMode::Impulse);
    Frame();
    EXPECT_NEAR(spun.Velocity().z, 5.0f, 1e-4f);
    EXPECT_LT(spun.AngularVelocity().y, 0.0f) << "pushed forward at its right edge it turns left";
}

TEST_F(BodyTest, KinematicBodiesPushAndSleepersWake) {
    Ground();
    Rigidbody& crate = DynamicBox({2, 0.5f, 0}, {1, 1, 1}, 10.0f);
    crate.SleepThreshold = 0.05f;
    SceneObject& paddle = world.CreateObject("Paddle");
    paddle.SetPosition({0, 0.5f, 0});
    paddle.AddComponent<BoxCollider>();
    auto& pusher = paddle.AddComponent<Rigidbody>();
    pusher.IsKinematic = true;
    // The crate needs time to come to rest and fall asleep, because the paddle has to wake it by
    // touching it.
    Simulate(3.0f);
    EXPECT_TRUE(crate.IsSleeping());
    for (int i = 0; i < 50; ++i) {
        // 0.04 per step is 2 m/s, and 50 steps bring the paddle from 0 to 2, where the crate
        // stood. Two half widths keep the centres about 1 apart, less a little overlap.
        pusher.MovePosition(pusher.Position() + Vector3(0.04f, 0, 0));
        Frame();
    }
    EXPECT_NEAR(paddle.Position().x, 2.0f, 1e-4f);
    EXPECT_GT(crate.Position().x, paddle.Position().x + 0.9f) << "pushed out of the way, not passed through";
}

TEST_F(BodyTest, LayersThatDoNotCollidePassThrough) {
    Ground();
    StaticBox({0, 1, 0}, {4, 0.2f, 4}, Layers::NameToLayer("Vehicles"));
    Rigidbody& ghost = DynamicBox({-1, 3, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    ghost.Owner().Layer = Layers::NameToLayer("VehicleIgnore");
    Rigidbody& solid = DynamicBox({1, 3, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    Simulate(2.0f);
    EXPECT_NEAR(ghost.Position().y, 0.25f, 0.01f) << "through the vehicle, onto the floor";
    // The slab's top is at 1.1, and half of the box's 0.5 height puts its centre at 1.35. On the
    // floor the same half gives 0.25.
    EXPECT_NEAR(solid.Position().y, 1.35f, 0.01f);
    EXPECT_FALSE(physics->LayersCollide(Layers::NameToLayer("Vehicles"), Layers::NameToLayer("VehicleIgnore")));
    EXPECT_TRUE(physics->LayersCollide(Layers::NameToLayer("Floor"), Layers::NameToLayer("VehicleIgnore")));
}

TEST_F(BodyTest, BoxesSlideOverMeshSeamsWithoutBeingKicked) {
    GridFloor(-30.0f, -5.0f, 1.0f, 60);
    for (float yaw : {0.0f, 30.0f, 45.0f}) {
        SCOPED_TRACE(yaw);
        // A car on its roof, as wide and long as one.
        Rigidbody& roof = DynamicBox({0, 0.5f, 0}, {1.8f, 1.0f, 4.4f}, 1500.0f);
        roof.Owner().SetRotation(Math::Euler(0, yaw, 0));
        // Lets the box settle first, so that a bounce from landing is not counted as a kick from a
        // seam.
        Simulate(0.5f);
        roof.SetVelocity(Math::Euler(0, yaw, 0) * Vector3(0, 0, 15));
        float rising = 0.0f;
        for (int i = 0; i < 100; ++i) {
            Frame();
            // Keeps the highest upward speed of the slide, since a kick may last a single step and
            // be gone by the end.
            rising = std::max(rising, roof.Velocity().y);
        }
        EXPECT_LT(rising, 0.3f) << "m/s upward";
        EXPECT_GT(Math::Magnitude(roof.Position()), 10.0f) << "slid on";
        // Clears the floor for the next angle, which starts at the same place.
        world.Destroy(roof.Owner());
        Frame();
    }
}

TEST_F(BodyTest, TemplatesNeverSimulate) {
    // Built on its own and not through the world, which is what makes it a template: its body
    // belongs to no simulation until Instantiate makes a copy.
    SceneObject prefab("Prefab");
    prefab.SetLocalPosition({0, 10, 0});
    prefab.AddComponent<BoxCollider>();
    auto& body = prefab.AddComponent<Rigidbody>();
    body.Mass = 3.0f;
    auto& wheel = prefab.AddComponent<WheelCollider>();
    wheel.SuspensionSpring.Spring = 50000.0f;
    wheel.SidewaysFriction.Stiffness = 2.0f;
    Frame();
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));
    EXPECT_EQ(prefab.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);

    SceneObject& copy = world.Instantiate(prefab);
    Simulate(0.5f);
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->AttachedRigidbody(), copy.GetComponent<Rigidbody>());
    // Free fall covers about 1.2 m in half a second, which takes the copy from 10 to below 9.
    EXPECT_LT(copy.Position().y, 9.0f);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->Mass, 3.0f);
    EXPECT_EQ(copy.GetComponent<WheelCollider>()->SuspensionSpring.Spring, 50000.0f);
    EXPECT_EQ(copy.GetComponent<WheelCollider>()->SidewaysFriction.Stiffness, 2.0f);
    // This value was not set above, so the copy has to carry the default next to the changed
    // stiffness.
    EXPECT_EQ(copy.GetComponent<WheelCollider>()->SidewaysFriction.AsymptoteValue, 0.75f);
    EXPECT_EQ(prefab.LocalPosition().y, 10.0f);
}

}  // namespace
}  // namespace Velmora::Testing
