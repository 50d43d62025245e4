// Keyframe clips on a clip player and a state animator: forwards, backwards, jumps to either end, looping, and a
// cross-fade that blends one pose into the next.

#include "../../support/WorldFixture.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"

namespace Velmora::Testing {
namespace {

using namespace Platform;

class AnimationTest : public WorldFixture {
protected:
    AnimationTest() {
        RegisterAnimationTypes();
        lift.Name = "Lift";
        lift.Curves.push_back({"Leaf", AnimatedProperty::Position, {}, Curve::Linear(0.0f, 0.0f, 1.0f, 4.0f), {}});
        tilt.Name = "Tilt";
        tilt.Curves.push_back({"Leaf", AnimatedProperty::Rotation, Curve::Linear(0.0f, 0.0f, 1.0f, 90.0f), {}, {}});
        tilt.Loop = true;
        SceneObject& gate = world.CreateObject("Gate");
        leaf = &world.CreateObject("Leaf", &gate);
        leaf->SetLocalPosition(Vector3(2.0f, 0.0f, 3.0f));
        animation = &gate.AddComponent<Animation>();
        animation->AddClip(lift, lift.Name);
    }

    AnimationClip lift;
    AnimationClip tilt;
    SceneObject* leaf = nullptr;
    Animation* animation = nullptr;
};

TEST_F(AnimationTest, AClipPlaysForwardsOrBackwardsAndRestsAtItsEnd) {
    struct Case {
        float speed, startNormalized, afterSeconds, expectedY;
        bool playing;
    };
    // Only the keyed axis moves; the clip's other axes keep the object's own values.
    for (const Case& c : {Case{1.0f, 0.0f, 0.5f, 2.0f, true}, Case{1.0f, 0.0f, 2.0f, 4.0f, false},
                          Case{-2.0f, 1.0f, 0.25f, 2.0f, true}, Case{-1.0f, 1.0f, 3.0f, 0.0f, false},
                          Case{1.0f, 1.0f, 0.0f, 4.0f, false}, Case{-1.0f, -1.0f, 0.0f, 0.0f, false}}) {
        SCOPED_TRACE(c.speed);
        ClipState* state = animation->State("Lift");
        ASSERT_NE(state, nullptr);
        state->Speed = c.speed;
        state->SetNormalizedTime(c.startNormalized);
        ASSERT_TRUE(animation->Play("Lift"));
        Frames(static_cast<int>(c.afterSeconds / 0.02f + 0.5f));
        EXPECT_NEAR(leaf->LocalPosition().y, c.expectedY, 0.1f);  // within a frame
        EXPECT_FLOAT_EQ(leaf->LocalPosition().x, 2.0f);
        EXPECT_FLOAT_EQ(leaf->LocalPosition().z, 3.0f);
        EXPECT_EQ(animation->IsPlaying("Lift"), c.playing);
        animation->Stop();
    }
    EXPECT_FALSE(animation->Play("Missing"));
}

TEST_F(AnimationTest, ACrossFadeBlendsThePosesAndALoopedStateRunsOn) {
    animation->AddClip(tilt, tilt.Name);
    ASSERT_TRUE(animation->Play("Lift"));
    Frames(25);  // halfway up: 2 m
    ASSERT_TRUE(animation->CrossFade("Tilt", 1.0f));
    Frames(25);  // half a second into a one-second fade
    EXPECT_TRUE(animation->IsPlaying("Tilt"));
    EXPECT_GT(leaf->LocalEulerAngles().x, 5.0f);
    Frames(100);
    EXPECT_FALSE(animation->IsPlaying("Lift"));
    EXPECT_TRUE(animation->IsPlaying("Tilt"));  // looped, it never ends
}

TEST_F(AnimationTest, AnAnimatorEntersAStateAtItsEndOrFadesIntoIt) {
    // An animator reads its states when it is created, so it is set up on an object that is not active yet.
    SceneObject& made = world.CreateObject("Made");
    SceneObject& madeLeaf = world.CreateObject("Leaf", &made);
    made.SetActive(false);
    auto& stateful = made.AddComponent<Animator>();
    stateful.States = {{"Up", Ref<AnimationClip>(&lift), 1.0f}};
    made.SetActive(true);
    EXPECT_TRUE(stateful.Play("Up", 0, 1.0f));
    EXPECT_NEAR(madeLeaf.LocalPosition().y, 4.0f, 1e-4f);
    EXPECT_FALSE(stateful.Play("Up", 1, 0.0f)) << "one layer";
    EXPECT_FALSE(stateful.Play("Sideways"));
    EXPECT_TRUE(stateful.CrossFade("Up", 0.3f));
    EXPECT_EQ(stateful.CurrentState(), "Up");
    Frames(60);
    EXPECT_NEAR(madeLeaf.LocalPosition().y, 4.0f, 0.05f);
}

}  // namespace
}  // namespace Velmora::Testing
