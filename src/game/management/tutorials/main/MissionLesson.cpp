// The lesson on the map: press a mission's slot, then the Start of its details.
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/map/MissionDetailsPopupBox.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/map/MissionSlot.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorialSteps.h"
#include "platform/base/Format.h"

namespace Velmora::Management {

using namespace Platform;

MissionLessonStep::MissionLessonStep(std::string id, int slotIndex, std::string messageId,
                                     std::string continueMessageId)
    : MainTutorialStep(std::move(id), &TypeOf<Gui::MissionSelectMenu>()),
      slotIndex(slotIndex),
      messageId(std::move(messageId)),
      continueMessageId(std::move(continueMessageId)) {}

// First half of the lesson: it points at the slot and leaves the rest to OnMissionSlotClicked.
void MissionLessonStep::OnEnteredContext() {
    auto* map = GetMenu<Gui::MissionSelectMenu>();
    if (!map) return;
    // Any earlier selection is cleared first, so that the press asked for here is the one that
    // selects the mission.
    map->UnsetSelectedMissionSlot(true);
    map->AllowDeselecting = false;
    const auto& slots = map->MissionSlots();
    // The index counts from zero. With two slots, index 2 fails the test, the slot becomes null
    // and the step is abandoned below.
    slot = slotIndex < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slotIndex)].Get() : nullptr;
    Say(messageId);
    if (!slot || !slot->Button) {
        Abandon(Format("The map has no mission slot {0}.", slotIndex));
        return;
    }
    if (!slot->IsUnlocked()) {
        Abandon(Format("The mission slot {0} is locked.", slotIndex));
        return;
    }
    // A missing or locked slot has already returned, so the handler is attached only to a slot the
    // player can use.
    slot->OnClicked.Subscribe(this, &MissionLessonStep::OnMissionSlotClicked);
    PointAndPress(*slot->Button);
}

// Covers a step that ends before the slot was pressed; otherwise the slot would keep a handler to
// it.
void MissionLessonStep::OnDisable() {
    if (slot) slot->OnClicked.Unsubscribe(this, &MissionLessonStep::OnMissionSlotClicked);
}

// Unsubscribes before anything else, so the second half runs once even if the slot is pressed
// again.
void MissionLessonStep::OnMissionSlotClicked(Gui::MissionSlot& clicked) {
    clicked.OnClicked.Unsubscribe(this, &MissionLessonStep::OnMissionSlotClicked);
    if (!IsCurrent()) return;
    // The pointer at the slot has to go before a new one is set on the Start button.
    if (TutorialManager* manager = TutorialManager::Instance()) manager->DestroyPointers();
    Say(continueMessageId);
    auto* map = GetMenu<Gui::MissionSelectMenu>();
    Gui::MissionDetailsPopupBox* details = map ? map->MissionDetailsPopupBox.Get() : nullptr;
    PointAndPress(details ? details->StartButton.Get() : nullptr, "The map has no details with a Start button.",
                  [this] {
                      if (Opened<Gui::CarSelectionMenu>("The car selection")) GoToNextStep();
                  });
}

Step003::Step003() : MissionLessonStep("MAIN_003", 0, "MAIN_003", "MAIN_003_CONT") {}

Step008::Step008() : MissionLessonStep("MAIN_008", 2, "MAIN_008", "MAIN_008_CONT") {}

}  // namespace Velmora::Management
