#pragma once

#include <vector>

#include "engine/gui/Menu.h"
#include "game/gui/map/MissionDetailsPopupBox.h"
#include "game/gui/map/MissionSelectScrollRect.h"
#include "game/gui/map/MissionSlot.h"
#include "game/gui/map/MissionSlotGroup.h"
#include "platform/render/Sprite.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Gui {

/// The career's map: every mission a slot, in groups that open one after the other. Opening it selects the next
/// mission to play and scrolls to it; a selected slot pulses inside a glowing frame beside the details popup, whose
/// Start checks the entry fee and opens the car selection. The showcase's cars are silent while it is up.
class MissionSelectMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<Platform::RectTransform> SlotBorderGlow;  ///< copied once, as the selection frame
    Platform::Ref<Platform::Sprite> PlayerProfileSprite;    ///< the profile bar's title while the map is up
    Platform::Ref<Platform::Button> ButtonBack;
    Platform::Ref<Platform::Button> ButtonGarage;
    Platform::Ref<Platform::Button> BackgroundButton;
    Platform::Ref<MissionSelectScrollRect> ScrollView;
    Platform::Ref<Platform::SceneObject> MissionSlotsRoot;  ///< the groups lie under it, in career order
    Platform::Ref<Gui::MissionDetailsPopupBox> MissionDetailsPopupBox;
    bool AutoSelectFirstSlot = true;
    bool AllowDeselecting = true;
    bool DeveloperUnlockAll = false;
    float SlotPulsateSpeed = 2.0f;  ///< a shrink and grow takes 2 / speed seconds
    Platform::Vector3 SlotPulsateMinimumScale{0.7f, 0.7f, 0.7f};
    /// Where auto-selection brings the slot in the view, as fractions of the view.
    static constexpr Platform::Vector2 AutoSelectViewportAnchor{0.4f, 0.5f};

    static void Describe(Platform::Fields<MissionSelectMenu>& fields);

    /// The open map, or null.
    static MissionSelectMenu* Instance();
    const std::vector<Platform::Ref<MissionSlot>>& MissionSlots() const { return missionSlots; }
    void SetMissionSlots(std::vector<Platform::Ref<MissionSlot>> slots) { missionSlots = std::move(slots); }
    const std::vector<Platform::Ref<MissionSlotGroup>>& MissionSlotGroups() const { return missionSlotGroups; }
    MissionSlot* SelectedMissionSlot() const { return selectedMissionSlot.Get(); }
    void SetSelectedMissionSlot(MissionSlot* slot);
    Gameplay::DerbyMission* SelectedMission() const;
    void UnsetSelectedMissionSlot(bool hideDetailsBox);
    void SelectNextUnplayedMissionSlot();
    void SetCarsAudioEnabled(bool enabled);
    Platform::RectTransform* SlotBorderGlowInstance() const { return slotBorderGlowInst.Get(); }
    static float GetPulsateValue(float x) { return MissionDetailsPopupBox::GetPulsateValue(x); }

    void OnMissionSlotSelected(MissionSlot& slot) { SetSelectedMissionSlot(&slot); }
    void OnStartMissionClicked(Gameplay::DerbyMission& mission);
    void OnButtonBackClicked() { Close(); }
    void OnButtonGarageClicked();
    void OnBackgroundClicked();
    void OnMapDragStarted() { UnsetSelectedMissionSlot(true); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnEnable() override;
    void OnStacked() override;
    void OnUnstacked() override;

private:
    void UpdateSlotPulsate();

    static inline Platform::PerRun<Platform::Ref<MissionSelectMenu>> instance;

    std::vector<Platform::Ref<MissionSlot>> missionSlots;
    std::vector<Platform::Ref<MissionSlotGroup>> missionSlotGroups;
    Platform::Ref<MissionSlot> selectedMissionSlot;
    Platform::Ref<Platform::RectTransform> slotBorderGlowInst;
    float currentSlotPulsateTime = 0.0f;
};

}  // namespace Velmora::Gui
