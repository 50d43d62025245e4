/*
 * Sums and prints a match's earnings, holding coin totals at the int limits.
 */
#include "game/gameplay/PlayerRewards.h"

#include <limits>

#include "platform/base/Format.h"

namespace Velmora::Gameplay {

int SaturatingAdd(int a, int b) {
    // The sum is formed in the wider type because signed int overflow is undefined. 2147483647 + 1
    // is thus computed exactly, then held at 2147483647.
    long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

std::string PlayerRewards::ToString() const {
    return Platform::Format("[PlayerRewards] Rank money: {0}, crash money: {1}, XP: {2}, ", CompletionMoney, CrashMoney,
                            XpGained) +
           Platform::Format("VC: {0}.", VcGained);
}

int PlayerRewards::TotalMoney() const { return SaturatingAdd(CrashMoney, CompletionMoney); }

}  // namespace Velmora::Gameplay
