#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/gameplay/GameMode.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/PerRun.h"

namespace TessaroEngine::Gameplay {

/// A level, the game mode to run there and a difficulty; counts its completions in the stored preferences.
class Mission : public Platform::Component {
public:
    static constexpr std::string_view KeyPrefix = "MISSION_";
    static constexpr std::string_view CompletionCountSegment = "COMPLETIONCOUNT_";

    std::string Name;                            ///< shown to the player
    std::string ID;                              ///< part of the stored keys
    Platform::Ref<Gameplay::GameMode> GameMode;  ///< a template
    Gameplay::Difficulty Difficulty = Gameplay::Difficulty::Low;
    std::string LevelName;  ///< the scene to load
    Platform::Ref<Platform::Sprite> LevelMinimapImage;

    static void Describe(Platform::Fields<Mission>& fields);

    /// Adds one to the stored completion count.
    virtual void Save();
    int GetMissionCompletionCount() const;

protected:
    /// "MISSION_" followed by the suffix.
    std::string GetPreferencesKey(std::string_view suffix) const;

private:
    std::string GetMissionCompletionCountKey() const;
};

class MissionDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<Mission>> Missions;
    static void Describe(Platform::Fields<MissionDatabase>& fields);
};

/// Holds the chosen mission for the whole run (so it survives the change from the menus into its level), starts
/// its game mode when a gameplay scene has loaded, and saves its completion when the game mode asks.
class MissionManager : public Core::Manager<MissionManager> {
public:
    int TestMissionIndex = 2;  ///< mission started in a level when none was chosen; -1 for none
    Platform::Ref<Gameplay::MissionDatabase> MissionDatabase;

    static void Describe(Platform::Fields<MissionManager>& fields);
    bool IsPersistentManager() const override { return true; }

    /// The current mission, or null.
    static Gameplay::Mission* Mission() { return mission->Get(); }
    /// Makes a mission current (null allowed) and says whether its completion is saved when it ends.
    static void SetMission(Gameplay::Mission* newMission, bool trackProgress = true);
    static bool IsProgressBeingTracked() { return *isProgressBeingTracked; }
    /// The mission saved as completed last, or null.
    static Gameplay::Mission* CompletedMission() { return completedMission->Get(); }
    static void SetCompletedMission(Gameplay::Mission* completed) { *completedMission = completed; }

    /// The mission with that ID, or null with a warning.
    Gameplay::Mission* GetMissionByID(std::string_view missionID) const;
    /// Saves the current mission's completion (when tracked) and checks the achievements.
    void SaveMission();

    void OnSceneChanged() override;

protected:
    void AwakeManager() override;

private:
    void ActivateMission();
    /// Sets the mission's game mode on the scene's game mode manager, once per manager.
    void StartMissionGameMode(Gameplay::Mission& current);

    std::unordered_map<std::string, Platform::Ref<Gameplay::Mission>> missionsByID;
    Platform::Ref<GameModeManager> gameModeSetOn;

    static inline Platform::PerRun<Platform::Ref<Gameplay::Mission>> mission;
    static inline Platform::PerRun<bool> isProgressBeingTracked;
    static inline Platform::PerRun<Platform::Ref<Gameplay::Mission>> completedMission;
};

/// Something the player earns once, stored under "ACHIEVEMENTS_UNLOCKED_" and its ID.
class Achievement : public Platform::Component {
public:
    std::string ID;

    static void Describe(Platform::Fields<Achievement>& fields);

    /// Unlocks the achievement when it is locked and its conditions hold.
    void Verify();

protected:
    virtual void Unlock();
    virtual bool AreConditionsMet() = 0;
    virtual void OnUnlocked() = 0;
};

class AchievementDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<Achievement>> Achievements;
    static void Describe(Platform::Fields<AchievementDatabase>& fields);
};

/// Keeps the unlock flags in the stored preferences and checks every achievement at its start and after every
/// saved mission.
class AchievementManager : public Core::Manager<AchievementManager> {
public:
    static constexpr std::string_view KeyPrefix = "ACHIEVEMENTS_";
    static constexpr std::string_view UnlockedSegment = "UNLOCKED_";

    Platform::Ref<Gameplay::AchievementDatabase> AchievementDatabase;

    static void Describe(Platform::Fields<AchievementManager>& fields);
    bool IsPersistentManager() const override { return true; }

    /// Verifies every achievement of the database in order.
    void VerifyAll();
    static void UnlockAchievement(const Achievement& achievement) { UnlockAchievement(achievement.ID); }
    static void UnlockAchievement(std::string_view achievementID);
    /// True only for a stored 1.
    static bool IsAchievementUnlocked(const Achievement& achievement) { return IsAchievementUnlocked(achievement.ID); }
    static bool IsAchievementUnlocked(std::string_view achievementID);

protected:
    void StartManager() override { VerifyAll(); }

private:
    static std::string GetAchievementUnlockedKey(std::string_view achievementID);
};

}  // namespace TessaroEngine::Gameplay
