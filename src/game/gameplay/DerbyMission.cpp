/*
 * Records the player's best place in a mission and decides when a mission achievement is met.
 * Saving a mission asks the current game mode for the player's place and hands it to
 * SaveBestPosition, which compares it with the one stored in the shop's preferences under a key
 * made from the mission's ID. A lower number is a better place.
 */
#include "game/gameplay/DerbyMission.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/gameplay/GameMode.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/shop/Storage.h"
#include "game/social/Leaderboard.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gameplay {

namespace {

constexpr int NoPosition = -1;

/// The player's 1-based place in the mode's rankings; NoPosition when the player has none, and std::nullopt when
/// the mode keeps no rankings.
std::optional<int> PlayerPositionInRankings(TessaroEngine::Gameplay::GameMode* mode) {
    auto* derby = dynamic_cast<DerbyGameMode*>(mode);
    // Covers a missing mode, a mode of another kind and a derby mode without rankings alike, so
    // Save leaves quietly instead of warning about a place.
    if (!derby || !derby->HasRankings()) return std::nullopt;
    return derby->FindPositionInRankings(derby->PlayerCar());
}

}  // namespace

void DerbyMission::Describe(Platform::Fields<DerbyMission>& fields) {
    fields.Add("Number", &DerbyMission::Number)
        .Add("Laps", &DerbyMission::Laps)
        .Add("Opponents", &DerbyMission::Opponents)
        .Add("RewardMoneyPerRank", &DerbyMission::RewardMoneyPerRank)
        .Add("XPRewardPerRank", &DerbyMission::XPRewardPerRank)
        .Add("Conditions", &DerbyMission::Conditions)
        .Add("EntryFee", &DerbyMission::EntryFee)
        .Add("AIDifficulty", &DerbyMission::AIDifficulty)
        .Add("Leaderboard", &DerbyMission::Leaderboard)
        .Add("EntryFeeRemoved", &DerbyMission::EntryFeeRemoved);
}

void DerbyMission::Save() {
    // Runs first so that the completion is counted even when one of the early returns below skips
    // the ranking.
    Mission::Save();
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    if (!modes) {
        Platform::Log::Warning("Unable to save mission rankings: GameModeManager could not be found.");
        return;
    }
    std::optional<int> position = PlayerPositionInRankings(modes->GameMode());
    if (!position) return;
    // The value may still be NoPosition here: rankings exist, but the player is not in them.
    // SaveBestPosition turns that case away with a warning.
    SaveBestPosition(*position);
}

void DerbyMission::SaveBestPosition(int position) {
    if (position == NoPosition) {
        Platform::Log::Warning("Can't save player ranking because player position is -1.");
        return;
    }
    Platform::Preferences& prefs = Shop::Prefs();
    std::string key = GetBestPositionKey();
    // With 3 stored, a 2 replaces it, while a 3 or 4 writes nothing. Without a stored key the
    // first place is written whatever it is.
    if (HasFinishedInRankings()) {
        int best = GetHighestPositionInRankings();
        // A stored place below 1 is no place at all; any real one beats it.
        if (position < best || best < 1) {
            prefs.SetInt(key, position);
            Platform::Log::Info(Platform::Format(
                "Saved new best position in rankings. Previous best: {0}, current: {1}.", best, position));
        }
    } else {
        prefs.SetInt(key, position);
        Platform::Log::Info(Platform::Format("Saved new best position in rankings (position: {0})", position));
    }
}

std::string DerbyMission::GetBestPositionKey() const {
    return GetPreferencesKey(std::string(BestPositionSegment) + ID);
}

int DerbyMission::GetHighestPositionInRankings() const {
    return Shop::ReadStoredInt(Shop::Prefs(), GetBestPositionKey(), NoPosition);
}

bool DerbyMission::HasFinishedInRankings() const { return Shop::Prefs().HasKey(GetBestPositionKey()); }

void DerbyMission::DeveloperRemoveEntryFee() {
    if (EntryFeeRemoved) return;
    // Takes the fee out of each reward before the fee itself is zeroed; the other order would
    // subtract nothing. A fee of 400 turns 800, 500, 300 into 400, 100, 0, the last held at zero.
    // The flag makes later calls return at once.
    for (int& reward : RewardMoneyPerRank) reward = std::max(0, reward - EntryFee);
    EntryFee = 0;
    EntryFeeRemoved = true;
}

// ---- Mission achievements ------------------------------------------------------------------------------------------

void MissionAchievement::Describe(Platform::Fields<MissionAchievement>& fields) {
    fields.Add("UnlockCarTemplate", &MissionAchievement::UnlockCarTemplate)
        .Add("Missions", &MissionAchievement::Missions);
}

bool MissionAchievement::AreConditionsMet() {
    // Without a mission manager the achievement stays locked.
    if (!TessaroEngine::Gameplay::MissionManager::Instance()) return false;
    for (const auto& mission : Missions) {
        if (!mission) {
            Platform::Log::Warning("Found an null mission reference for achievement \"" + Owner().Name +
                                   "\". Ignoring.");
            // Null entries neither block nor satisfy the achievement; the remaining missions
            // decide, and a list with none left counts as met.
            continue;
        }
        if (mission->GetMissionCompletionCount() == 0) return false;
    }
    return true;
}

void MissionAchievement::OnUnlocked() { Platform::Log::Info("Achievement \"" + Owner().Name + "\" unlocked."); }

}  // namespace Velmora::Gameplay
