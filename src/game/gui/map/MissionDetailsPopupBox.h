#pragma once

#include "platform/base/Event.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Component.h"

namespace Velmora::Gameplay {
class DerbyMission;
}

namespace Velmora::Gui {

class MissionSlot;

/// The figures of the selected mission (name, laps, first-place money, day or night, entry fee) and its Start
/// button, on the screen half away from the slot: it glides there, and pulses once after each selection.
class MissionDetailsPopupBox : public Platform::Component {
public:
    using MissionStartEventHandler = Platform::Event<Gameplay::DerbyMission&>;

    Platform::Ref<Platform::Button> StartButton;
    Platform::Ref<Platform::Text> MissionNameText;
    Platform::Ref<Platform::Text> LapsText;
    Platform::Ref<Platform::Text> EarningsText;
    Platform::Ref<Platform::Text> ConditionsText;
    Platform::Ref<Platform::Text> EntryFeeText;
    float MovementSpeed = 15.0f;   ///< glide factor per unscaled second
    float ScreenMargin = 50.0f;    ///< canvas units from the screen's edge
    float PulsateDuration = 1.0f;  ///< s
    Platform::Vector3 PulsateMinimumScale{0.8f, 0.8f, 0.8f};
    MissionStartEventHandler OnMissionStartClicked;

    static void Describe(Platform::Fields<MissionDetailsPopupBox>& fields);

    MissionSlot* Slot() const { return missionSlot.Get(); }
    void SetMissionSlot(MissionSlot* slot);
    void UpdateUi();
    void UpdateTargetPosition();
    void UpdatePosition();
    void UpdateDetailsPulsate();
    Platform::Vector2 TargetPosition() const { return targetPosition; }
    Platform::RectTransform* Rect() const { return GetComponent<Platform::RectTransform>(); }
    static float GetPulsateValue(float x);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void OnButtonStartClicked();

    Platform::Ref<MissionSlot> missionSlot;
    float currentDetailsPulsateTime = 0.0f;
    Platform::Vector2 targetPosition{0.0f};
};

}  // namespace Velmora::Gui
