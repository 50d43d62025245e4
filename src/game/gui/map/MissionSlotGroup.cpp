/*
 * Decides which groups of missions are open and passes that on to their slots. On being enabled, a
 * group asks its predecessor whether it is finished, then unlocks or locks its own slots and
 * refreshes them. Slots are collected on first use, so a predecessor can answer even before it has
 * been enabled itself.
 */
#include "game/gui/map/MissionSlotGroup.h"

#include "game/gameplay/DerbyMission.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

void MissionSlotGroup::Describe(Platform::Fields<MissionSlotGroup>& fields) {
    fields.Add("PrecedingGroup", &MissionSlotGroup::PrecedingGroup);
}

void MissionSlotGroup::OnEnable() { UpdateMissionSlots(); }

void MissionSlotGroup::Initialize() {
    missionSlots.clear();
    for (MissionSlot* slot : Owner().GetComponentsInChildren<MissionSlot>(false)) missionSlots.emplace_back(slot);
    initialized = true;
}

const std::vector<Platform::Ref<MissionSlot>>& MissionSlotGroup::MissionSlots() {
    if (!initialized) Initialize();
    return missionSlots;
}

bool MissionSlotGroup::IsSlotOpen(const MissionSlot& slot) {
    if (!slot.Mission || !slot.Mission->HasFinishedInRankings()) return true;
    // Place 3 is done, place 4 leaves the slot open.
    return slot.Mission->GetHighestPositionInRankings() > FinishingPlace;
}

bool MissionSlotGroup::IsFinished() {
    // Once stored, the answer ignores later race results and changes to DeveloperUnlockAll; only
    // SetFinished replaces it.
    if (hasFinishedBeenCached) return isFinished;
    const auto& slots = MissionSlots();
    MissionSelectMenu* map = MissionSelectMenu::Instance();
    // Stands unless an open slot is found, so a group without slots counts as finished, as does
    // each group asked while DeveloperUnlockAll is on.
    bool finished = true;
    if (!map || !map->DeveloperUnlockAll) {
        for (const auto& slot : slots) {
            if (slot && IsSlotOpen(*slot)) {
                finished = false;
                break;
            }
        }
    }
    SetFinished(finished);
    return isFinished;
}

void MissionSlotGroup::SetFinished(bool finished) {
    isFinished = finished;
    hasFinishedBeenCached = true;
}

bool MissionSlotGroup::IsPrecedingGroupFinished() { return !PrecedingGroup || PrecedingGroup->IsFinished(); }

void MissionSlotGroup::UpdateMissionSlots() {
    bool unlocked = IsPrecedingGroupFinished();
    for (const auto& slot : MissionSlots()) {
        if (!slot) continue;
        // Set before the refresh, which tints only unlocked slots.
        slot->SetUnlocked(unlocked);
        slot->RefreshSlot();
    }
}

}  // namespace Velmora::Gui
