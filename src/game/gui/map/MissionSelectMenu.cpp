/*
 * Runs the mission map: it gathers the slots and groups, keeps one of the slots selected and leads
 * from there to the start of a mission. A slot click or the automatic choice ends in
 * SetSelectedMissionSlot, which moves the glow onto the slot and hands the slot to the details
 * popup. While a slot is selected, each frame pulses it. UnsetSelectedMissionSlot undoes all this,
 * and runs before a new selection, on a map drag, on a background click and on closing. The
 * popup's start event comes back to OnStartMissionClicked, which checks the fee before it sets the
 * mission.
 */
#include "game/gui/map/MissionSelectMenu.h"

#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "engine/tools/Extensions.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/ShowcaseAudio.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/map/CarSelectionLink.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/PlayerProfile.h"
#include "game/management/PlayerProfileManager.h"
#include "game/management/VmMissionManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Tools::RectTransformExtensions;

void MissionSelectMenu::Describe(Fields<MissionSelectMenu>& fields) {
    fields.Add("SlotBorderGlow", &MissionSelectMenu::SlotBorderGlow)
        .Add("PlayerProfileSprite", &MissionSelectMenu::PlayerProfileSprite)
        .Add("ButtonBack", &MissionSelectMenu::ButtonBack)
        .Add("ButtonGarage", &MissionSelectMenu::ButtonGarage)
        .Add("BackgroundButton", &MissionSelectMenu::BackgroundButton)
        .Add("ScrollView", &MissionSelectMenu::ScrollView)
        .Add("MissionSlotsRoot", &MissionSelectMenu::MissionSlotsRoot)
        .Add("MissionDetailsPopupBox", &MissionSelectMenu::MissionDetailsPopupBox)
        .Add("AutoSelectFirstSlot", &MissionSelectMenu::AutoSelectFirstSlot)
        .Add("AllowDeselecting", &MissionSelectMenu::AllowDeselecting)
        .Add("DeveloperUnlockAll", &MissionSelectMenu::DeveloperUnlockAll)
        .Add("SlotPulsateSpeed", &MissionSelectMenu::SlotPulsateSpeed)
        .Add("SlotPulsateMinimumScale", &MissionSelectMenu::SlotPulsateMinimumScale);
}

MissionSelectMenu* MissionSelectMenu::Instance() { return instance->Get(); }

void MissionSelectMenu::OnCreate() {
    Menu::OnCreate();
    *instance = Ref<MissionSelectMenu>(this);
    missionSlotGroups.clear();
    missionSlots.clear();
    // Groups are taken from under MissionSlotsRoot only, while slots are taken from the whole
    // menu. A slot outside these groups can still be clicked, but the automatic choice does not
    // consider it.
    if (MissionSlotsRoot)
        for (MissionSlotGroup* group : MissionSlotsRoot->GetComponentsInChildren<MissionSlotGroup>(false))
            missionSlotGroups.emplace_back(group);
    for (MissionSlot* slot : Owner().GetComponentsInChildren<MissionSlot>(false)) {
        missionSlots.emplace_back(slot);
        slot->OnClicked.Subscribe(this, &MissionSelectMenu::OnMissionSlotSelected);
    }
    if (SlotBorderGlow) {
        // The copy waits hidden under the menu until the first selection; later selections move
        // this one copy from slot to slot.
        SceneObject& copy = GetWorld()->Instantiate(SlotBorderGlow->Owner(), &Owner());
        slotBorderGlowInst = copy.GetComponent<RectTransform>();
        copy.SetActive(false);
    }
    if (MissionDetailsPopupBox)
        MissionDetailsPopupBox->OnMissionStartClicked.Subscribe(this, &MissionSelectMenu::OnStartMissionClicked);
    if (ButtonBack) ButtonBack->OnClick.Subscribe(this, &MissionSelectMenu::OnButtonBackClicked);
    if (ButtonGarage) ButtonGarage->OnClick.Subscribe(this, &MissionSelectMenu::OnButtonGarageClicked);
    // No garage in this scene's menus: no way to it.
    if (ButtonGarage && !HasCarSelection()) ButtonGarage->Owner().SetActive(false);
    if (BackgroundButton) BackgroundButton->OnClick.Subscribe(this, &MissionSelectMenu::OnBackgroundClicked);
    if (ScrollView) ScrollView->OnBeginMapDrag.Subscribe(this, &MissionSelectMenu::OnMapDragStarted);
}

void MissionSelectMenu::OnStacked() {
    SetCarsAudioEnabled(false);
    // Hiding the popup also means that the next selection places it directly at its target instead
    // of letting it glide there.
    if (MissionDetailsPopupBox) MissionDetailsPopupBox->Owner().SetActive(false);
    if (slotBorderGlowInst) slotBorderGlowInst->Owner().SetActive(false);
}

void MissionSelectMenu::OnEnable() {
    if (PlayerProfileBar* bar = PlayerProfileBar::Instance(); bar && PlayerProfileSprite)
        bar->SetTitleSprite(PlayerProfileSprite.Get());
}

void MissionSelectMenu::OnStart() {
    Menu::OnStart();
    // Despite the flag's name, the choice falls on the next open mission, which need not be the
    // first slot.
    if (AutoSelectFirstSlot && !missionSlots.empty()) SelectNextUnplayedMissionSlot();
}

void MissionSelectMenu::OnFrame() {
    Menu::OnFrame();
    UpdateSlotPulsate();
}

void MissionSelectMenu::OnUnstacked() {
    UnsetSelectedMissionSlot(true);
    SetCarsAudioEnabled(true);
    // Cleared only if it still points here, so another map that has registered itself in the
    // meantime stays registered.
    if (instance->Get() == this) instance->Reset();
}

Gameplay::DerbyMission* MissionSelectMenu::SelectedMission() const {
    return selectedMissionSlot ? selectedMissionSlot->Mission.Get() : nullptr;
}

// Takes the first group that is unfinished, unlocked and not empty, and in it the first open slot.
// If group one is finished and group two has places 2 and 5 and an unplayed mission, the slot with
// place 5 is chosen.
void MissionSelectMenu::SelectNextUnplayedMissionSlot() {
    MissionSlot* found = nullptr;
    for (const auto& group : missionSlotGroups) {
        if (!group || group->IsFinished() || !group->IsPrecedingGroupFinished() || group->MissionSlots().empty())
            continue;
        for (const auto& slot : group->MissionSlots()) {
            if (slot && MissionSlotGroup::IsSlotOpen(*slot)) {
                found = slot.Get();
                break;
            }
        }
        // The first group that qualifies settles the search; later groups are not looked at, even
        // if no slot was found in this one.
        break;
    }
    if (!found) return;
    // Scrolled there first, so that the popup takes the half of the screen away from where the slot ends up.
    RectTransform* slotRect = found->Rect();
    if (ScrollView && ScrollView->Content && slotRect) {
        // The slot's centre measured from the content's minimum corner, which does not depend on
        // how far the map is scrolled: a centre at (700, 300) and a corner at (-200, -100) give
        // (900, 400).
        Vector2 inContent = slotRect->CanvasRect().Center() - ScrollView->Content->CanvasRect().Min();
        TessaroEngine::Tools::ScrollRectExtensions::ScrollTo(*ScrollView, inContent, AutoSelectViewportAnchor);
    }
    SetSelectedMissionSlot(found);
}

void MissionSelectMenu::SetSelectedMissionSlot(MissionSlot* slot) {
    // Passing false keeps the popup on screen, so it can glide to the new slot's side. The old
    // slot gets its normal scale back and the pulse time returns to 0, even if the same slot is
    // chosen again.
    UnsetSelectedMissionSlot(false);
    selectedMissionSlot = slot;
    if (!slot) return;
    if (slotBorderGlowInst) {
        slotBorderGlowInst->Owner().SetActive(true);
        // As a child of the slot the frame follows the slot's position and its pulse; the stretch
        // then fits it to this slot's size.
        slotBorderGlowInst->Owner().SetParent(&slot->Owner(), false);
        RectTransformExtensions::FullStretch(*slotBorderGlowInst);
    }
    if (MissionDetailsPopupBox) MissionDetailsPopupBox->SetMissionSlot(slot);
}

void MissionSelectMenu::UnsetSelectedMissionSlot(bool hideDetailsBox) {
    // With nothing selected this does nothing at all, so the popup is not hidden either, whatever
    // the argument.
    if (!selectedMissionSlot) return;
    // The pulse may have stopped anywhere between full and minimum scale, and UpdateSlotPulsate no
    // longer touches a slot once it is deselected.
    selectedMissionSlot->Owner().SetLocalScale(Vector3(1.0f));
    currentSlotPulsateTime = 0.0f;
    selectedMissionSlot.Reset();
    if (hideDetailsBox && MissionDetailsPopupBox) MissionDetailsPopupBox->Owner().SetActive(false);
    if (slotBorderGlowInst) slotBorderGlowInst->Owner().SetActive(false);
}

void MissionSelectMenu::UpdateSlotPulsate() {
    if (!selectedMissionSlot) return;
    currentSlotPulsateTime += Time().DeltaTime();
    // Unlike the popup's single pulse, this one repeats for as long as the slot is selected. At
    // speed 2, 0.25 s gives x = 0.5 and scale 0.85, 0.5 s gives 0.7, and 1 s is back at full size.
    float t = GetPulsateValue(currentSlotPulsateTime * SlotPulsateSpeed);
    selectedMissionSlot->Owner().SetLocalScale(glm::mix(Vector3(1.0f), SlotPulsateMinimumScale, t));
}

void MissionSelectMenu::OnStartMissionClicked(Gameplay::DerbyMission& mission) {
    auto* profiles = Management::PlayerProfileManager::Instance();
    Management::PlayerProfile* profile = profiles ? profiles->PlayerProfile() : nullptr;
    // A missing profile counts as no money, so only a mission without a fee gets past the check.
    // Money equal to the fee is enough: 500 passes for a fee of 500. This method just compares the
    // amounts.
    int coins = profile ? profile->Dollars() : 0;
    if (coins < mission.EntryFee) {
        VmMenuManager::ShowInsufficientCurrencyForFee();
        return;
    }
    // Must come before both ways onward, since neither call below is given the mission.
    TessaroEngine::Gameplay::MissionManager::SetMission(&mission, true);
    if (OpenCarSelection(CarSelectionMenu::HeaderType::Career, true)) return;
    // Without the garage's screens in this scene the mission starts with the selected car as it is.
    Management::VmMissionManager::StartMission(false);
}

void MissionSelectMenu::OnButtonGarageClicked() {
    if (!OpenCarSelection(CarSelectionMenu::HeaderType::Career, std::nullopt))
        Log::Warning("The menus of this scene have no garage yet.");
}

void MissionSelectMenu::OnBackgroundClicked() {
    // The flag governs background clicks alone; dragging the map clears the selection regardless.
    if (AllowDeselecting) UnsetSelectedMissionSlot(true);
}

void MissionSelectMenu::SetCarsAudioEnabled(bool enabled) { SetDerbyCarsAudioEnabled(enabled); }

}  // namespace Velmora::Gui
