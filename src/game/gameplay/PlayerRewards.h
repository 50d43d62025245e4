#pragma once

#include <string>

namespace Velmora::Gameplay {

/// What the player earned in one match; the result screens read it after the finish.
struct PlayerRewards {
    int CompletionMoney = 0;  ///< coins for the place (endless: for the waves)
    int CrashMoney = 0;       ///< coins for hits and wrecks during the match
    int XpGained = 0;         ///< experience for the place
    bool ReceivedLevelUpReward = false;
    int RewardLevel = 0;      ///< the level that paid the level-up reward
    int NextRewardLevel = 0;  ///< the derby modes leave it at 0
    int VcGained = 0;         ///< diamonds paid by level-up rewards during the finish

    /// "[PlayerRewards] Rank money: 800, crash money: 230, XP: 500, VC: 0."
    std::string ToString() const;
    /// Coins for the player's profile: place plus crash money, saturating at the largest int.
    int TotalMoney() const;
};

/// a + b, held at the largest or smallest int instead of wrapping.
int SaturatingAdd(int a, int b);

}  // namespace Velmora::Gameplay
