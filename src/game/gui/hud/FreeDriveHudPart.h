#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/HudManager.h"

namespace Velmora::Gui {

/// The free drive's own HUD: a pause button, and the back key (Escape) pauses too.
class FreeDriveHudPart : public TessaroEngine::Gui::HudPart {
public:
    Platform::Ref<TessaroEngine::Gui::Button> ButtonPause;

    static void Describe(Platform::Fields<FreeDriveHudPart>& fields);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnButtonPauseClicked(TessaroEngine::Gui::GuiComponent& sender);
};

}  // namespace Velmora::Gui
