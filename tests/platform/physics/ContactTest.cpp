/*
 * Drives boxes and cars into walls, crates and each other, and checks what physics reports to a
 * ContactRecorder on each object concerned. A test builds its scene, attaches recorders, sets a
 * velocity and runs frames, in some cases only until the first contact arrives, then compares the
 * recorded contact with numbers worked out from the layout. Contacts are checked from both sides:
 * body and collider swap roles with their "other" counterparts, and relative velocity and impulse
 * change sign. The trigger test checks the opposite case, where overlaps are told but nothing is
 * pushed.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Platform;

namespace Velmora::Testing {
namespace {

class ContactTest : public PhysicsFixture {
protected:
    /// A wheelless car of a chassis and a front bumper, floating free of gravity.
    Rigidbody& Sled(const Vector3& position, const Vector3& velocity, BoxCollider** bumper = nullptr) {
        SceneObject& root = world.CreateObject("Sled");
        root.SetPosition(position);
        SceneObject& chassis = world.CreateObject("Chassis", &root);
        chassis.AddComponent<BoxCollider>().Size = {1.8f, 1.0f, 4.0f};
        SceneObject& front = world.CreateObject("Bumper", &root);
        // The bumper spans z 2.0 to 2.2, directly ahead of the chassis, which ends at 2.0. It is
        // therefore the box that meets anything straight in front.
        front.SetLocalPosition({0, 0, 2.1f});
        auto& box = front.AddComponent<BoxCollider>();
        box.Size = {1.8f, 0.4f, 0.2f};
        if (bumper) *bumper = &box;
        // The body sits on the root while both boxes sit on children, so a contact names a child's
        // collider together with the root's body.
        auto& body = root.AddComponent<Rigidbody>();
        body.Mass = 1500.0f;
        body.UseGravity = false;
        body.SetVelocity(velocity);
        return body;
    }
};

TEST_F(ContactTest, WallHitIsToldToBothSidesWithTheVelocityBeforeTheHit) {
    // The wall's near face is at z = 10.5 - 0.5 = 10. The bumper's front starts at 2.2, so the
    // sled covers 7.8 m at 20 m/s, about 0.39 s, before it touches.
    BoxCollider& wall = StaticBox({0, 0, 10.5f}, {10, 4, 1});
    auto& wallLog = wall.Owner().AddComponent<ContactRecorder>();
    BoxCollider* bumper = nullptr;
    Rigidbody& sled = Sled({0, 0, 0}, {0, 0, 20}, &bumper);
    auto& carLog = sled.Owner().AddComponent<ContactRecorder>();
    auto& bumperLog = bumper->Owner().AddComponent<ContactRecorder>();
    auto& chassisLog = sled.Owner().FindChild("Chassis")->AddComponent<ContactRecorder>();

    // Stopping on the first frame with a contact lets the checks below see the sled's velocity
    // just after the hit.
    for (int i = 0; i < 40 && carLog.Begins.empty(); ++i) Frame();
    // An ASSERT rather than an EXPECT, because the test must stop here if there is no element 0 to
    // refer to.
    ASSERT_EQ(carLog.Begins.size(), 1u);
    const Contact& hit = carLog.Begins[0];
    EXPECT_EQ(hit.Body.Get(), &sled);
    EXPECT_EQ(hit.OtherBody.Get(), nullptr);
    EXPECT_EQ(hit.OtherCollider.Get(), &wall);
    EXPECT_EQ(hit.Collider.Get(), bumper);
    ASSERT_FALSE(hit.Points.empty());
    for (const ContactPoint& point : hit.Points) {
        EXPECT_EQ(point.ThisCollider.Get(), bumper);
        EXPECT_NEAR(point.Normal.z, -1.0f, 1e-3f) << "from the wall toward the car";
        EXPECT_NEAR(point.Point.z, 10.0f, 0.1f);
    }
    // Other minus own, before the solver: the wall comes at the car at 20 m/s.
    EXPECT_NEAR(hit.RelativeVelocity.z, -20.0f, 0.05f);
    // Bringing 1500 kg from 20 m/s to rest takes 30000 N·s. The tolerance of 1500 N·s is the
    // impulse of a 1 m/s difference in the sled's speed.
    EXPECT_NEAR(Math::Magnitude(hit.Impulse), 1500.0f * 20.0f, 1500.0f);
    EXPECT_LT(hit.Impulse.z, 0.0f);
    EXPECT_LT(Math::Magnitude(sled.Velocity()), 0.5f) << "stopped by the hit";

    EXPECT_EQ(bumperLog.Begins.size(), 1u) << "the touched collider's own object hears it";
    EXPECT_TRUE(chassisLog.Begins.empty());
    ASSERT_EQ(wallLog.Begins.size(), 1u);
    const Contact& seen = wallLog.Begins[0];
    EXPECT_EQ(seen.Body.Get(), nullptr);
    EXPECT_EQ(seen.OtherBody.Get(), &sled);
    EXPECT_EQ(seen.Collider.Get(), &wall);
    EXPECT_EQ(seen.OtherCollider.Get(), bumper);
    EXPECT_NEAR(seen.RelativeVelocity.z, 20.0f, 0.05f);
    EXPECT_GT(seen.Impulse.z, 0.0f);

    // Leaning on the wall is one touch; backing off ends it once on both sides.
    for (int i = 0; i < 25; ++i) {
        // The push is repeated before every frame to keep the sled pressed on the wall. A touch
        // that flickered would show up as extra begins or an early end.
        sled.AddForce({0, 0, 20000.0f});
        Frame();
    }
    EXPECT_EQ(carLog.Begins.size(), 1u);
    EXPECT_TRUE(carLog.Ends.empty());
    // Half a second at 2 m/s carries the sled about 1 m clear of the wall.
    sled.SetVelocity({0, 0, -2.0f});
    Simulate(0.5f);
    ASSERT_EQ(carLog.Ends.size(), 1u);
    EXPECT_EQ(carLog.Ends[0].OtherCollider.Get(), &wall);
    EXPECT_TRUE(carLog.Ends[0].Points.empty());
    EXPECT_EQ(wallLog.Ends.size(), 1u);
    EXPECT_EQ(carLog.Begins.size(), 1u);
}

TEST_F(ContactTest, SideHitOnATyreReportsTheWheel) {
    Ground();
    TestCar car = TestCar::Build(world, {0, 0, 0});
    auto& carLog = car.Root->AddComponent<ContactRecorder>();
    auto& wheelLog = car.Wheels[1]->Owner().AddComponent<ContactRecorder>();
    Simulate(1.0f);
    EXPECT_TRUE(carLog.Begins.empty()) << "the ground meets only the suspension";

    // Below the hull, level with the front right tyre.
    Rigidbody& block = DynamicBox({3.0f, 0.15f, 1.35f}, {0.2f, 0.2f, 0.2f}, 50.0f);
    block.UseGravity = false;
    block.SetVelocity({-10.0f, 0, 0});
    for (int i = 0; i < 30 && carLog.Begins.empty(); ++i) Frame();
    ASSERT_EQ(carLog.Begins.size(), 1u);
    const Contact& hit = carLog.Begins[0];
    EXPECT_EQ(hit.Collider.Get(), car.Wheels[1]);
    EXPECT_EQ(hit.OtherBody.Get(), &block);
    for (const ContactPoint& point : hit.Points) EXPECT_EQ(point.ThisCollider.Get(), car.Wheels[1]);
    EXPECT_NEAR(hit.RelativeVelocity.x, -10.0f, 0.1f);
    EXPECT_EQ(wheelLog.Begins.size(), 1u);
}

TEST_F(ContactTest, ABodyKnockedAwayFindsTheTouchOnItself) {
    // A 1500 kg sled at 20 m/s into a 300 kg crate, both free of gravity: the crate is gone from where it was hit
    // by the end of the step, yet the first point it is told lies where the bumper went into it, and the sled's
    // where the crate's back went into its bumper.
    BoxCollider* bumper = nullptr;
    Rigidbody& sled = Sled({0, 0, 0}, {0, 0, 20}, &bumper);
    // The crate's back face is at z = 3.8, so 1.6 m separate it from the bumper's front at 2.2.
    Rigidbody& crate = DynamicBox({0, 0, 4.0f}, {1.0f, 0.4f, 0.4f}, 300.0f);
    crate.UseGravity = false;
    auto& crateLog = crate.Owner().AddComponent<ContactRecorder>();
    auto& sledLog = sled.Owner().AddComponent<ContactRecorder>();
    for (int i = 0; i < 20 && crateLog.Begins.empty(); ++i) Frame();
    ASSERT_EQ(crateLog.Begins.size(), 1u);
    ASSERT_EQ(sledLog.Begins.size(), 1u);
    // If the two moved on together, momentum would give 1500 * 20 / 1800 = 16.7 m/s, so 15 leaves
    // a little room below that.
    EXPECT_GT(crate.Velocity().z, 15.0f) << "knocked away";
    ASSERT_FALSE(crateLog.Begins[0].Points.empty());
    // The point is taken into the crate's own space, where the back face is at z = -0.2 and the
    // middle at 0. This uses the crate's pose after the step, so a point left behind at the old
    // place would fall outside the range.
    const float inCrate = crate.Owner().InverseTransformPoint(crateLog.Begins[0].Points.front().Point).z;
    EXPECT_TRUE(inCrate > -0.2f && inCrate < 0.0f) << inCrate << " m from the crate's middle: in its back half";
    ASSERT_FALSE(sledLog.Begins[0].Points.empty());
    const float inBumper = bumper->Owner().InverseTransformPoint(sledLog.Begins[0].Points.front().Point).z;
    EXPECT_TRUE(inBumper > -0.1f && inBumper < 0.1f) << inBumper << " m from the bumper's middle: within it";
}

struct Crash {
    const char* Name;
    Vector3 StartB;
    float YawB;  // degrees
    // The least number of substeps that the busiest frame of this crash must reach.
    int SubSteps;
};

TEST_F(ContactTest, CarsMeetingAt200KmHEachDoNotPassThrough) {
    const float speed = 200.0f / 3.6f;
    // Each car does 55.6 m/s, so head-on they close at 111 m/s. In the side case B's front has
    // 27.8 - 0.89 = 26.9 m to go to the door's plane, about 0.48 s, by which time A's centre has
    // moved from z = -25 to about 1.9, level with B at z = 2.
    const Crash crashes[] = {
        {"head-on", {0, 0, 25.0f}, 180.0f, 8},
        {"side", {30.0f, 0, 2.0f}, -90.0f, 5},  // its bumper reaches the other's door as that arrives
    };
    for (const Crash& crash : crashes) {
        SCOPED_TRACE(crash.Name);
        SceneObject& ground = Ground();
        TestCar a = TestCar::Build(world, {0, 0, -25.0f});
        TestCar b = TestCar::Build(world, crash.StartB, Math::Euler(0, crash.YawB, 0));
        auto& log = a.Root->AddComponent<ContactRecorder>();
        Frame();
        a.Body->SetVelocity(a.Root->Forward() * speed);
        b.Body->SetVelocity(b.Root->Forward() * speed);
        // Kept from before the crash, since the impact may turn B and its forward direction would
        // then no longer tell which side it came from.
        Vector3 heading = b.Root->Forward();
        int most = 0;
        for (int i = 0; i < 50; ++i) {
            Frame();
            most = std::max(most, physics->LastSubSteps());
        }
        EXPECT_GE(most, crash.SubSteps);
        ASSERT_FALSE(log.Begins.empty());
        // Separation is negative where shapes overlap, so the smallest value is the deepest
        // overlap. Starting at 0 means that contacts with a gap do not count.
        float deepest = 0.0f;
        for (const Contact& contact : log.Begins) {
            for (const ContactPoint& point : contact.Points) deepest = std::min(deepest, point.Separation);
        }
        EXPECT_GT(deepest, -0.5f) << "m of overlap";
        // Along B's first heading, B must still lie behind A. Head-on the heading is -z, so B
        // staying at the greater z gives a negative product.
        EXPECT_LT(Math::Dot(b.Body->Position() - a.Body->Position(), heading), 0.0f) << "passed through";
        world.Destroy(*a.Root);
        world.Destroy(*b.Root);
        world.Destroy(ground);
        // The next case builds its cars around the same place, so the old ones are destroyed and a
        // frame is run first.
        Frame();
    }
}

TEST_F(ContactTest, TriggersTellEnterAndExitAndPushNothing) {
    Ground().SetPosition({0, -20.0f, 0});
    BoxCollider& gate = StaticBox({0, 0, 0}, {4, 1, 4});
    gate.IsTrigger = true;
    auto& gateLog = gate.Owner().AddComponent<ContactRecorder>();
    Rigidbody& ball = DynamicBox({0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1.0f);
    auto& ballLog = ball.Owner().AddComponent<ContactRecorder>();
    BoxCollider* ballBox = ball.Owner().GetComponent<BoxCollider>();

    // Two seconds of fall is about 19.6 m, from y = 5 to about -14.6. That is well past the gate
    // but short of the ground at -20, so a contact begin could only come from the gate.
    Simulate(2.0f);
    ASSERT_EQ(gateLog.Entered.size(), 1u);
    EXPECT_EQ(gateLog.Entered[0].Get(), ballBox);
    ASSERT_EQ(gateLog.Exited.size(), 1u);
    ASSERT_EQ(ballLog.Entered.size(), 1u);
    EXPECT_EQ(ballLog.Entered[0].Get(), &gate);
    EXPECT_EQ(ballLog.Exited.size(), 1u);
    EXPECT_TRUE(ballLog.Begins.empty());
    EXPECT_LT(ball.Position().y, -10.0f) << "fell straight through";

    // A trigger riding on a body senses a wall before the body reaches it.
    BoxCollider& wall = StaticBox({20.0f, -15.0f, 10.0f}, {4, 2, 1});
    Rigidbody& sled = DynamicBox({20.0f, -15.0f, 0}, {1, 1, 1}, 10.0f);
    sled.UseGravity = false;
    SceneObject& sensor = world.CreateObject("Sensor", &sled.Owner());
    auto& sphere = sensor.AddComponent<SphereCollider>();
    sphere.Radius = 3.0f;
    sphere.IsTrigger = true;
    auto& sensorLog = sensor.AddComponent<ContactRecorder>();
    auto& sledLog = sled.Owner().AddComponent<ContactRecorder>();
    // After 2 s the sled is at z = 8 with its front at 8.5, short of the wall's face at 9.5. The 3
    // m sphere reaches that face once the sled is at 6.5, after about 1.6 s.
    sled.SetVelocity({0, 0, 4.0f});
    Simulate(2.0f);
    ASSERT_EQ(sensorLog.Entered.size(), 1u);
    EXPECT_EQ(sensorLog.Entered[0].Get(), &wall);
    // The trigger is on a child, yet the object that holds the body is told as well.
    EXPECT_EQ(sledLog.Entered.size(), 1u);
    EXPECT_TRUE(sledLog.Begins.empty());
    EXPECT_EQ(sphere.AttachedRigidbody(), &sled);
}

}  // namespace
}  // namespace Velmora::Testing
