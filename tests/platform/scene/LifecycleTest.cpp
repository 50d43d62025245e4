/*
 * Exercises the component life cycle in a world supplied by the fixture, with a probe whose hooks
 * write labelled lines to a journal or count frames and steps. SetUp registers the component types
 * and points the journal at the test's own log, so that a test can compare the exact order of
 * hooks with an expected list. The tests change the tree, activity or references, let the world
 * advance with Frame() where needed, and then read the log, counters and handles.
 */
#include <gtest/gtest.h>

#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

using namespace Platform;

namespace {

// Set from SetUp to TearDown and null otherwise. Note checks it, so a hook that runs after
// TearDown writes nothing instead of reaching a log that is about to be destroyed.
std::vector<std::string>* journal = nullptr;

class Probe : public Component {
public:
    std::string Label = "probe";
    Ref<Probe> Buddy;
    Ref<SceneObject> Target;
    std::vector<Ref<Probe>> Friends;
    int Frames = 0;
    int Steps = 0;

    static void Describe(Fields<Probe>& fields) {
        fields.Add("Label", &Probe::Label);
        fields.Add("Buddy", &Probe::Buddy);
        fields.Add("Target", &Probe::Target);
        fields.Add("Friends", &Probe::Friends);
        // SendMessage finds the method by this string, so the text here and the text in the test
        // must agree.
        fields.Message("Ping", &Probe::Ping);
    }
    void Ping() { Note("Ping"); }
    // Reads Label when the hook runs, so a log line also shows which value the field held at that
    // moment.
    void Note(const std::string& what) {
        if (journal) journal->push_back(Label + "." + what);
    }

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnPhysicsStep() override { ++Steps; }
    void OnFrame() override { ++Frames; }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
};

/// Moves a child of its own object somewhere else as soon as it is created, as a popup takes its blocker to the top.
class Hoister : public Component {
public:
    Ref<SceneObject> Child;
    Ref<SceneObject> NewParent;
    static void Describe(Fields<Hoister>& fields) {
        fields.Add("Child", &Hoister::Child);
        fields.Add("NewParent", &Hoister::NewParent);
    }

protected:
    void OnCreate() override {
        if (Child) Child->SetParent(NewParent.Get(), false);
    }
};

class LifecycleTest : public Velmora::Testing::WorldFixture {
protected:
    void SetUp() override {
        RegisterType<Probe, Component>();
        RegisterType<Hoister, Component>();
        journal = &log;
    }
    void TearDown() override { journal = nullptr; }

    std::vector<std::string> log;
};

TEST_F(LifecycleTest, HooksRunInOrderAndWaitForActivity) {
    SceneObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    SceneObject& child = world.CreateObject("Child", &parent);
    Probe& probe = child.AddComponent<Probe>();
    EXPECT_TRUE(log.empty()) << "no hook under an inactive parent";

    parent.SetActive(true);
    // Both hooks run inside SetActive; only the start is left to a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"probe.Create", "probe.Enable"}));
    EXPECT_FALSE(probe.HasStarted());

    // Disabled before the first frame, so that frame neither starts the probe nor counts. This is
    // why Frames and Steps are 1 and not 2 after the second one.
    probe.SetEnabled(false);
    Frame();
    EXPECT_FALSE(probe.HasStarted()) << "start waits while disabled";
    probe.SetEnabled(true);
    Frame();
    EXPECT_TRUE(probe.HasStarted());
    EXPECT_EQ(probe.Frames, 1);
    EXPECT_EQ(probe.Steps, 1);

    // Destruction takes effect in stages: look-ups miss the child at once, while a handle to its
    // probe stays true until a frame has run. After that the handle is false, reports IsDead and
    // throws when it is dereferenced.
    world.Destroy(parent);
    world.Destroy(parent);  // twice is harmless
    EXPECT_EQ(world.Find("Child"), nullptr) << "look-ups skip objects about to go";
    Ref<Probe> handle(&probe);
    EXPECT_TRUE(handle);
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle.IsDead());
    EXPECT_THROW(handle->Frames++, DeadReference);
    EXPECT_EQ(log, (std::vector<std::string>{"probe.Create", "probe.Enable", "probe.Disable", "probe.Enable",
                                             "probe.Start", "probe.Disable", "probe.Destroy"}));
}

TEST_F(LifecycleTest, CopiesRemapInnerReferencesAndShareOuterOnes) {
    SceneObject& outside = world.CreateObject("Outside");
    Probe& outer = outside.AddComponent<Probe>();

    SceneObject& original = world.CreateObject("Car");
    SceneObject& door = world.CreateObject("Door", &original);
    Probe& root = original.AddComponent<Probe>();
    Probe& inner = door.AddComponent<Probe>();
    root.Label = "root";
    root.Buddy = Ref<Probe>(&inner);
    root.Target = Ref<SceneObject>(&door);
    // One reference into the copied tree and one out of it, so the list must come out mixed:
    // {inner, outer} becomes {copiedInner, outer}.
    root.Friends = {Ref<Probe>(&inner), Ref<Probe>(&outer)};
    inner.Buddy = Ref<Probe>(&outer);
    door.SetLocalPosition({1, 2, 3});

    SceneObject& copy = world.Instantiate(original);
    Probe* copiedRoot = copy.GetComponent<Probe>();
    Probe* copiedInner = copy.Find("Door")->GetComponent<Probe>();
    ASSERT_TRUE(copiedRoot && copiedInner);
    EXPECT_EQ(copiedRoot->Label, "root");
    EXPECT_EQ(copiedRoot->Buddy.Get(), copiedInner);
    EXPECT_EQ(copiedRoot->Target.Get(), copy.Find("Door"));
    EXPECT_EQ(copiedRoot->Friends[0].Get(), copiedInner);
    EXPECT_EQ(copiedRoot->Friends[1].Get(), &outer) << "outer references are shared";
    EXPECT_EQ(copiedInner->Buddy.Get(), &outer);
    EXPECT_EQ(copy.Find("Door")->LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(LifecycleTest, FieldsAreInPlaceBeforeCreateRuns) {
    SceneObject& original = world.CreateObject("Original");
    original.SetActive(false);
    Probe& probe = original.AddComponent<Probe>();
    probe.Label = "copied";
    log.clear();
    SceneObject& copy = world.Instantiate(original);
    copy.SetActive(true);
    // A line "probe.Create" would mean that the hook ran while the label still had its default.
    EXPECT_EQ(log, (std::vector<std::string>{"copied.Create", "copied.Enable"}));
}

TEST_F(LifecycleTest, AChildMovedOutOfATreeBeingWokenStillWakes) {
    SceneObject& top = world.CreateObject("Top");
    SceneObject& original = world.CreateObject("Popup");
    original.SetActive(false);
    SceneObject& blocker = world.CreateObject("Blocker", &original);
    blocker.AddComponent<Probe>().Label = "blocker";
    Hoister& hoister = original.AddComponent<Hoister>();
    // Blocker lies inside the tree that is copied and Top outside it, so the copy's hoister moves
    // the copied blocker to the one Top.
    hoister.Child = Ref<SceneObject>(&blocker);
    hoister.NewParent = Ref<SceneObject>(&top);
    log.clear();

    SceneObject& copy = world.Instantiate(original);
    copy.SetActive(true);
    SceneObject* moved = top.FindChild("Blocker");
    ASSERT_NE(moved, nullptr);
    // One line of each kind: the moved probe was neither missed by the waking of its old tree nor
    // woken twice.
    EXPECT_EQ(log, (std::vector<std::string>{"blocker.Create", "blocker.Enable"}));
    EXPECT_TRUE(moved->GetComponent<Probe>()->IsActiveAndEnabled());
    Frame();
    EXPECT_EQ(moved->GetComponent<Probe>()->Frames, 1);
}

TEST_F(LifecycleTest, MessagesReachDescribedMethods) {
    SceneObject& object = world.CreateObject("Target");
    object.AddComponent<Probe>().Label = "a";
    log.clear();
    object.SendMessage("Ping");
    // A name without a described method is passed over: no log line and no exception.
    object.SendMessage("Unknown");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Ping"}));
}

TEST_F(LifecycleTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    protected:
        // Dereferencing an empty reference throws, and the hook lets that exception out.
        void OnFrame() override { Ref<Probe>()->Frames++; }
    };
    SceneObject& object = world.CreateObject("Bad");
    object.AddComponent<Thrower>();
    Probe& probe = object.AddComponent<Probe>();
    Velmora::Testing::LogCapture capture;
    Frame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "OnFrame failed in Bad"));
    // The probe shares its object with the thrower, so a count of 1 shows that the exception ended
    // one hook and not the object's frame.
    EXPECT_EQ(probe.Frames, 1);
}

}  // namespace
