#pragma once

#include "engine/gui/Button.h"
#include "game/management/TouchInputMode.h"
#include "platform/canvas/Image.h"

namespace Velmora::Gui {

/// One choice of touch controls: a button, and a mark shown while it is the profile's mode.
class TouchInputModeOption : public Platform::Component {
public:
    Platform::Ref<Platform::Image> EnabledImage;
    Platform::Ref<TessaroEngine::Gui::DnButton> Button;
    Management::TouchInputMode InputMode = Management::TouchInputMode::AccelerometerSliders;

    Platform::Event<TouchInputModeOption&> OnClicked;

    static void Describe(Platform::Fields<TouchInputModeOption>& fields);

    void UpdateUi(Management::TouchInputMode currentMode);

protected:
    void OnCreate() override;

private:
    void OnButtonClicked() { OnClicked.Raise(*this); }
};

}  // namespace Velmora::Gui
