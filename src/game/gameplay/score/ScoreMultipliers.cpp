/*
 * Sums the wave bonuses and works out the time and smash factors.
 */
#include "game/gameplay/score/ScoreMultipliers.h"

#include <algorithm>

namespace Velmora::Gameplay {

float ScoreMultiplier::GetCombinedMultiplier(const std::vector<std::shared_ptr<ScoreMultiplier>>& multipliers) {
    float combined = 1.0f;
    // Factors are added, not multiplied: 0.75 and 0.3 give 2.05.
    for (const auto& multiplier : multipliers)
        if (multiplier && multiplier->GetPassed()) combined += multiplier->GetMultiplier();
    return combined;
}

float TimeScoreMultiplier::GetMultiplier() const {
    // 30 s gives (120 - 30) / 120 = 0.75.
    return std::clamp((TimeLimit - Result.ElapsedTime) / TimeLimit, 0.0f, 1.0f);
}

float BestSmashScoreMultiplier::GetMultiplier() const {
    // 7.5 damage gives 0.5 * 0.3 = 0.15.
    return std::clamp(Result.HighestSmashDamage / FullSmash, 0.0f, 1.0f) * MaxBonus;
}

}  // namespace Velmora::Gameplay
