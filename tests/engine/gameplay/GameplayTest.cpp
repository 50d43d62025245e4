/*
 * Runs the gameplay layer through the scenes "Arena" and "Menu" and checks missions, game modes,
 * achievements and players against each other. The types at the top replace real modes,
 * achievements, cars and drivers: they count their hooks or write them to a list, and the fixture
 * registers them so that the framework can make them by type. A test loads a scene, which wakes
 * the managers, then steps frames by hand and compares the counts. Order matters: a mission set
 * with SetMission takes effect at the next load, and a log capture sees only what is logged after
 * it is made.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreFixture.h"
#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/Layers.h"
#include "platform/storage/Preferences.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Gameplay;
using Platform::LogLevel;
using Platform::Ref;

namespace Velmora::Testing {

// The counters belong to one mode object. The manager runs a copy of a template, so tests must
// read the counts from the live copy.
class GameplayTestMode : public GameMode {
public:
    bool DisableOnAwake = false;
    int Awakes = 0;
    int Starts = 0;
    int Updates = 0;
    // Makes the flag a described field. No test sets it in code, so the mode that disables itself
    // gets the value from its content.
    static void Describe(Platform::Fields<GameplayTestMode>& fields) {
        fields.Add("DisableOnAwake", &GameplayTestMode::DisableOnAwake);
    }
    void StartGameMode() override { ++Starts; }
    // Opens the claim to the tests; it gives null once every spawn point has been handed out.
    Platform::SceneObject* Claim() { return GetAndClaimFreeSpawnPoint(); }
    void FinishNow() { Finish(); }

protected:
    void AwakeGameMode() override {
        ++Awakes;
        // Disabling from inside the wake hook is the case under test: StartGameMode must still
        // arrive, while UpdateGameMode must not.
        if (DisableOnAwake) SetEnabled(false);
    }
    void UpdateGameMode() override { ++Updates; }
};

// Registered but never made the current mode, so that a typed lookup for it has to come back null.
class GameplayOtherMode : public GameMode {
protected:
    void UpdateGameMode() override {}
};

/// Holds while ConditionsHold is set; notes every check and unlock.
class GameplayTestAchievement : public Achievement {
public:
    // The three values are static because the tests never hold an achievement object; they steer
    // and observe the achievements through the class.
    static inline Platform::PerRun<bool> ConditionsHold;
    static inline Platform::PerRun<std::vector<std::string>> Checked;
    static inline Platform::PerRun<std::vector<std::string>> Unlocked;

protected:
    bool AreConditionsMet() override {
        // Noted before the answer is given, so that a check that fails is recorded too.
        Checked->push_back(ID);
        return *ConditionsHold;
    }
    void OnUnlocked() override { Unlocked->push_back(ID); }
};

// Journal must be set before the car is handed to a player, since both hooks write through it
// unchecked. Several cars can share one journal, which then shows the order of calls between them.
class GameplayTestCar : public Controllable {
public:
    std::vector<std::string>* Journal = nullptr;
    void Enter() override { Journal->push_back("enter " + Owner().Name); }
    void Leave() override { Journal->push_back("leave " + Owner().Name); }
};

class GameplayTestDriver : public Player {
public:
    int Updates = 0;
    int Resets = 0;
    void ResetInput() override { ++Resets; }

protected:
    void UpdateInput() override { ++Updates; }
};

namespace {

class GameplayTest : public CoreFixture {
protected:
    // GoogleTest builds a new fixture for each test, while the static flag lasts for the whole
    // process, so the types are registered once. The base fixture is built before they are known;
    // scenes that use them are loaded later, in the test bodies.
    GameplayTest() : CoreFixture("gameplay") {
        static bool registered = false;
        if (!registered) {
            registered = true;
            Platform::RegisterType<GameplayTestMode, GameMode>();
            Platform::RegisterType<GameplayOtherMode, GameMode>();
            Platform::RegisterType<GameplayTestAchievement, Achievement>();
            Platform::RegisterType<GameplayTestCar, Controllable>();
            Platform::RegisterType<GameplayTestDriver, Player>();
        }
    }
    Platform::Preferences& Prefs() { return app->Prefs(); }
    std::vector<GameplayTestMode*> Modes() { return World().FindObjectsOfType<GameplayTestMode>(); }
    Mission* MissionById(std::string_view id) { return MissionManager::Instance()->GetMissionByID(id); }
};

TEST_F(GameplayTest, ALevelReachedWithoutAMissionRunsTheTestMissionsModeOnce) {
    // Made before the load, because the line about the starting mission is logged while the scene
    // wakes.
    LogCapture capture;
    Load("Arena");
    ASSERT_EQ(Modes().size(), 1u) << "waking in a gameplay scene makes the mode once, not twice";
    GameplayTestMode* mode = Modes()[0];
    EXPECT_EQ(mode->Owner().Parent(), &GameModeManager::Instance()->Owner());
    EXPECT_EQ(mode->Owner().Position(), Platform::Vector3(0, 0, 5)) << "the template's placement is kept";
    EXPECT_EQ(mode->Awakes, 1);
    EXPECT_EQ(mode->Starts, 1);
    EXPECT_FALSE(mode->HasStarted()) << "the manager starts a mode without marking it";
    EXPECT_NE(mode->MainTimer(), nullptr);
    // No mission was chosen here, so "BOWL" became the current one by itself, with tracking on.
    EXPECT_EQ(MissionManager::Mission()->ID, "BOWL");
    EXPECT_TRUE(MissionManager::IsProgressBeingTracked());
    EXPECT_EQ(mode->Difficulty(), Difficulty::High);
    EXPECT_TRUE(
        capture.Contains(LogLevel::Info, "[MissionManager] Starting mission \"Bowl\" with GameMode \"Derby\"."));

    // Spawn points are handed out once each, in order.
    EXPECT_EQ(mode->Claim()->Name, "Spawn1");
    EXPECT_EQ(mode->Claim()->Name, "Spawn2");
    EXPECT_EQ(mode->Claim()->Name, "Spawn3");
    // The fourth claim on three points: null and a warning, not a point given out twice.
    EXPECT_EQ(mode->Claim(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no spawn point left"));

    Frames(2);
    // Updates counts from the moment the copy is made, so exactly 2 also means that nothing before
    // these two frames updated the mode.
    EXPECT_EQ(mode->Updates, 2);
}

TEST_F(GameplayTest, AChosenMissionRunsOnlyInAGameplaySceneAndSavesOnlyWhenTracked) {
    Load("Menu");
    ASSERT_NE(GameModeManager::Instance(), nullptr);
    EXPECT_EQ(Modes().size(), 1u) << "waking where a game mode manager is, the test mission starts anyway";
    Mission* yard = MissionById("YARD");
    ASSERT_NE(yard, nullptr);
    // Choosing the mission starts nothing yet. The same scene is loaded again to show that the
    // chosen mission, unlike the test mission above, is held back outside gameplay scenes.
    MissionManager::SetMission(yard);
    Load("Menu");
    EXPECT_TRUE(Modes().empty()) << "a scene that is not a gameplay scene runs no mission";

    Load("Arena");
    ASSERT_EQ(Modes().size(), 1u);
    GameplayTestMode* mode = Modes()[0];
    EXPECT_EQ(GameModeManager::Instance()->GameMode(), mode);
    EXPECT_FALSE(mode->Enabled()) << "a mode that disabled itself while waking stays disabled";
    EXPECT_EQ(mode->Starts, 1);
    Frames(2);
    EXPECT_EQ(mode->Updates, 0);

    // The manager has already checked the achievements by itself; without clearing, those entries
    // would be counted with the saves below.
    GameplayTestAchievement::Checked->clear();
    // The false turns tracking off. SaveMission then leaves the completion count at 0, the
    // completed mission null and the achievements unchecked.
    MissionManager::SetMission(yard, false);
    MissionManager::Instance()->SaveMission();
    EXPECT_EQ(yard->GetMissionCompletionCount(), 0);
    EXPECT_TRUE(GameplayTestAchievement::Checked->empty()) << "not even the achievement pass";
    EXPECT_EQ(MissionManager::CompletedMission(), nullptr);

    MissionManager::SetMission(yard);
    MissionManager::Instance()->SaveMission();
    // Saved twice on purpose: the stored count goes to 2, and with both achievements still locked
    // each save checks two of them, 2 x 2 = 4 entries.
    MissionManager::Instance()->SaveMission();
    EXPECT_EQ(Prefs().GetInt("MISSION_COMPLETIONCOUNT_YARD"), 2);
    EXPECT_EQ(MissionManager::CompletedMission(), yard);
    EXPECT_EQ(GameplayTestAchievement::Checked->size(), 4u) << "two achievements, checked after each save";

    LogCapture capture;
    EXPECT_EQ(MissionById("NOPE"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Mission with ID \"NOPE\" could not be found."));
}

TEST_F(GameplayTest, AchievementsUnlockOnceInDatabaseOrder) {
    Load("Menu");
    ASSERT_NE(AchievementManager::Instance(), nullptr);
    Frames();  // the manager's start verified everything once, with no condition holding
    EXPECT_EQ(*GameplayTestAchievement::Checked, (std::vector<std::string>{"FIRST", "SECOND"}));
    EXPECT_TRUE(GameplayTestAchievement::Unlocked->empty());

    Prefs().SetInt("ACHIEVEMENTS_UNLOCKED_SECOND", 2);
    EXPECT_FALSE(AchievementManager::IsAchievementUnlocked("SECOND")) << "only a stored 1 counts";
    // Written straight into the preferences, so FIRST counts as unlocked without its OnUnlocked
    // having run. That is why neither list below may contain it.
    Prefs().SetInt("ACHIEVEMENTS_UNLOCKED_FIRST", 1);
    GameplayTestAchievement::Checked->clear();
    *GameplayTestAchievement::ConditionsHold = true;
    LogCapture capture;
    AchievementManager::Instance()->VerifyAll();
    EXPECT_EQ(*GameplayTestAchievement::Checked, std::vector<std::string>{"SECOND"})
        << "an unlocked achievement is not checked";
    EXPECT_EQ(*GameplayTestAchievement::Unlocked, std::vector<std::string>{"SECOND"});
    EXPECT_EQ(Prefs().GetInt("ACHIEVEMENTS_UNLOCKED_SECOND"), 1);
    // SECOND is now stored as 1 like FIRST, so this pass finds nothing left to unlock, although
    // the conditions still hold.
    AchievementManager::Instance()->VerifyAll();
    EXPECT_EQ(GameplayTestAchievement::Unlocked->size(), 1u);
    // The capture was made just before the first pass, so one Info line across both passes means
    // one announcement per unlock.
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Achievement unlocked: Second"));
}

TEST_F(GameplayTest, TheGameModeManagerWakesStartsAndAnnouncesModes) {
    Load("Menu");
    GameModeManager* modes = GameModeManager::Instance();
    auto* derby = app->Content().Load<GameplayTestMode>("Modes/Derby");
    ASSERT_NE(derby, nullptr);
    int announced = 0;
    modes->OnGameModeStarted.Subscribe([&](GameMode&) { ++announced; });
    // The false asks for the mode to be made and woken but not started: Awakes is 1 while Starts
    // stays 0 until StartGameMode is called.
    modes->SetGameMode(*derby, false);
    auto* mode = modes->GetGameMode<GameplayTestMode>();
    ASSERT_NE(mode, nullptr);
    EXPECT_NE(mode, derby) << "a copy, not the template";
    EXPECT_EQ(mode->Awakes, 1);
    EXPECT_EQ(mode->Starts, 0);
    EXPECT_EQ(modes->GetGameMode<GameplayOtherMode>(), nullptr);
    modes->StartGameMode();
    modes->StartGameMode();
    EXPECT_EQ(mode->Starts, 2) << "HasStarted stays false, so a second start runs again";
    EXPECT_EQ(announced, 2);

    WorldManager* world = WorldManager::Instance();
    // Added before the mode finishes, since the test watches what finishing does to a player who
    // is already there.
    auto* driver = world->AddPlayer<GameplayTestDriver>();
    mode->FinishNow();
    // The second finish must change nothing: a repeated pass over the players would bring Resets
    // to 2.
    mode->FinishNow();
    EXPECT_TRUE(mode->HasFinished());
    EXPECT_FALSE(driver->ProcessInput);
    EXPECT_EQ(driver->Resets, 1);
}

TEST_F(GameplayTest, TheWorldManagerDescribesTheSceneAndMakesPlayers) {
    LogCapture capture;
    Load("Arena");
    WorldManager* world = WorldManager::Instance();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(world->IsGameplayScene);
    EXPECT_EQ(world->Lights.size(), 3u);
    // Asserted rather than expected, because the next line reads through it.
    ASSERT_TRUE(world->DirectionalLight);
    EXPECT_EQ(world->DirectionalLight->Owner().Name, "SunA");
    EXPECT_EQ(world->PropLayer(), Platform::Layers::NameToLayer("Props"));
    EXPECT_EQ(world->WorldLayer(), 0);
    EXPECT_EQ(world->FloorLayer(), Platform::Layers::NameToLayer("Floor"));
    EXPECT_EQ(world->MainPlayer(), nullptr);

    auto* first = world->AddPlayer<GameplayTestDriver>();
    Platform::SceneObject& spawn = World().CreateObject("Spawn");
    // Only the position is compared below; the rotation is set but not checked.
    spawn.SetPose({4, 0, 2}, Platform::Math::Euler({0, 90, 0}));
    // Deliberately a plain Player, so that asking for a GameplayTestDriver at its index fails on
    // the type.
    auto* second = world->AddPlayer<Player>(spawn);
    EXPECT_EQ(first->Owner().Name, "Player1");
    EXPECT_EQ(second->Owner().Name, "Player2");
    EXPECT_EQ(first->Owner().Parent(), WorldManager::PlayersTransform());
    EXPECT_EQ(first->Owner().Position(), Platform::Vector3(0.0f));
    EXPECT_EQ(second->Owner().Position(), Platform::Vector3(4, 0, 2));
    EXPECT_EQ(world->MainPlayer(), first);
    // Indices start at 0 while the names start at 1: "Player2" has index 1, and index 2 lies past
    // the end. Index 1 exists but has the wrong type, which gives null as well, with a warning.
    EXPECT_EQ(world->GetPlayer<Player>(2), nullptr);
    EXPECT_EQ(world->GetPlayer<GameplayTestDriver>(1), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[WorldManager] Player 1 is a Player, not a GameplayTestDriver."));

    // A controller feeds only a controllable it holds, and only while it processes input.
    std::vector<std::string> journal;
    auto& carA = World().CreateObject("CarA").AddComponent<GameplayTestCar>();
    auto& carB = World().CreateObject("CarB").AddComponent<GameplayTestCar>();
    // One journal for both cars, so that the order of leaving one and entering the other can be
    // compared.
    carA.Journal = carB.Journal = &journal;
    Frames();
    EXPECT_EQ(first->Updates, 0);
    // With nothing to control, the player's transform is its own object; once it holds a car, it
    // is the car's.
    EXPECT_EQ(&first->GetTransform(), &first->Owner());
    first->SetControllable(&carA);
    // Switching directly must leave the old car before entering the new one, without an explicit
    // release in between.
    first->SetControllable(&carB);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter CarA", "leave CarA", "enter CarB"}));
    EXPECT_EQ(&first->GetTransform(), &carB.Owner());
    Frames();
    EXPECT_EQ(first->Updates, 1);
    // The car is still held here, so the count staying at 1 comes from ProcessInput alone.
    first->ProcessInput = false;
    Frames();
    EXPECT_EQ(first->Updates, 1);
}

}  // namespace
}  // namespace Velmora::Testing
