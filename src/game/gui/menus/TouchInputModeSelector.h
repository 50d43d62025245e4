#pragma once

#include <vector>

#include "game/gui/menus/TouchInputModeOption.h"

namespace Velmora::Gui {

/// The settings widget for the touch controls: its options follow the profile's touch input mode (also when it is
/// changed elsewhere) and a click stores the chosen mode in the profile at once.
class TouchInputModeSelector : public Platform::Component {
public:
    std::vector<Platform::Ref<TouchInputModeOption>> Options;

    static void Describe(Platform::Fields<TouchInputModeSelector>& fields);

    void UpdateOptions();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnInputModeChanged(Management::TouchInputMode mode);
    void OnOptionClicked(TouchInputModeOption& option);
};

}  // namespace Velmora::Gui
