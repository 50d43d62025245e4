/*
 * Checks that joints hold, report their load, stop at limits and break. HangDoor supplies a door
 * on a world hinge for the breaking tests; the other two build their own objects for each case. A
 * break shows in three places: the recorder on the joint's object gets the force or torque, the
 * joint is removed, and the object falls. Since the joint component goes away, its reference must
 * not be used after the frame that reports the break, and the door tests watch it through a Ref
 * instead.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace Platform;

namespace Velmora::Testing {
namespace {

class JointTest : public PhysicsFixture {
protected:
    /// A 20 kg door hung from the world on a vertical hinge along its front edge, with a recorder of its breaks.
    struct Door {
        SceneObject& Object;
        Rigidbody& Body;
        HingeJoint& Hinge;
        ContactRecorder& Log;
    };
    Door HangDoor(float breakForce) {
        SceneObject& door = world.CreateObject("Door");
        door.SetPosition({0, 2, 0.5f});
        door.AddComponent<BoxCollider>().Size = {0.05f, 1.0f, 1.0f};
        auto& body = door.AddComponent<Rigidbody>();
        body.Mass = 20.0f;
        auto& hinge = door.AddComponent<HingeJoint>();
        // The door's centre is at z = 0.5, so the anchor falls at world (0, 2, 0), the point the
        // swing test measures against. With no connected body set, the hinge holds the door to the
        // world.
        hinge.Anchor = {0, 0, -0.5f};
        hinge.Axis = {0, 1, 0};
        hinge.BreakForce = breakForce;
        return {door, body, hinge, door.AddComponent<ContactRecorder>()};
    }
};

TEST_F(JointTest, HingeSwingsThenBreaksAndIsRemoved) {
    auto [door, body, hinge, log] = HangDoor(2000.0f);

    // Given about the door's centre, of which the hinge leaves about a quarter: 0.5 rad/s, or some
    // 28 degrees in one second.
    body.SetAngularVelocity({0, 2.0f, 0});
    Simulate(1.0f);
    EXPECT_NEAR(Math::Distance(door.TransformPoint({0, 0, -0.5f}), {0, 2, 0}), 0.0f, 0.01f) << "the hinge holds";
    EXPECT_GT(std::fabs(hinge.Angle()), 20.0f) << "and turns";
    EXPECT_NEAR(hinge.CurrentForce().y, 20.0f * 9.81f, 5.0f) << "carrying the door";
    EXPECT_TRUE(log.Breaks.empty());

    Ref<HingeJoint> handle(&hinge);
    // The swing before this matters. On a door hanging straight, a push across it would load the
    // hinge with about a quarter, 1250 N. Turned by some 28 degrees, the door also passes on the
    // part of the push along its length, about 2400 N, which takes the total over 2000.
    body.AddForce({5000.0f, 0, 0});
    Frame();
    ASSERT_EQ(log.Breaks.size(), 1u);
    EXPECT_GT(log.Breaks[0], 2000.0f);
    EXPECT_FALSE(handle) << "removed after its hook";
    float height = door.Position().y;
    Simulate(0.5f);
    EXPECT_LT(door.Position().y, height - 0.5f) << "falls free";
    EXPECT_EQ(log.Breaks.size(), 1u);
}

TEST_F(JointTest, AJointThatBreaksOnlyWhenToldHoldsAnyLoadAndLetsGoAtOnceWhenBroken) {
    // The door weighs 20 * 9.81 = 196 N, so with the default behaviour its weight alone would
    // exceed this limit.
    auto [door, body, hinge, log] = HangDoor(100.0f);  // less than the door's weight
    hinge.BreaksUnderLoad = false;
    body.AddForce({5000.0f, 0, 0});
    Simulate(0.5f);
    EXPECT_TRUE(log.Breaks.empty()) << "no load breaks it";
    EXPECT_FALSE(hinge.IsBroken());

    Ref<HingeJoint> handle(&hinge);
    hinge.Break(750.0f);
    // A second break before the step must change nothing: the recorder is expected to get 750 and
    // to be told once.
    hinge.Break(900.0f);
    EXPECT_TRUE(hinge.IsBroken());
    float height = door.Position().y;
    Frame();
    ASSERT_EQ(log.Breaks.size(), 1u) << "told once, after the step";
    EXPECT_FLOAT_EQ(log.Breaks[0], 750.0f);
    EXPECT_FALSE(handle) << "removed after its hook";
    Simulate(0.5f);
    EXPECT_LT(door.Position().y, height - 0.5f) << "falls free";
}

TEST_F(JointTest, BreakTorqueIsMeasuredAboutTheAnchor) {
    struct Case {
        float AnchorX;  // m from the beam's centre
        bool Breaks;
    };
    // Held at its centre, the beam puts no torque on the joint. Held at its left end, its 98.1 N
    // act 1 m from the anchor and give 98.1 N·m, above the limit of 50.
    for (Case c : {Case{0.0f, false}, Case{-1.0f, true}}) {
        SCOPED_TRACE(c.AnchorX);
        SceneObject& post = world.CreateObject("Post");
        post.SetPosition({c.AnchorX, 5, 0});
        post.AddComponent<BoxCollider>().Size = {0.2f, 0.2f, 0.2f};
        auto& postBody = post.AddComponent<Rigidbody>();
        // A kinematic post is not moved by the load, so the joint has something fixed to hold on
        // to.
        postBody.IsKinematic = true;
        SceneObject& beam = world.CreateObject("Beam");
        beam.SetPosition({0, 5, 0});
        beam.AddComponent<BoxCollider>().Size = {2.0f, 0.1f, 0.1f};
        beam.AddComponent<Rigidbody>().Mass = 10.0f;
        auto& joint = beam.AddComponent<FixedJoint>();
        joint.ConnectedBody = &postBody;
        joint.Anchor = {c.AnchorX, 0, 0};
        joint.BreakTorque = 50.0f;
        auto& log = beam.AddComponent<ContactRecorder>();

        Simulate(0.5f);
        if (c.Breaks) {
            ASSERT_EQ(log.Breaks.size(), 1u);
            EXPECT_NEAR(log.Breaks[0], 10.0f * 9.81f, 10.0f) << "the weight on a 1 m lever";
            EXPECT_LT(beam.Position().y, 4.5f);
        } else {
            EXPECT_TRUE(log.Breaks.empty());
            // The joint is read only in this branch, where it has not broken and so still exists.
            EXPECT_LT(Math::Magnitude(joint.CurrentTorque()), 1.0f);
            EXPECT_NEAR(Math::Magnitude(joint.CurrentForce()), 10.0f * 9.81f, 1.0f);
            EXPECT_NEAR(beam.Position().y, 5.0f, 0.01f);
        }
        world.Destroy(post);
        world.Destroy(beam);
        Frame();
    }
}

TEST_F(JointTest, AHingeStopsAtItsLimitsAndSpringsBackOffThemWithBounciness) {
    // A door swung against its stop at 3 rad/s: without bounciness it stays there, with 0.8 it swings back.
    struct Case {
        float Bounciness;
        bool ComesBack;
    };
    for (Case c : {Case{0.0f, false}, Case{0.8f, true}}) {
        SCOPED_TRACE(c.Bounciness);
        SceneObject& door = world.CreateObject("Door");
        door.SetPosition({0, 2, 0.5f});
        door.AddComponent<BoxCollider>().Size = {0.05f, 1.0f, 1.0f};
        auto& body = door.AddComponent<Rigidbody>();
        body.Mass = 20.0f;
        body.UseGravity = false;
        // Without drag, nothing but the stop slows the swing.
        body.AngularDrag = 0.0f;
        auto& hinge = door.AddComponent<HingeJoint>();
        hinge.Anchor = {0, 0, -0.5f};
        hinge.Axis = {0, 1, 0};
        hinge.UseLimits = true;
        hinge.Limits = {-30.0f, 30.0f, c.Bounciness};
        Frame();
        // About its own centre; the hinge leaves a quarter of it, 3 rad/s about the hinge.
        body.SetAngularVelocity({0, 12.0f, 0});
        float widest = 0.0f;
        float backOff = 0.0f;  // degrees it fell back from the widest angle afterwards
        for (int i = 0; i < 30; ++i) {
            Frame();
            // The absolute value makes the check independent of which way the angle counts as
            // positive.
            float angle = std::fabs(hinge.Angle());
            widest = std::max(widest, angle);
            // The widest angle is updated first, so the difference is never negative and stays 0
            // while the door still swings outward.
            backOff = std::max(backOff, widest - angle);
        }
        EXPECT_LT(widest, 33.0f) << "held at the limit";
        EXPECT_GT(widest, 27.0f);
        if (c.ComesBack) {
            EXPECT_GT(backOff, 10.0f) << "bounced back off the stop";
        } else {
            EXPECT_LT(backOff, 3.0f) << "resting on the stop";
        }
        world.Destroy(door);
        Frame();
    }
}

}  // namespace
}  // namespace Velmora::Testing
