/*
 * Links the touch-control options to the player's profile. A click writes the option's mode to the
 * profile and saves it, but leaves the marks alone; they are redrawn when the profile reports the
 * change, so a change made elsewhere takes the same path.
 */
#include "game/gui/menus/TouchInputModeSelector.h"

#include "engine/core/TessaroCore.h"
#include "game/management/PlayerProfile.h"

namespace Velmora::Gui {

using Management::PlayerProfile;

void TouchInputModeSelector::Describe(Platform::Fields<TouchInputModeSelector>& fields) {
    fields.Add("Options", &TouchInputModeSelector::Options);
}

void TouchInputModeSelector::OnCreate() {
    if (PlayerProfile* profile = PlayerProfile::Instance()) {
        profile->OnTouchInputModeChanged.Subscribe(this, &TouchInputModeSelector::OnInputModeChanged);
    }
    for (const auto& option : Options) {
        if (option) option->OnClicked.Subscribe(this, &TouchInputModeSelector::OnOptionClicked);
    }
}

// The profile reports only changes, so the mode already set has to be shown once at the start.
void TouchInputModeSelector::OnStart() { UpdateOptions(); }

void TouchInputModeSelector::OnDestroy() {
    if (TessaroEngine::Core::TessaroCore::IsShuttingDown()) return;
    // The profile can outlive this widget, and a handler left behind would then be called on a
    // destroyed object.
    if (PlayerProfile* profile = PlayerProfile::Instance()) profile->OnTouchInputModeChanged.UnsubscribeAll(this);
}

void TouchInputModeSelector::UpdateOptions() {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    for (const auto& option : Options) {
        if (option) option->UpdateUi(profile->TouchInputMode());
    }
}

void TouchInputModeSelector::OnInputModeChanged(Management::TouchInputMode) { UpdateOptions(); }

void TouchInputModeSelector::OnOptionClicked(TouchInputModeOption& option) {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    profile->SetInputTouchMode(option.InputMode);
    profile->Save();
}

}  // namespace Velmora::Gui
