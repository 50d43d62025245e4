/*
 * Shows the selected slot's mission and keeps the box on the screen half the slot does not occupy.
 * SetMissionSlot restarts the pulse and calls UpdateUi, which writes the texts and then lets
 * UpdateTargetPosition pick the side. From then on OnFrame advances the pulse and the glide from
 * the time and target those calls left behind. A press of Start is only passed on as an event
 * carrying the mission; the subscriber decides what follows.
 */
#include "game/gui/map/MissionDetailsPopupBox.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/tools/Extensions.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/map/MissionSlot.h"
#include "platform/canvas/Canvas.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;

namespace {

constexpr float SnapDistanceSquared = 0.001f;  ///< canvas units²

/// Where a pixel lies across the screen, 0 at the left edge and 1 at the right.
float ViewportX(const RectTransform& element) {
    Canvas* canvas = element.RootCanvas();
    auto* canvasRect = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    Rect screen = canvasRect ? canvasRect->ScreenRect() : Rect{};
    // Without a measurable screen the slot counts as centred, and the test for below 0.5 then puts
    // the box at the left edge. Otherwise a slot at 480 on a screen from 0 to 1920 gives 0.25.
    if (screen.Width <= 0.0f) return 0.5f;
    return (element.ScreenPosition().x - screen.X) / screen.Width;
}

float DistanceSquared(Vector2 a, Vector2 b) { return glm::dot(a - b, a - b); }

}  // namespace

void MissionDetailsPopupBox::Describe(Fields<MissionDetailsPopupBox>& fields) {
    fields.Add("StartButton", &MissionDetailsPopupBox::StartButton)
        .Add("MissionNameText", &MissionDetailsPopupBox::MissionNameText)
        .Add("LapsText", &MissionDetailsPopupBox::LapsText)
        .Add("EarningsText", &MissionDetailsPopupBox::EarningsText)
        .Add("ConditionsText", &MissionDetailsPopupBox::ConditionsText)
        .Add("EntryFeeText", &MissionDetailsPopupBox::EntryFeeText)
        .Add("MovementSpeed", &MissionDetailsPopupBox::MovementSpeed)
        .Add("ScreenMargin", &MissionDetailsPopupBox::ScreenMargin)
        .Add("PulsateDuration", &MissionDetailsPopupBox::PulsateDuration)
        .Add("PulsateMinimumScale", &MissionDetailsPopupBox::PulsateMinimumScale);
}

// A sine shifted to start at its lowest point and rescaled to 0..1: x = 0 gives 0, 0.5 gives 0.5,
// 1 gives 1, and 2 is back at 0. It repeats every 2 units, so a caller wanting a single pulse must
// stop at 2.
float MissionDetailsPopupBox::GetPulsateValue(float x) {
    return (std::sin(x * std::numbers::pi_v<float> - std::numbers::pi_v<float> / 2.0f) + 1.0f) / 2.0f;
}

void MissionDetailsPopupBox::OnCreate() {
    if (StartButton) StartButton->OnClick.Subscribe(this, &MissionDetailsPopupBox::OnButtonStartClicked);
}

void MissionDetailsPopupBox::OnButtonStartClicked() {
    if (missionSlot && missionSlot->Mission && OnMissionStartClicked.HasSubscribers())
        OnMissionStartClicked.Raise(*missionSlot->Mission);
}

void MissionDetailsPopupBox::OnFrame() {
    UpdateDetailsPulsate();
    UpdatePosition();
}

void MissionDetailsPopupBox::SetMissionSlot(MissionSlot* slot) {
    missionSlot = slot;
    currentDetailsPulsateTime = 0.0f;
    UpdateUi();
}

void MissionDetailsPopupBox::UpdateUi() {
    Gameplay::DerbyMission* mission = missionSlot ? missionSlot->Mission.Get() : nullptr;
    // With no slot or no mission, both the texts and the target position stay as they were.
    if (!mission) return;
    if (MissionNameText) MissionNameText->Content = mission->Name;
    if (LapsText) LapsText->Content = mission->Laps == 0 ? std::string("-") : std::to_string(mission->Laps);
    if (EarningsText && !mission->RewardMoneyPerRank.empty())
        EarningsText->Content = std::to_string(mission->RewardMoneyPerRank.front());
    if (ConditionsText) ConditionsText->Content = mission->Conditions == Gameplay::DayTime::Night ? "Night" : "Day";
    if (EntryFeeText) EntryFeeText->Content = std::to_string(mission->EntryFee);
    UpdateTargetPosition();
}

void MissionDetailsPopupBox::UpdateTargetPosition() {
    RectTransform* rect = Rect();
    RectTransform* slotRect = missionSlot ? missionSlot->Rect() : nullptr;
    if (!rect || !slotRect) return;
    // Read before the box is switched on below, because it decides whether the box glides or
    // appears in place.
    bool wasActive = Owner().ActiveSelf();
    Owner().SetActive(true);
    Owner().SetLocalScale(Vector3(1.0f));
    bool slotOnLeft = ViewportX(*slotRect) < 0.5f;
    // Anchors and pivot take the same edge, so the offset is the gap between that edge and the
    // box. A slot at 0.25 gives edge 1 and offset -50 with the default margin; a slot at 0.75
    // gives edge 0 and offset +50.
    float edge = slotOnLeft ? 1.0f : 0.0f;
    float offset = slotOnLeft ? -std::abs(ScreenMargin) : std::abs(ScreenMargin);
    TessaroEngine::Tools::RectTransformExtensions::SetAnchors(*rect, {edge, rect->AnchorMin.y},
                                                              {edge, rect->AnchorMin.y}, {edge, rect->Pivot.y});
    targetPosition = Vector2(offset, rect->AnchoredPosition.y);
    // A box that was hidden has no visible place to glide from, so it starts at its target.
    if (!wasActive) rect->AnchoredPosition = targetPosition;
}

void MissionDetailsPopupBox::UpdatePosition() {
    RectTransform* rect = Rect();
    if (!rect || DistanceSquared(rect->AnchoredPosition, targetPosition) < SnapDistanceSquared) return;
    // At 60 frames a second and speed 15, t is 0.25: a distance of 100 units shrinks to 75, then
    // 56.25. The clamp keeps a frame longer than 1/15 s from overshooting. Unscaled time lets the
    // box glide even while game time is slowed or stopped, unlike the pulse.
    float t = Math::Clamp01(Time().UnscaledDeltaTime() * MovementSpeed);
    rect->AnchoredPosition = glm::mix(rect->AnchoredPosition, targetPosition, t);
    // The mix covers just a fraction of the rest each frame, so the last bit, about 0.03 units, is
    // closed in one step.
    if (DistanceSquared(rect->AnchoredPosition, targetPosition) < SnapDistanceSquared)
        rect->AnchoredPosition = targetPosition;
}

void MissionDetailsPopupBox::UpdateDetailsPulsate() {
    currentDetailsPulsateTime += Time().DeltaTime();
    // Maps the whole duration onto one period, 0 to 2. With the defaults, 0.25 s gives x = 0.5 and
    // scale 0.9, 0.5 s gives the smallest scale 0.8, and 1 s is back at 1. Past 2 the scale is
    // held at exactly 1, so the periodic curve does not start again.
    float x = 2.0f / PulsateDuration * currentDetailsPulsateTime;
    if (x <= 2.0f) {
        Owner().SetLocalScale(glm::mix(Vector3(1.0f), PulsateMinimumScale, GetPulsateValue(x)));
    } else {
        Owner().SetLocalScale(Vector3(1.0f));
    }
}

}  // namespace Velmora::Gui
