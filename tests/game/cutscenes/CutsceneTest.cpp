// The cutscene player on a small tree made in code: steps and actions in order, a skip at any moment that ends in
// the watched end state, composites with a time-out, and actions whose targets are unset, of no duration or gone.

#include <cmath>

#include "../../support/LogCapture.h"
#include "../../support/WorldFixture.h"
#include "engine/gui/MenuManager.h"
#include "engine/vehicles/Car.h"
#include "game/cutscenes/Cutscene.h"
#include "game/cutscenes/actions/CameraAction.h"
#include "game/cutscenes/actions/CarAction.h"
#include "game/cutscenes/actions/CompositeActions.h"
#include "game/cutscenes/actions/SceneObjectActions.h"
#include "game/cutscenes/actions/TimingActions.h"
#include "game/cutscenes/actions/TransformAction.h"
#include "platform/render/RenderSystem.h"

namespace Velmora::Testing {
namespace {

using namespace Platform;
using namespace Velmora::Cutscenes;

/// A car that only keeps its inputs: enough for the car actions to steer it.
class InputCar : public TessaroEngine::Vehicles::Car {
protected:
    // Left empty so that the car stays where it is whatever its inputs say, and a drive to a
    // distant node cannot finish by arriving.
    void UpdateMovement() override {}
    float GetMaxSteeringAngle() const override { return 40.0f; }
};

// A test first adds steps and actions under the steps object, then calls Make to attach and
// activate the cutscene, then plays it. The crate, goal and sign lie outside the cutscene's tree,
// so they are active from the start.
class CutsceneTest : public WorldFixture {
protected:
    CutsceneTest() {
        RegisterRenderTypes();
        RegisterCutsceneTypes();
        root = &world.CreateObject("Cutscene");
        // Inactive until Make, so that the cutscene wakes up with its steps already set.
        root->SetActive(false);
        steps = &world.CreateObject("Steps", root);
        crate = &world.CreateObject("Crate");
        goal = &world.CreateObject("Goal");
        goal->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        sign = &world.CreateObject("Sign").AddComponent<TextMesh>();
    }

    // Steps are children of the steps object and play in the order they are added.
    SceneObject& AddStep(const char* name) { return world.CreateObject(name, steps); }
    template <class T>
    T& AddAction(SceneObject& parent, const char* name) {
        return world.CreateObject(name, &parent).AddComponent<T>();
    }
    // Moves the target to the goal, which stands at x = 10. An arrival therefore reads as 10 in
    // the checks, and the distance covered can be read straight from x.
    TransformAction& AddMove(SceneObject& parent, SceneObject* target, float duration) {
        auto& move = AddAction<TransformAction>(parent, "Move");
        move.Target = DynamicTarget(target);
        move.DestinationTarget = DynamicTarget(goal);
        move.Duration = duration;
        return move;
    }
    /// Two steps: the crate glides to the goal while a wait runs beside it, then the sign reads "DONE".
    void BuildStory() {
        SceneObject& first = AddStep("Glide");
        auto& together = AddAction<AsynchronousAction>(first, "Together");
        // The composite runs the actions found under its own object, so the children are added to
        // its owner and not to the step.
        AddMove(together.Owner(), crate, 2.0f);
        // Shorter than the glide on purpose: the step may only end with the slower of the two, or
        // the sign would change while the crate is still moving.
        AddAction<WaitAction>(together.Owner(), "Wait").Time = 1.0f;
        SceneObject& second = AddStep("Say");
        auto& text = AddAction<TextMeshAction>(second, "Text");
        text.Target = Ref<TextMesh>(sign);
        text.Text = "DONE";
    }
    Cutscene& Make() {
        cutscene = &root->AddComponent<Cutscene>();
        cutscene->StepsRoot = Ref<SceneObject>(steps);
        root->SetActive(true);
        // Counting the completions, rather than setting a flag, lets the tests notice a cutscene
        // that reports its end twice.
        cutscene->OnCompleted.Subscribe([this](Cutscene&) { ++completed; });
        return *cutscene;
    }

    SceneObject* root = nullptr;
    SceneObject* steps = nullptr;
    SceneObject* crate = nullptr;
    SceneObject* goal = nullptr;
    TextMesh* sign = nullptr;
    Cutscene* cutscene = nullptr;
    int completed = 0;
};

TEST_F(CutsceneTest, SkippingAtAnyMomentEndsWhereWatchingEnds) {
    BuildStory();
    Cutscene& scene = Make();
    scene.Play();
    ASSERT_TRUE(scene.IsPlaying());
    Frames(200);
    EXPECT_FALSE(scene.IsPlaying());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sign->Text, "DONE");
    // Played, the glide stops within a frame of the goal, without a final snap.
    EXPECT_NEAR(crate->Position().x, 10.0f, 0.05f);
    // Skips before the first frame, just after it and at several later points, so that different
    // actions are running or still to come when the skip arrives.
    for (int skipAfter : {0, 1, 30, 70, 110}) {
        SCOPED_TRACE(skipAfter);
        // Everything is put back first, or the end state of the round before would satisfy the
        // checks by itself.
        crate->SetPosition(Vector3(0.0f));
        sign->Text = "";
        completed = 0;
        scene.Play();
        Frames(skipAfter);
        scene.Skip();
        EXPECT_FALSE(scene.IsPlaying());
        EXPECT_EQ(completed, 1);
        // Compared exactly, unlike the watched run above: a skip puts the crate on the goal, where
        // playing may stop a fraction short.
        EXPECT_FLOAT_EQ(crate->Position().x, 10.0f);
        EXPECT_EQ(sign->Text, "DONE");
        scene.Skip();  // a second skip does nothing
        // Enough frames for an action left running to show itself, by moving the crate or
        // completing a second time.
        Frames(150);
        EXPECT_EQ(completed, 1);
        EXPECT_FLOAT_EQ(crate->Position().x, 10.0f);
    }
}

TEST_F(CutsceneTest, ACutsceneWithNothingToWaitForCompletesInsidePlayAndOneWithoutStepsRootWarns) {
    AddAction<TriggerAction>(AddStep("Empty"), "Trigger");
    Cutscene& scene = Make();
    // Starts at -1 so that a handler that never ran differs from one that ran before completion,
    // which would store 0. The expected 1 means the end was reported before OnStarted.
    int startedAfterCompleted = -1;
    scene.OnStarted.Subscribe([&](Cutscene&) { startedAfterCompleted = completed; });
    scene.Play();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(startedAfterCompleted, 1);
    scene.StepsRoot.Reset();
    LogCapture log;
    scene.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "because the steps root is not set"));
    // Still the count from the first run, so the refused Play reported no completion.
    EXPECT_EQ(completed, 1);
    // It never finishes, so it must not have taken the menus' back key.
    EXPECT_TRUE(TessaroEngine::Gui::MenuManager::UseHardwareBackButton());
}

TEST_F(CutsceneTest, AMoveOfNoDurationLandsOnItsEndAndATargetThatGoesAwayEndsTheMove) {
    SceneObject& step = AddStep("Moves");
    // With no duration, elapsed time over duration would be 0 / 0, and the NaN would spread to the
    // position. The check on y below looks for that.
    AddMove(step, crate, 0.0f);
    SceneObject* doomed = &world.CreateObject("Doomed");
    AddMove(step, doomed, 2.0f);
    Cutscene& scene = Make();
    scene.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(crate->Position().x, 10.0f);
    EXPECT_FALSE(std::isnan(crate->Position().y));
    Frames(10);
    // The doomed object is only a few frames into its two seconds, so the cutscene can end this
    // soon only if the lost target ends the move.
    world.Destroy(*doomed);
    Frames(3);
    EXPECT_FALSE(scene.IsPlaying());
    EXPECT_EQ(completed, 1);
}

TEST_F(CutsceneTest, ATimeOutStopsTheChildrenStillRunningAndAnEmptyCompositeWarns) {
    SceneObject& step = AddStep("Race");
    auto& together = AddAction<AsynchronousAction>(step, "Together");
    together.UseTimeout = true;
    together.Timeout = 0.5f;
    // The goal is 10 m away and the move takes 5 s, about 2 m/s, so the time-out after half a
    // second should catch the crate near x = 1. The bounds of 0 and 2 leave room for easing.
    AddMove(together.Owner(), crate, 5.0f);
    AddAction<SynchronousAction>(step, "Hollow");
    Cutscene& scene = Make();
    LogCapture log;
    scene.Play();
    Frames(40);
    EXPECT_FALSE(scene.IsPlaying());
    float stoppedAt = crate->Position().x;
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_LT(stoppedAt, 2.0f);
    // The position is taken after the end and compared again later, which shows that the move was
    // stopped and not merely left out of the waiting.
    Frames(20);
    EXPECT_FLOAT_EQ(crate->Position().x, stoppedAt);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Can't play SynchronousAction \"Hollow\": No underlying actions found."));
}

TEST_F(CutsceneTest, AFinderFindsTheLiveObjectOfItsNameNotOneAboutToGo) {
    // The move targets this placeholder, and its finder supplies the object called "Car" in its
    // stead.
    SceneObject& placeholder = world.CreateObject("FindCar", root);
    placeholder.AddComponent<ObjectFinder>().Name = "Car";
    SceneObject& old = world.CreateObject("Car");
    SceneObject& step = AddStep("Move");
    // Without duration the move lands inside Play, so the result can be read before any frame has
    // passed.
    AddMove(step, &placeholder, 0.0f);
    Cutscene& scene = Make();
    scene.Play();
    EXPECT_FLOAT_EQ(old.Position().x, 10.0f);
    // The wreck is destroyed at the end of the frame; a new car of the same name comes in the same frame.
    old.SetPosition(Vector3(0.0f));
    world.Destroy(old);
    // No frame runs between Destroy and this line, so two objects named "Car" exist when the
    // finder searches again.
    SceneObject& fresh = world.CreateObject("Car");
    scene.Play();
    EXPECT_FLOAT_EQ(fresh.Position().x, 10.0f);
    // The old car can still be read, as its removal waits for the end of the frame, and it must
    // not have been moved.
    EXPECT_FLOAT_EQ(old.Position().x, 0.0f);
}

TEST_F(CutsceneTest, AGlideOfNoDurationArrivesAndACarThatGoesAwayEndsItsDrive) {
    SceneObject& eye = world.CreateObject("MainCamera");
    eye.Tag = "MainCamera";
    eye.AddComponent<Camera>().FieldOfView = 60.0f;
    SceneObject& shot = world.CreateObject("Shot");
    shot.SetPosition(Vector3(5.0f, 2.0f, 0.0f));
    shot.AddComponent<Camera>().FieldOfView = 30.0f;
    SceneObject& car = world.CreateObject("Car");
    car.AddComponent<InputCar>();
    SceneObject& far = world.CreateObject("Far");
    // 500 m away, so the drive is still under way when the car is destroyed.
    far.SetPosition(Vector3(0.0f, 0.0f, 500.0f));

    SceneObject& step = AddStep("Shots");
    auto& glide = AddAction<CameraAction>(step, "Glide");
    glide.LerpDestinationCamera = DynamicTarget(&shot);
    glide.LerpDuration = 0.0f;
    auto& drive = AddAction<CarAction>(step, "Drive");
    drive.Target = DynamicTarget(&car);
    drive.PathNodes = {Ref<SceneObject>(&far)};
    Cutscene& scene = Make();
    scene.Play();
    // Checked before any frame has run: a glide of no duration reaches both the position and the
    // field of view inside Play.
    EXPECT_EQ(eye.Position(), shot.Position());
    EXPECT_FLOAT_EQ(eye.GetComponent<Camera>()->FieldOfView, 30.0f);
    Frames(5);
    EXPECT_TRUE(scene.IsPlaying());
    // Shows that the drive really was feeding the car its throttle, so the end that follows comes
    // from losing the car.
    EXPECT_FLOAT_EQ(car.GetComponent<InputCar>()->MotorInput(), 0.5f);
    world.Destroy(car);
    Frames(3);
    EXPECT_FALSE(scene.IsPlaying());
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace Velmora::Testing
