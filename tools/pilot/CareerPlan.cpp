/*
 * Decides where a career run goes next and what it spends coins on, from the map's slots, the
 * garage and the coins the caller passes in. The only state it changes is the count of failed
 * tries per event and the last event played, both written by Played. Through Struggling these
 * loosen WorthBuying, so repeated failures shift coins from the next car to upgrades.
 */
#include "CareerPlan.h"

#include <algorithm>

#include "engine/gameplay/Missions.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/map/MissionSlot.h"
#include "game/gui/map/MissionSlotGroup.h"
#include "game/management/CarSlot.h"
#include "game/management/CarUpgrade.h"
#include "game/management/GarageManager.h"
#include "game/shop/ShopProduct.h"

namespace Velmora::Pilot {

using Management::GarageManager;

Gui::MissionSlot* CareerPlan::NextEvent(const Gui::MissionSelectMenu& map, int coins) const {
    // Fallback when no open event is affordable: the slot with the best first-rank prize after its
    // fee. Starting at -1 admits an event that just breaks even but none that loses coins; a tie
    // keeps the earlier slot.
    Gui::MissionSlot* farm = nullptr;
    int farmPrize = -1;
    auto* manager = TessaroEngine::Gameplay::MissionManager::Instance();
    if (!manager || !manager->MissionDatabase) return nullptr;
    const auto& career = manager->MissionDatabase->Missions;
    for (const auto& slot : map.MissionSlots()) {
        if (!slot || !slot->Mission || !slot->IsUnlocked()) continue;
        // Only the career's events count; the map may lead elsewhere too.
        if (std::find(career.begin(), career.end(), slot->Mission.Get()) == career.end()) continue;
        const Gameplay::DerbyMission& mission = *slot->Mission;
        bool affordable = mission.EntryFee <= coins;
        if (Gui::MissionSlotGroup::IsSlotOpen(*slot)) {
            if (affordable) return slot.Get();
            // An open event that costs too much is passed over, not farmed.
            continue;
        }
        int prize = mission.RewardMoneyPerRank.empty() ? 0 : mission.RewardMoneyPerRank.front();
        if (affordable && prize - mission.EntryFee > farmPrize) {
            farmPrize = prize - mission.EntryFee;
            farm = slot.Get();
        }
    }
    return farm;
}

// The last unlocked car wins, which is the best one only while the garage lists its cars cheapest
// first.
Management::CarSlot* CareerPlan::CarToDrive() {
    auto* garage = GarageManager::Instance();
    if (!garage) return nullptr;
    Management::CarSlot* best = nullptr;
    for (const auto& slot : garage->CarSlots())
        if (slot && slot->Car() && slot->IsUnlocked) best = slot.get();
    return best;
}

Management::CarSlot* CareerPlan::CarToBuy(int coins, int fee) const {
    auto* garage = GarageManager::Instance();
    if (!garage) return nullptr;
    for (const auto& slot : garage->CarSlots()) {
        if (!slot || !slot->Car() || slot->IsUnlocked) continue;
        const Shop::ShopProduct* product = garage->GetCarShopProduct(slot.get());
        // Cars come cheapest first: the first one not owned is the next to save for.
        return product && coins - product->PriceDollars >= FeesKept * fee ? slot.get() : nullptr;
    }
    return nullptr;
}

bool CareerPlan::WorthBuying(const Management::CarUpgrade& upgrade, const Management::CarSlot& car, int coins,
                             int fee) const {
    // Without a price above zero there is nothing to weigh against the reserve.
    if (upgrade.IsSelectableWhenUnlocked() || upgrade.PriceDollars <= 0) return false;
    // With 1000 coins, a fee of 100 and a next car at 700, an upgrade for 300 leaves 700, short of
    // the reserve of 800. While struggling the reserve is the fee alone, and it is bought.
    int reserve = fee;
    auto* garage = GarageManager::Instance();
    if (garage && UpgradeLevels(car) >= LevelsBeforeSaving && !Struggling()) {
        for (const auto& slot : garage->CarSlots()) {
            if (!slot || !slot->Car() || slot->IsUnlocked) continue;
            if (const Shop::ShopProduct* next = garage->GetCarShopProduct(slot.get())) reserve += next->PriceDollars;
            break;
        }
    }
    return coins - upgrade.PriceDollars >= reserve;
}

void CareerPlan::Played(const Gameplay::DerbyMission& mission, bool placed) {
    lastMission = mission.ID;
    if (placed)
        failedTries.erase(mission.ID);
    else
        ++failedTries[mission.ID];
}

int CareerPlan::UpgradeLevels(const Management::CarSlot& car) {
    auto* garage = GarageManager::Instance();
    if (!garage || !garage->CarUpgradeDatabase) return 0;
    const Management::CarUpgradeDatabase& upgrades = *garage->CarUpgradeDatabase;
    int owned = 0;
    for (const auto* group : {&upgrades.Armor, &upgrades.Brakes, &upgrades.Engine, &upgrades.Wheels})
        for (const auto& upgrade : *group)
            if (upgrade && car.HasUpgrade(*upgrade)) ++owned;
    return owned;
}

// Looks at the last event played only; failures at other events stay counted until those are
// placed.
bool CareerPlan::Struggling() const {
    auto found = failedTries.find(lastMission);
    return found != failedTries.end() && found->second >= TriesBeforeSpending;
}

}  // namespace Velmora::Pilot
