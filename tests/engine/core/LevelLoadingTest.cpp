/*
 * Plays level changes frame by frame on a small set of test scenes. The core's way goes through a
 * loading scene that reads the pending scene's name and fills a bar; the level manager's way loads
 * directly and can carry the old scene's objects along. PlayUntil drives the first way and returns
 * the bar's fills for the tests to judge. Pausing, which rests on the time scale, is tested here
 * too.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/CoreFixture.h"
#include "engine/core/LevelLoading.h"
#include "platform/canvas/CanvasSystem.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Core;
using Platform::LogLevel;
using Platform::Ref;

namespace Velmora::Testing {
namespace {

class LevelLoadingTest : public CoreFixture {
protected:
    LevelLoadingTest() : CoreFixture("levels") {}

    std::string ActiveName() { return World().ActiveScene().Name(); }

    /// Plays until the named scene is active, noting the loading bar's fill in every frame of the loading scene.
    std::vector<float> PlayUntil(const std::string& scene, int limit = 200) {
        std::vector<float> fills;
        // Gives up quietly after the limit, 200 frames or about 3.3 s, so callers check the active
        // scene themselves. If the scene is already active, no frame is played and the list is
        // empty.
        for (int i = 0; i < limit && ActiveName() != scene; ++i) {
            Frames();
            if (auto* loader = World().FindObjectOfType<SceneLoadingManager>()) {
                if (loader->ProgressBar) fills.push_back(loader->ProgressBar->FillAmount);
            }
        }
        return fills;
    }
};

TEST_F(LevelLoadingTest, LevelsChangeThroughTheLoadingSceneWithAMovingBarKeepingPersistentManagers) {
    Load("MainMenu");
    TessaroCore* core = TessaroCore::Instance();
    ASSERT_NE(core, nullptr);
    Ref<CoreTestAudio> audio(CoreTestAudio::Instance());
    ASSERT_TRUE(audio);
    const std::string levels[] = {"Arena", "MainMenu"};
    // Three sizes against two levels: every six changes pair each level with each size.
    const Platform::Vector2Int sizes[] = {{1280, 720}, {960, 720}, {2560, 1080}};
    for (int change = 0; change < 50; ++change) {
        // Even changes go to Arena and odd ones back to MainMenu, so the target is never the scene
        // being left.
        const std::string& target = levels[change % 2];
        Ref<CoreTestStage> before(CoreTestStage::Instance());
        // Slowed on purpose, so the check below shows that LoadLevel puts the time scale back to
        // 1.
        World().Time.SetTimeScale(0.5f);
        core->LoadLevel(target);
        EXPECT_FLOAT_EQ(World().Time.TimeScale(), 1.0f);
        EXPECT_EQ(TessaroCore::PendingScene(), target);
        Frames();
        ASSERT_EQ(ActiveName(), "LoadingScreen");
        app->Canvas().SetScreen(sizes[change % 3]);

        std::vector<float> fills = PlayUntil(target);
        ASSERT_EQ(ActiveName(), target);
        // 30 frames of 1/60 s make the half second.
        ASSERT_GE(fills.size(), 30u) << "half a second of waiting, then the load";
        EXPECT_FLOAT_EQ(fills.front(), 0.0f) << "the bar starts empty";
        // Equal neighbours count as sorted, so a bar that stood still would pass; the next check
        // therefore asks for three different fills.
        EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "and only fills";
        EXPECT_GE(std::set<float>(fills.begin(), fills.end()).size(), 3u) << "it moved while the level loaded";

        EXPECT_EQ(CoreTestAudio::Instance(), audio.Get());
        EXPECT_FALSE(before) << "the old scene's transient managers died with it";
        ASSERT_NE(CoreTestStage::Instance(), nullptr);
        // A single entry shows that this manager is new and was notified once, for its own scene.
        EXPECT_EQ(CoreTestStage::Instance()->ScenesSeen, std::vector<std::string>{target});
    }
    EXPECT_EQ(audio->AwakeCount, 1);
    // One for the first MainMenu, then two for each of the 50 changes: 101.
    EXPECT_EQ(audio->ScenesSeen.size(), 1u + 2u * 50u) << "each level and each visit of the loading scene";
}

TEST_F(LevelLoadingTest, TheCityFillsOnlyAQuarterOfTheBar) {
    Load("MainMenu");
    TessaroCore::Instance()->LoadLevel("TheCity");
    std::vector<float> fills = PlayUntil("TheCity");
    ASSERT_EQ(ActiveName(), "TheCity");
    ASSERT_FALSE(fills.empty());
    EXPECT_GT(fills.back(), 0.0f);
    // The highest fill is checked, not just the last, so the bar may not overshoot at any recorded
    // frame.
    EXPECT_LE(*std::max_element(fills.begin(), fills.end()), SceneLoadingManager::CityShare);
}

TEST_F(LevelLoadingTest, WithoutAPendingSceneTheFallbackLoadsAndThePendingSceneIsKept) {
    LogCapture capture;
    // Entered directly instead of through LoadLevel, so no scene is pending.
    Load("LoadingScreen");
    PlayUntil("MainMenu");
    EXPECT_EQ(ActiveName(), "MainMenu");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Pending scene not set! Loading fallback scene \"MainMenu\"..."));

    TessaroCore::Instance()->LoadLevel("Arena");
    PlayUntil("Arena");
    // Again entered directly: the name left by the LoadLevel above is what leads back to Arena.
    Load("LoadingScreen");
    PlayUntil("Arena");
    EXPECT_EQ(ActiveName(), "Arena") << "the pending scene is never cleared";

    // Drops the earlier messages, so the check below cannot match the first fallback.
    capture.Clear();
    TessaroCore::Instance()->LoadLevel("Nowhere");
    PlayUntil("MainMenu");
    EXPECT_EQ(ActiveName(), "MainMenu");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene \"Nowhere\" does not exist. Loading fallback scene"));
}

TEST_F(LevelLoadingTest, PausingFollowsTheTimeScale) {
    Load("MainMenu");
    TessaroCore::SetPaused(true);
    EXPECT_FLOAT_EQ(World().Time.TimeScale(), 0.0f);
    // No separate pause flag is involved: a scale of 0.0005 set directly reads as paused, while
    // 0.001 already reads as running.
    World().Time.SetTimeScale(0.0005f);
    EXPECT_TRUE(TessaroCore::IsPaused());
    World().Time.SetTimeScale(0.001f);
    EXPECT_FALSE(TessaroCore::IsPaused());
    TessaroCore::SetPaused(false);
    EXPECT_FLOAT_EQ(World().Time.TimeScale(), 1.0f);
}

TEST_F(LevelLoadingTest, TheLevelManagerLoadsDirectlyAndCanCarryTheSceneOver) {
    Load("MainMenu");
    LevelManager* levels = LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    std::vector<std::string> loaded;
    levels->OnLevelLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });

    LogCapture capture;
    levels->LoadLevel("Arena", false);
    // The load is spread over frames, so a few are played before the result is read.
    Frames(3);
    EXPECT_EQ(ActiveName(), "Arena");
    EXPECT_EQ(loaded, std::vector<std::string>{"Arena"});
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Loading level \"Arena\"..."));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Done loading level \"Arena\"."));
    // The slot's object belongs to the new scene, not to the one just left.
    EXPECT_EQ(TessaroCore::GetTransform(CoreTransforms::Players)->OwnerScene(), &World().ActiveScene());

    levels->LoadLevel("TheCity", true);
    Frames(3);
    EXPECT_EQ(ActiveName(), "TheCity");
    // The marker comes from Arena and is now found in TheCity. It has no parent and the container
    // used for the move is gone, so the carried objects were unpacked to the top level.
    Platform::SceneObject* carried = World().Find("MarkerArena");
    ASSERT_NE(carried, nullptr) << "the old scene's objects came along";
    EXPECT_EQ(carried->Parent(), nullptr);
    EXPECT_EQ(World().Find("CarryOverContainer"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Arena", "TheCity"}));
}

}  // namespace
}  // namespace Velmora::Testing
