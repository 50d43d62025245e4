/*
 * Checks routines hosted by a component, events and their subscribers, and values kept per world.
 * The routine tests start a coroutine on a host, advance the fixture's world by frames, and
 * compare the trace lines left between the waits with the expected order. The event tests use
 * handlers that unsubscribe, raise again or destroy the event's owner while a raise is still under
 * way.
 */
#include <gtest/gtest.h>

#include "platform/base/Event.h"
#include "support/WorldFixture.h"

using namespace Platform;

namespace {

class Host : public Component {
public:
    std::vector<std::string> Trace;
    // Filled by the test from the result of StartRoutine. The first stretch of a routine runs
    // before that call returns, so StopsItself may read this only after its first wait.
    RoutineHandle Self;
    Event<int> Changed;

    // Waits after the last line too: with upTo 2 it logs "count 0", waits, logs "count 1", waits
    // and ends, so a parent is held for two frames.
    Routine Count(int upTo) {
        for (int i = 0; i < upTo; ++i) {
            Trace.push_back("count " + std::to_string(i));
            co_await NextFrame();
        }
    }
    Routine Outer() {
        Trace.push_back("outer begins");
        co_await Count(2);
        Trace.push_back("outer after child");
        co_await Seconds(0.1f);
        Trace.push_back("outer after wait");
    }
    Routine StopsItself() {
        co_await NextFrame();
        Trace.push_back("before stop");
        // Stops the routine from within its own run; the line after the next wait must not be
        // reached.
        StopRoutine(Self);
        co_await NextFrame();
        Trace.push_back("never");
    }
    Routine Forever() {
        for (;;) {
            // Waits before the first tick, so that starting logs nothing and n frames leave n
            // ticks.
            co_await NextFrame();
            Trace.push_back("tick");
        }
    }
    void OnChanged(int value) { Trace.push_back("changed " + std::to_string(value)); }
    void OnChangedOnce(int value) {
        Trace.push_back("once " + std::to_string(value));
        Changed.Unsubscribe(this, &Host::OnChangedOnce);
    }
};

class RoutineTest : public Velmora::Testing::WorldFixture {};

TEST_F(RoutineTest, RunsToFirstWaitAtStartAndNestsChildren) {
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(host.Outer());
    EXPECT_EQ(host.Trace, (std::vector<std::string>{"outer begins", "count 0"}));
    Frame();
    // The first frame logs "count 1", the second ends the child and resumes the parent at once,
    // without a further frame.
    Frame();
    EXPECT_EQ(host.Trace.back(), "outer after child");
    EXPECT_TRUE(handle.IsRunning());
    // These frames must cover the wait of 0.1 s, so the result depends on the fixture's time step.
    Frames(6);
    EXPECT_EQ(host.Trace.back(), "outer after wait");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingARoutineStopsTheNestedOneItWaitsIn) {
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    RoutineHandle handle = host.StartRoutine(host.Outer());
    host.StopRoutine(handle);
    // If the stop did not reach the nested routine, the first of these frames would add "count 1".
    Frames(3);
    EXPECT_EQ(host.Trace, (std::vector<std::string>{"outer begins", "count 0"})) << "the child ends with its parent";
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroButFramesGoOn) {
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    host.StartRoutine(host.Outer());
    host.StartRoutine(host.Forever());
    // The outer routine still passes the two frame waits of its child, then holds at
    // Seconds(0.1f), because scaled time no longer advances.
    world.Time.SetTimeScale(0.0f);
    Frames(20);
    EXPECT_EQ(std::count(host.Trace.begin(), host.Trace.end(), "tick"), 20);
    EXPECT_EQ(std::count(host.Trace.begin(), host.Trace.end(), "outer after wait"), 0);
}

TEST_F(RoutineTest, StopsFromInsideAndEndsWithDeactivationNotDisabling) {
    SceneObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    host.Self = host.StartRoutine(host.StopsItself());
    Frames(3);
    EXPECT_EQ(host.Trace, std::vector<std::string>{"before stop"});

    host.Trace.clear();
    RoutineHandle forever = host.StartRoutine(host.Forever());
    host.SetEnabled(false);
    // The only frame in this part runs with the host disabled, and gives the single tick expected
    // below.
    Frame();
    EXPECT_TRUE(forever.IsRunning()) << "disabling keeps routines";
    object.SetActive(false);
    EXPECT_FALSE(forever.IsRunning()) << "deactivating ends them";
    EXPECT_EQ(host.Trace, std::vector<std::string>{"tick"});
}

TEST_F(RoutineTest, EndsWithItsHost) {
    SceneObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    RoutineHandle forever = host.StartRoutine(host.Forever());
    world.Destroy(object);
    Frame();
    EXPECT_FALSE(forever.IsRunning());
    EXPECT_EQ(world.Routines.Count(), 0u);
}

TEST_F(RoutineTest, EventsSkipDeadOwnersAndAllowSelfRemoval) {
    Host& sender = world.CreateObject("Sender").AddComponent<Host>();
    SceneObject& listenerObject = world.CreateObject("Listener");
    Host& listener = listenerObject.AddComponent<Host>();
    sender.Changed.Subscribe(&listener, &Host::OnChanged);
    sender.Changed.Subscribe(&sender, &Host::OnChangedOnce);
    int raisedInside = 0;
    sender.Changed.Subscribe(&sender, [&](int value) {
        // A handler may raise its own event again.
        if (value == 1 && raisedInside++ == 0) sender.Changed.Raise(2);
    });

    // The listener logs "changed 1", the once-handler logs "once 1" and leaves, then the lambda
    // raises 2. That inner raise reaches the listener and the lambda, which does not raise again
    // for a 2.
    sender.Changed.Raise(1);
    EXPECT_EQ(sender.Trace, (std::vector<std::string>{"once 1"}));
    EXPECT_EQ(listener.Trace, (std::vector<std::string>{"changed 1", "changed 2"}));

    world.Destroy(listenerObject);
    Frame();
    sender.Changed.Raise(3);
    EXPECT_EQ(sender.Trace.size(), 1u) << "the once-handler removed itself";
    // Only the lambda is left; the destroyed listener no longer counts.
    EXPECT_EQ(sender.Changed.Count(), 1);

    sender.Changed.Unsubscribe(&listener, &Host::OnChanged);
    Event<int> copy = sender.Changed;
    EXPECT_FALSE(copy.HasSubscribers()) << "copies drop subscribers";
}

TEST(Event, AHandlerMayDestroyThePlainObjectThatHoldsTheEvent) {
    struct Card {
        Event<> OnButton;
    };
    auto card = std::make_unique<Card>();
    int later = 0;
    // Destroys the event while its Raise is still on the stack, so Raise must notice this before
    // it turns to the next handler.
    card->OnButton.Subscribe([&] { card.reset(); });
    card->OnButton.Subscribe([&] { ++later; });
    card->OnButton.Raise();
    EXPECT_FALSE(card);
    EXPECT_EQ(later, 0) << "the raise ends with its event";

    // The same from a raise inside a raise: the outer one stops too.
    card = std::make_unique<Card>();
    bool inner = false;
    // The first call sets inner and raises again; the second, inside that raise, frees the card.
    // Back in the first call nothing may touch the card any more.
    card->OnButton.Subscribe([&] {
        if (!inner) {
            inner = true;
            card->OnButton.Raise();
        } else {
            card.reset();
        }
    });
    card->OnButton.Subscribe([&] { ++later; });
    card->OnButton.Raise();
    EXPECT_FALSE(card);
    EXPECT_EQ(later, 0);
}

}  // namespace

namespace {
PerRun<int> counter;

TEST(PerRun, StartsAfreshWithEachWorld) {
    {
        // The scope ends this world before the second begins, while the counter itself, at
        // namespace scope, outlives both.
        World first;
        *counter = 5;
        EXPECT_EQ(*counter, 5);
    }
    World second;
    EXPECT_EQ(*counter, 0);
}
}  // namespace
