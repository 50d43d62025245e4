#pragma once

#include "engine/gui/HudManager.h"
#include "engine/input/InputManager.h"
#include "game/management/TouchInputMode.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"

namespace Velmora::Gui {

/// The touch driving controls of a match (arrows and pedals, or tilt pedals, as the profile says), the nitro button
/// with its bar and the respawn button. The player's input controller reads the buttons' held flags every frame;
/// the derby modes push the nitro fill and the respawn button's state.
class CarHudPart : public TessaroEngine::Gui::HudPart {
public:
    using UiInputButton = TessaroEngine::Input::UiInputButton;

    Platform::Ref<UiInputButton> ButtonNitro;
    Platform::Ref<UiInputButton> ButtonArrowLeft;
    Platform::Ref<UiInputButton> ButtonArrowRight;
    Platform::Ref<UiInputButton> ButtonPedalAccel;
    Platform::Ref<UiInputButton> ButtonPedalReverse;
    Platform::Ref<UiInputButton> ButtonPedalAccelGyro;
    Platform::Ref<UiInputButton> ButtonPedalReverseGyro;
    Platform::Ref<Platform::Button> ButtonRespawn;
    Platform::Ref<Platform::SceneObject> DefaultSchemeRoot;
    Platform::Ref<Platform::SceneObject> AccelerometerSchemeRoot;
    Platform::Ref<Platform::SceneObject> NitroRoot;
    Platform::Ref<Platform::Image> NitroFillImage;

    static constexpr float RespawnFadeWave = 1.0f;  ///< seconds a full wave; the fade in takes half of one

    static void Describe(Platform::Fields<CarHudPart>& fields);

    /// 0 empty .. 1 full.
    void SetNitroBarProgress(float progress);
    void SetRespawnButtonEnabled(bool enabled);
    bool IsRespawnButtonEnabled() const { return isRespawnButtonEnabled; }
    void SetRespawnButtonAlpha(float alpha);
    /// Shows the control set of the profile's touch input mode.
    void UpdateControls();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnTouchInputModeChanged(Management::TouchInputMode mode);
    Platform::Routine FadeInRespawnButton();

    Platform::Ref<Platform::CanvasGroup> respawnGroup;
    Platform::RoutineHandle respawnFade;
    bool isRespawnButtonEnabled = false;
};

}  // namespace Velmora::Gui
