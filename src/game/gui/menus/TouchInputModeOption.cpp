/*
 * Reports a click on one touch-control choice to its listeners and shows its mark only when the
 * mode passed in equals its own; it neither stores the choice nor changes its mark on a click.
 */
#include "game/gui/menus/TouchInputModeOption.h"

#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

void TouchInputModeOption::Describe(Platform::Fields<TouchInputModeOption>& fields) {
    fields.Add("EnabledImage", &TouchInputModeOption::EnabledImage)
        .Add("Button", &TouchInputModeOption::Button)
        .Add("InputMode", &TouchInputModeOption::InputMode);
}

void TouchInputModeOption::OnCreate() {
    if (Button) Button->OnClick.Subscribe(this, &TouchInputModeOption::OnButtonClicked);
}

void TouchInputModeOption::UpdateUi(Management::TouchInputMode currentMode) {
    if (EnabledImage) EnabledImage->Owner().SetActive(currentMode == InputMode);
}

}  // namespace Velmora::Gui
