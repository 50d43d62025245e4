// The derby mode's finish: the boosts used up, the rankings, the place's rewards, the mission saved, the profile
// paid and the result screens opened, once.

#include <algorithm>

#include "engine/gameplay/Missions.h"
#include "engine/gui/MenuManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GameOverCauseMenu.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"

namespace Velmora::Gameplay {

namespace {

// Sent as the value of the finished event when no derby mission is current.
constexpr float NoMission = -1.0f;

}  // namespace

int DerbyGameMode::FindPositionInRankings(const AdvancedCar* car) const {
    if (!car) return -1;
    // The cast only serves to build a Ref for the comparison; the car isn't changed. A match at
    // index 0 gives place 1.
    auto found = std::find(rankings.begin(), rankings.end(), Platform::Ref<AdvancedCar>(const_cast<AdvancedCar*>(car)));
    return found == rankings.end() ? -1 : static_cast<int>(found - rankings.begin()) + 1;
}

void DerbyGameMode::Finish() {
    // A second call has to stop here, or the profile would be paid twice.
    if (HasFinished()) return;
    VmGameMode::Finish();
    if (auto* garage = Management::GarageManager::Instance())
        if (Management::CarBoostStorage* boosts = garage->BoostStorage()) {
            boosts->Clear();
            boosts->SaveToPreferences();
        }
    // The order matters: the rewards look up the player's place in the rankings, and the profile
    // below is paid from the finished rewards.
    UpdateRankings();
    UpdatePlayerRewards();
    if (auto* missions = TessaroEngine::Gameplay::MissionManager::Instance()) missions->SaveMission();
    Platform::Log::Info("Player reward:\n" + rewards.ToString());
    if (Management::PlayerProfile* profile = Management::PlayerProfile::Instance()) {
        profile->AddDollars(rewards.TotalMoney());
        profile->SetXp(SaturatingAdd(profile->XP(), rewards.XpGained));
        profile->Save();
    }
    if (gameOverCause == Gameplay::GameOverCause::PlayerRearWheelsGone) {
        auto* menus = TessaroEngine::Gui::MenuManager::Instance();
        auto* cause = menus ? menus->ActivateMenu<Gui::GameOverCauseMenu>() : nullptr;
        // The results wait until the cause menu closes. If that menu can't be opened, they open at
        // once, so the player still reaches them.
        if (cause)
            cause->OnClosed.Subscribe(this, &DerbyGameMode::OpenGameOverMenuHandler);
        else
            OpenGameOverMenu();
    } else {
        OpenGameOverMenu();
    }
    DerbyMission* mission = Mission();
    Analytics::AnalyticsManager::TrackEvent("progression:mission:finished",
                                            mission ? static_cast<float>(mission->Number) : NoMission);
}

void DerbyGameMode::UpdatePlayerRewards() {
    int position = FindPositionInRankings(PlayerCar());
    DerbyMission* mission = Mission();
    // An unranked car or a missing mission leaves the completion money and the XP as they were.
    if (position < 1 || !mission) return;
    auto index = static_cast<std::size_t>(position - 1);
    // Place 1 reads entry 0. The two lists are checked separately, as their lengths may differ:
    // place 4 with three money entries and five XP entries gets XP but no completion money.
    if (index < mission->RewardMoneyPerRank.size()) rewards.CompletionMoney = mission->RewardMoneyPerRank[index];
    if (index < mission->XPRewardPerRank.size()) rewards.XpGained = mission->XPRewardPerRank[index];
}

void DerbyGameMode::OpenGameOverMenu() {
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->ActivateMenu<Gui::EndPositionMenu>();
}

void DerbyGameMode::OnPlayerLevelingRewardReceived(int reward, int newLevel) {
    rewards.ReceivedLevelUpReward = true;
    rewards.RewardLevel = newLevel;
    // Several level-ups add up here, while RewardLevel keeps just the last one: rewards of 5 and
    // 10 give 15.
    rewards.VcGained = SaturatingAdd(rewards.VcGained, reward);
}

}  // namespace Velmora::Gameplay
