/*
 * Shows the touch control set that fits the profile's input mode, and drives the nitro bar and the
 * respawn button. OnCreate subscribes to mode changes, hides the respawn button and picks the
 * first control set; later changes pass through UpdateControls again. The respawn button is faded
 * through a canvas group on its object, which a routine feeds with alpha values.
 */
#include "game/gui/hud/CarHudPart.h"

#include <algorithm>

#include "engine/core/TessaroCore.h"
#include "engine/tools/MotionTools.h"
#include "game/management/PlayerProfile.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;
using Management::PlayerProfile;
using Management::TouchInputMode;

void CarHudPart::Describe(Fields<CarHudPart>& fields) {
    fields.Add("ButtonNitro", &CarHudPart::ButtonNitro)
        .Add("ButtonArrowLeft", &CarHudPart::ButtonArrowLeft)
        .Add("ButtonArrowRight", &CarHudPart::ButtonArrowRight)
        .Add("ButtonPedalAccel", &CarHudPart::ButtonPedalAccel)
        .Add("ButtonPedalReverse", &CarHudPart::ButtonPedalReverse)
        .Add("ButtonPedalAccelGyro", &CarHudPart::ButtonPedalAccelGyro)
        .Add("ButtonPedalReverseGyro", &CarHudPart::ButtonPedalReverseGyro)
        .Add("ButtonRespawn", &CarHudPart::ButtonRespawn)
        .Add("DefaultSchemeRoot", &CarHudPart::DefaultSchemeRoot)
        .Add("AccelerometerSchemeRoot", &CarHudPart::AccelerometerSchemeRoot)
        .Add("NitroRoot", &CarHudPart::NitroRoot)
        .Add("NitroFillImage", &CarHudPart::NitroFillImage);
}

void CarHudPart::OnCreate() {
    // The canvas group must exist before the first SetRespawnButtonEnabled call below, or the
    // alpha set there would be dropped. It fades the button together with its children.
    if (ButtonRespawn) respawnGroup = &ButtonRespawn->Owner().GetOrAddComponent<CanvasGroup>();
    if (PlayerProfile* profile = PlayerProfile::Instance()) {
        profile->OnTouchInputModeChanged.Subscribe(this, &CarHudPart::OnTouchInputModeChanged);
    }
    SetRespawnButtonEnabled(false);
    UpdateControls();
}

void CarHudPart::OnDestroy() {
    // The profile may already be gone during shutdown, so it is not touched then.
    if (TessaroEngine::Core::TessaroCore::IsShuttingDown()) return;
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->OnTouchInputModeChanged.UnsubscribeAll(this);
}

void CarHudPart::SetNitroBarProgress(float progress) {
    // Values outside the range are cut off, so a progress of 1.3 shows a full bar.
    if (NitroFillImage) NitroFillImage->FillAmount = std::clamp(progress, 0.0f, 1.0f);
}

void CarHudPart::SetRespawnButtonEnabled(bool enabled) {
    bool switchingOn = enabled && !isRespawnButtonEnabled;
    if (ButtonRespawn) ButtonRespawn->Owner().SetActive(enabled);
    SetRespawnButtonAlpha(0.0f);
    // A fade still running from an earlier call would go on writing alpha over the value just set.
    if (respawnFade.IsRunning()) StopRoutine(respawnFade);
    if (switchingOn) {
        if (IsActiveAndEnabled()) {
            respawnFade = StartRoutine(FadeInRespawnButton());
        } else {
            // Routines need an active component, so on an inactive part the button gets its full
            // alpha at once instead of a fade.
            SetRespawnButtonAlpha(1.0f);
        }
    }
    isRespawnButtonEnabled = enabled;
}

Routine CarHudPart::FadeInRespawnButton() {
    // Half a wave of the pulse: 0 up to 1 over half of RespawnFadeWave.
    TessaroEngine::Tools::MotionTools::Callback feed = [this](float value) { SetRespawnButtonAlpha(value); };
    co_await TessaroEngine::Tools::MotionTools::Pulsate(RespawnFadeWave, 0.5f, feed);
    // Sets the end value exactly, whatever the last sample of the pulse was.
    SetRespawnButtonAlpha(1.0f);
}

void CarHudPart::SetRespawnButtonAlpha(float alpha) {
    if (respawnGroup) respawnGroup->Alpha = alpha;
}

void CarHudPart::UpdateControls() {
    PlayerProfile* profile = PlayerProfile::Instance();
    // Without a profile the arrows and pedals are shown. A mode that matches neither comparison
    // below hides both roots.
    TouchInputMode mode = profile ? profile->TouchInputMode() : TouchInputMode::ArrowPedals;
    if (DefaultSchemeRoot) DefaultSchemeRoot->SetActive(mode == TouchInputMode::ArrowPedals);
    if (AccelerometerSchemeRoot) AccelerometerSchemeRoot->SetActive(mode == TouchInputMode::AccelerometerSliders);
}

// The passed mode is ignored and read from the profile instead, so the profile has to hold the new
// mode before it raises the event.
void CarHudPart::OnTouchInputModeChanged(TouchInputMode) { UpdateControls(); }

}  // namespace Velmora::Gui
