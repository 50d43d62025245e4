/*
 * Carries a chosen mission into its level and records what the player achieved there. Waking and
 * scene changes both lead to StartMissionGameMode, which hands the mission's template to the
 * scene's game mode manager. SaveMission later raises the stored completion count, remembers the
 * mission as completed and has the achievements verified. The mission choice lives in per-run
 * statics, while counts and unlock flags live in the preferences.
 */
#include "engine/gameplay/Missions.h"

#include "engine/core/TeDebug.h"
#include "engine/gameplay/WorldManager.h"
#include "platform/app/Application.h"
#include "platform/storage/Preferences.h"

namespace TessaroEngine::Gameplay {
namespace {

// Null when no application is current. Callers then drop their writes, read a completion count of
// 0 and see achievements as locked.
Platform::Preferences* Prefs() {
    Platform::Application* app = Platform::Application::Current();
    return app ? &app->Prefs() : nullptr;
}

}  // namespace

// ---- Missions ----------------------------------------------------------------------------------------------------

void Mission::Describe(Platform::Fields<Mission>& fields) {
    fields.Add("Name", &Mission::Name);
    fields.Add("ID", &Mission::ID);
    fields.Add("GameMode", &Mission::GameMode);
    fields.Add("Difficulty", &Mission::Difficulty);
    fields.Add("LevelName", &Mission::LevelName);
    fields.Add("LevelMinimapImage", &Mission::LevelMinimapImage);
}

std::string Mission::GetPreferencesKey(std::string_view suffix) const {
    std::string key(KeyPrefix);
    key += suffix;
    return key;
}

// ID "m1" gives "MISSION_COMPLETIONCOUNT_m1". Changing an ID or either constant leaves the old
// count behind under its old key, and missions with equal IDs share one count.
std::string Mission::GetMissionCompletionCountKey() const {
    return GetPreferencesKey(std::string(CompletionCountSegment) + ID);
}

void Mission::Save() {
    if (Platform::Preferences* prefs = Prefs()) {
        std::string key = GetMissionCompletionCountKey();
        // A missing key reads as 0, so the first completion stores 1.
        prefs->SetInt(key, prefs->GetInt(key, 0) + 1);
    }
}

int Mission::GetMissionCompletionCount() const {
    Platform::Preferences* prefs = Prefs();
    return prefs ? prefs->GetInt(GetMissionCompletionCountKey(), 0) : 0;
}

void MissionDatabase::Describe(Platform::Fields<MissionDatabase>& fields) {
    fields.Add("Missions", &MissionDatabase::Missions);
}

void MissionManager::Describe(Platform::Fields<MissionManager>& fields) {
    fields.Add("TestMissionIndex", &MissionManager::TestMissionIndex);
    fields.Add("MissionDatabase", &MissionManager::MissionDatabase);
}

// Only records the choice; the game mode is started later, by ActivateMission or OnSceneChanged.
void MissionManager::SetMission(Gameplay::Mission* newMission, bool trackProgress) {
    *isProgressBeingTracked = trackProgress;
    *mission = Platform::Ref<Gameplay::Mission>(newMission);
}

Gameplay::Mission* MissionManager::GetMissionByID(std::string_view missionID) const {
    auto found = missionsByID.find(std::string(missionID));
    // An entry whose mission is gone is treated like an unknown ID.
    if (found == missionsByID.end() || !found->second) {
        LogWarning("Mission with ID \"" + std::string(missionID) + "\" could not be found.");
        return nullptr;
    }
    return found->second.Get();
}

void MissionManager::AwakeManager() {
    missionsByID.clear();
    if (Gameplay::MissionDatabase* database = MissionDatabase.Get()) {
        for (const auto& entry : database->Missions) {
            // Empty entries are skipped, and of two missions with the same ID the later one in the
            // database wins.
            if (entry) missionsByID[entry->ID] = entry;
        }
    }
    // Comes after the map is filled, so a mode started from here can already look missions up by
    // ID.
    if (GameModeManager::Instance()) ActivateMission();
}

void MissionManager::ActivateMission() {
    Gameplay::MissionDatabase* database = MissionDatabase.Get();
    int count = database ? static_cast<int>(database->Missions.size()) : 0;
    // The test mission never replaces a chosen one. A missing database counts as 0 missions, which
    // fails the range test before the database is used; with index 2, at least three missions are
    // needed.
    if (!Mission() && TestMissionIndex >= 0 && TestMissionIndex < count) {
        SetMission(database->Missions[static_cast<std::size_t>(TestMissionIndex)].Get(), true);
    }
    Gameplay::Mission* current = Mission();
    if (!current) return;
    std::string modeName = current->GameMode ? current->GameMode->Owner().Name : std::string();
    Log("Starting mission \"" + current->Owner().Name + "\" with GameMode \"" + modeName + "\".");
    StartMissionGameMode(*current);
}

void MissionManager::OnSceneChanged() {
    WorldManager* world = WorldManager::Instance();
    // Scenes not marked as gameplay leave the current mission untouched, so it can wait through
    // menus and loading until its level arrives.
    if (!world || !world->IsGameplayScene) return;
    if (Gameplay::Mission* current = Mission()) StartMissionGameMode(*current);
}

void MissionManager::StartMissionGameMode(Gameplay::Mission& current) {
    GameModeManager* modes = GameModeManager::Instance();
    if (!modes) {
        LogWarning("The scene has no game mode manager to run mission \"" + current.Owner().Name + "\".");
        return;
    }
    // Waking in a gameplay scene both activates the mission and sees the scene: the mode is made once.
    if (gameModeSetOn == Platform::Ref<GameModeManager>(modes)) return;
    if (!current.GameMode) {
        LogWarning("Mission \"" + current.Owner().Name + "\" names no game mode.");
        return;
    }
    // Recorded before SetGameMode, which wakes and starts the mode, so a call arriving back here
    // during those steps makes no second one. The game mode manager is per scene, so a reloaded
    // level brings a different one and the mission's mode is made again.
    gameModeSetOn = Platform::Ref<GameModeManager>(modes);
    modes->SetGameMode(*current.GameMode, true);
}

void MissionManager::SaveMission() {
    Gameplay::Mission* current = Mission();
    if (!IsProgressBeingTracked() || !current) return;
    current->Save();
    SetCompletedMission(current);
    // Verified last, so conditions that read the completion count or CompletedMission already see
    // this mission.
    if (AchievementManager* achievements = AchievementManager::Instance()) achievements->VerifyAll();
}

// ---- Achievements ------------------------------------------------------------------------------------------------

void Achievement::Describe(Platform::Fields<Achievement>& fields) { fields.Add("ID", &Achievement::ID); }

void Achievement::Verify() {
    // The stored flag is tested first, so the conditions of an unlocked achievement are not
    // evaluated again.
    if (!AchievementManager::IsAchievementUnlocked(*this) && AreConditionsMet()) Unlock();
}

void Achievement::Unlock() {
    Core::TeDebug::Log("Achievement unlocked: " + Owner().Name);
    // The flag is written before OnUnlocked, so a further Verify caused by that hook finds the
    // achievement already unlocked when preferences are available.
    AchievementManager::UnlockAchievement(*this);
    OnUnlocked();
}

void AchievementDatabase::Describe(Platform::Fields<AchievementDatabase>& fields) {
    fields.Add("Achievements", &AchievementDatabase::Achievements);
}

void AchievementManager::Describe(Platform::Fields<AchievementManager>& fields) {
    fields.Add("AchievementDatabase", &AchievementManager::AchievementDatabase);
}

void AchievementManager::VerifyAll() {
    Gameplay::AchievementDatabase* database = AchievementDatabase.Get();
    if (!database) return;
    // Iterates over a copy because Verify runs subclass code; a change to the database's list from
    // there would otherwise invalidate the loop.
    auto achievements = database->Achievements;
    for (const auto& achievement : achievements) {
        if (achievement) achievement->Verify();
    }
}

// ID "a1" gives "ACHIEVEMENTS_UNLOCKED_a1". Writing and reading both build the key here, so the
// two cannot drift apart.
std::string AchievementManager::GetAchievementUnlockedKey(std::string_view achievementID) {
    std::string key(KeyPrefix);
    key += UnlockedSegment;
    key += achievementID;
    return key;
}

void AchievementManager::UnlockAchievement(std::string_view achievementID) {
    if (Platform::Preferences* prefs = Prefs()) prefs->SetInt(GetAchievementUnlockedKey(achievementID), 1);
}

bool AchievementManager::IsAchievementUnlocked(std::string_view achievementID) {
    Platform::Preferences* prefs = Prefs();
    return prefs && prefs->GetInt(GetAchievementUnlockedKey(achievementID), 0) == 1;
}

}  // namespace TessaroEngine::Gameplay
