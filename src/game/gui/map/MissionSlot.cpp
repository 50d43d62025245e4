/*
 * Presents one mission's state on the map and reports clicks on it. SetUnlocked switches the
 * button, and RefreshSlot derives the stars and the picture's colour from the mission's best
 * place, the player's money and the lock state. RefreshSlot runs whenever the slot is enabled and
 * can be repeated, because it works from the remembered original colour.
 */
#include "game/gui/map/MissionSlot.h"

#include "engine/tools/Extensions.h"
#include "game/gameplay/DerbyMission.h"
#include "game/management/PlayerProfile.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;

void MissionSlot::Describe(Fields<MissionSlot>& fields) {
    fields.Add("ArenaImage", &MissionSlot::ArenaImage)
        .Add("Button", &MissionSlot::Button)
        .Add("StarsTemplate", &MissionSlot::StarsTemplate)
        .Add("Mission", &MissionSlot::Mission)
        .Add("InsufficientMoneyColor", &MissionSlot::InsufficientMoneyColor);
}

void MissionSlot::OnCreate() {
    if (Button) Button->OnClick.Subscribe(this, &MissionSlot::OnButtonClicked);
}

void MissionSlot::OnEnable() { RefreshSlot(); }

void MissionSlot::SetUnlocked(bool unlocked) {
    isUnlocked = unlocked;
    if (Button) Button->Interactable = unlocked;
}

void MissionSlot::Configure(bool unlocked) {
    // The lock state has to be set first, because the refresh reads it to choose the picture's
    // colour.
    SetUnlocked(unlocked);
    RefreshSlot();
}

void MissionSlot::RefreshSlot() {
    // Stored once, before the first tint; taken again later, it could record the tint as the
    // original colour.
    if (ArenaImage && !startingColor) startingColor = ArenaImage->Color;
    if (Mission && Mission->HasFinishedInRankings()) {
        int place = Mission->GetHighestPositionInRankings();
        // Place 1 lights all three stars, place 2 the first two, place 3 the first, and place 4 or
        // worse none.
        SetStarEnabled(0, place < 4);
        SetStarEnabled(1, place < 3);
        SetStarEnabled(2, place == 1);
    }
    if (!ArenaImage) return;
    Management::PlayerProfile* profile = Management::PlayerProfile::Instance();
    // A locked slot keeps its normal colour, however little money there is.
    bool cannotPay = isUnlocked && Mission && profile && profile->Dollars() < Mission->EntryFee;
    ArenaImage->Color = cannotPay ? InsufficientMoneyColor : startingColor.value_or(ArenaImage->Color);
}

void MissionSlot::SetStarEnabled(int starIndex, bool isEnabled) {
    // The stars are copied from the template on first use, so a mission without a ranking creates
    // none here.
    if (!starsInst) {
        if (!StarsTemplate) return;
        SceneObject& copy = GetWorld()->Instantiate(StarsTemplate->Owner(), &Owner());
        copy.SetActive(true);
        starsInst = copy.GetComponent<RectTransform>();
        if (starsInst) TessaroEngine::Tools::RectTransformExtensions::FullStretch(*starsInst);
    }
    if (!starsInst || starIndex < 0 || starIndex >= static_cast<int>(starsInst->Owner().ChildCount())) return;
    starsInst->Owner().Child(static_cast<std::size_t>(starIndex)).SetActive(isEnabled);
}

}  // namespace Velmora::Gui
