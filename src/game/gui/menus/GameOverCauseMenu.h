#pragma once

#include "engine/gui/Menu.h"

namespace Velmora::Gui {

/// Explains a special end of the match (both rear wheels gone) for a few seconds of game time, then closes.
class GameOverCauseMenu : public TessaroEngine::Gui::Menu {
public:
    static constexpr float CloseDelay = 3.0f;  ///< seconds of game time

    Platform::Ref<Platform::SceneObject> CauseRearWheelsGone;

    static void Describe(Platform::Fields<GameOverCauseMenu>& fields);

    void ShowRearWheelsGone();
    void StartDelayedClose();

protected:
    void OnStacked() override;

private:
    Platform::Routine DelayedClose();
};

}  // namespace Velmora::Gui
