/*
 * Swaps one scene for another, in stages over several frames or by a plain load, and checks what
 * is left behind. The fixture feeds the world from test content and notes the name of each scene
 * that becomes active, so a repeated swap shows even between scenes of one name. Two small
 * components change the hierarchy while being destroyed, and live component counts show whether
 * the old scene went completely.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/WorldFixture.h"

using namespace Platform;

namespace {

/// Leaves a note behind as it goes: a new object in whatever scene is active.
class Farewell : public Component {
protected:
    // The note carries this component too, so destroying it makes another: the chain has no end of
    // its own.
    void OnDestroy() override { GetWorld()->CreateObject("Note").AddComponent<Farewell>(); }
};

/// Lets its first child go as it goes, as a wrecked car drops a door.
class Shedding : public Component {
protected:
    void OnDestroy() override {
        // The child becomes a root while its parent is dying, so it can no longer be reached
        // through that parent.
        if (Owner().ChildCount() > 0) Owner().Child(0).SetParent(nullptr, true);
    }
};

class AsyncSceneLoadTest : public Velmora::Testing::WorldFixture {
protected:
    AsyncSceneLoadTest() : library(Velmora::Testing::TestData("content")) {
        world.SetSceneProvider([this](std::string_view name) { return library.LoadScene(name); });
        world.OnActiveSceneChanged.Subscribe([this](Scene*, Scene* next) { changes.push_back(next->Name()); });
        RegisterType<Farewell, Component>();
        RegisterType<Shedding, Component>();
    }
    int LiveCount() const {
        int n = 0;
        world.ForEachLive([&](Component&) { ++n; });
        return n;
    }
    ContentLibrary library;
    std::vector<std::string> changes;
};

TEST_F(AsyncSceneLoadTest, BuildsAnObjectAFrameThenReplacesTheScenes) {
    world.CreateObject("Old");
    Ref<SceneLoad> load = world.LoadSceneAsync("Lot");
    std::vector<float> progress;
    int frames = 0;
    // Progress is read before each frame: 0 at the start, 0 after reading, then a quarter more per
    // object. The fifth frame empties the handle, so 1 is not recorded. The limit of ten stops a
    // load that hangs.
    while (load && frames < 10) {
        progress.push_back(load->Progress);
        EXPECT_NE(world.Find("Old"), nullptr) << "the old scene lives until the new one is complete";
        Frame();
        ++frames;
    }
    EXPECT_FALSE(load) << "a finished load lets its handle go";
    EXPECT_EQ(frames, 5) << "reading, three objects, replacing";
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(world.ActiveScene().Name(), "Lot");
    EXPECT_EQ(world.Find("Old"), nullptr);
    EXPECT_NE(world.Find("Fence/Post"), nullptr);
    EXPECT_EQ(changes, std::vector<std::string>{"Lot"});
}

TEST_F(AsyncSceneLoadTest, APlainLoadWinsAndAMissingSceneFails) {
    Ref<SceneLoad> load = world.LoadSceneAsync("Lot");
    Frame();
    world.LoadScene("Lot");
    Frame();
    EXPECT_FALSE(load);
    // The staged load had spent one of its five frames, so these would let it finish if it still
    // lived, adding a second "Lot" to the list.
    Frames(5);
    EXPECT_EQ(changes, std::vector<std::string>{"Lot"}) << "the staged load was dropped";

    Velmora::Testing::LogCapture capture;
    bool failed = false;
    Ref<SceneLoad> missing = world.LoadSceneAsync("Nowhere");
    // The failure comes with the next frame, not the call, so there is still time to subscribe.
    missing->OnCompleted.Subscribe([&](SceneLoad& done) { failed = done.Failed; });
    Frame();
    EXPECT_TRUE(failed);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene \"Nowhere\" does not exist."));
    EXPECT_EQ(world.ActiveScene().Name(), "Lot");
}

TEST_F(AsyncSceneLoadTest, WhatDestructionHooksMakeInADyingSceneGoesWithIt) {
    world.LoadScene("Lot");
    Frames(2);
    // Taken with Lot loaded, since the same scene is loaded again below and must give the same
    // count.
    int plain = LiveCount();
    world.CreateObject("Old").AddComponent<Farewell>();  // each note it leaves leaves another, a few rounds deep
    Velmora::Testing::LogCapture capture;
    world.LoadScene("Lot");
    Frames(2);
    EXPECT_EQ(LiveCount(), plain) << "nothing freed with the old scene is still listed";
    EXPECT_EQ(world.Find("Note"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "was still being made as its scene went"));
    Frames(2);
}

TEST_F(AsyncSceneLoadTest, APartLetGoAsItsSceneGoesGoesWithIt) {
    world.LoadScene("Lot");
    Frames(2);
    int plain = LiveCount();
    SceneObject& car = world.CreateObject("Car");
    car.AddComponent<Shedding>();
    world.CreateObject("Left", &car);
    Velmora::Testing::LogCapture capture;
    world.LoadScene("Lot");
    Frames(2);
    EXPECT_EQ(world.Find("Left"), nullptr);
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "was still being made as its scene went"));
    EXPECT_EQ(LiveCount(), plain);
}

}  // namespace
