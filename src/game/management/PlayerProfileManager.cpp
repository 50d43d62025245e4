/*
 * Creates and loads the player's profile at wake, then turns its level-up events into diamond
 * rewards. The order at wake matters: the curve is prepared before the profile reads it, and the
 * reward handler is attached only after loading. Rewards count the multiples of the interval
 * between the old and new level, so a jump over several levels pays for each multiple it passes.
 */
#include "game/management/PlayerProfileManager.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "game/shop/ShopManager.h"
#include "game/shop/Storage.h"

namespace Velmora::Management {

namespace {

constexpr int NoRewardsFromLevel = 100;
constexpr int OfflineRewardInterval = 1;  ///< levels, when billing is off
constexpr int OfflineRewardVC = 5;        ///< diamonds, when billing is off

}  // namespace

void PlayerProfileManager::Describe(Platform::Fields<PlayerProfileManager>& fields) {
    fields.Add("PlayerProfileBarTemplate", &PlayerProfileManager::PlayerProfileBarTemplate)
        .Add("StartingDollars", &PlayerProfileManager::StartingDollars)
        .Add("StartingVc", &PlayerProfileManager::StartingVc)
        .Add("XPConfiguration", &PlayerProfileManager::XPConfiguration)
        .Add("LevelRewardInterval", &PlayerProfileManager::LevelRewardInterval)
        .Add("RewardVC", &PlayerProfileManager::RewardVC);
}

void PlayerProfileManager::AwakeManager() {
    Manager::AwakeManager();
    // The profile keeps a pointer to this curve and derives its level from it while loading, so it
    // has to be ready first.
    XPConfiguration.Initialize();
    if (LevelRewardInterval < 1) {
        LogWarning(Platform::Format("LevelRewardInterval {0} is below 1. Using 1.", LevelRewardInterval));
        LevelRewardInterval = 1;
    }
    profile = std::make_unique<Management::PlayerProfile>(&XPConfiguration);
    try {
        profile->Load();
    } catch (const std::exception& error) {
        // The profile stays unloaded, so nothing of it is ever saved over what is stored.
        LogError(std::string("Unable to load the player profile: ") + error.what());
    }
    // Subscribed after Load, because loading raises the level from -1 to the stored progress; an
    // earlier subscription would pay those levels again at each start.
    profile->OnLeveledUp.Subscribe(this, &PlayerProfileManager::OnPlayerLeveledUp);

    Shop::ShopManager::Instance();
    if (!Shop::ShopManager::IsBillingEnabled()) {
        LevelRewardInterval = OfflineRewardInterval;
        RewardVC = OfflineRewardVC;
    }
}

// The field is public and can change after wake, so the divisor is held to at least 1 here as
// well.
int PlayerProfileManager::Interval() const { return std::max(1, LevelRewardInterval); }

int PlayerProfileManager::GetNextLevelForReward() const {
    int level = profile ? profile->Level() : 0;
    if (level >= NoRewardsFromLevel) return 0;
    // Always a multiple above the current level: with interval 5, level 7 gives 5 * (1 + 1) = 10,
    // and level 10 gives 15.
    return Interval() * (level / Interval() + 1);
}

int PlayerProfileManager::GetPlayerLevelingReward(int oldLevel, int newLevel) const {
    // With RewardVC 20 and interval 5, going from 4 to 11 pays 20 * (2 - 0) = 40. The product is
    // formed in long long and then clamped, so large settings cannot overflow an int.
    long long reward = static_cast<long long>(RewardVC) * (newLevel / Interval() - oldLevel / Interval());
    return static_cast<int>(std::clamp<long long>(reward, INT_MIN, INT_MAX));
}

void PlayerProfileManager::OnPlayerLeveledUp(int oldLevel, int newLevel) {
    int reward = GetPlayerLevelingReward(oldLevel, newLevel);
    if (reward < 1) return;
    profile->AddVCAmount(reward);
    LogFormat("Leveling reward for level increase from {0} to {1}: {2} VC", oldLevel, newLevel, reward);
    // Raised after the diamonds are added, so a listener that reads the balance finds the reward
    // in it.
    OnPlayerLevelingRewardReceived.Raise(reward, newLevel);
}

void PlayerProfileManager::DeveloperGiveTestXp() {
    if (profile) profile->SetXp(Shop::SaturatingAdd(profile->XP(), 500));
}

void PlayerProfileManager::DeveloperBoostToLevel(int level) {
    if (!profile) return;
    int target = XPConfiguration.GetXP(level);
    if (target > profile->XP()) profile->SetXp(target);
}

void PlayerProfileManager::DeveloperBoostToMaxLevel() { DeveloperBoostToLevel(XPConfiguration.MaxLevel()); }

}  // namespace Velmora::Management
