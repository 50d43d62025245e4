#pragma once

#include "engine/gui/GuiManager.h"

namespace Velmora::Gui {

/// The game's GUI manager: the framework's, with a switch for the GUI camera. Its template replaces the
/// framework's, so GuiManager::Instance is this one.
class VmGuiManager : public TessaroEngine::Gui::GuiManager {
public:
    /// Switches the GUI camera on or off; nothing when it is already so.
    void SetCameraEnabled(bool enabled);
};

}  // namespace Velmora::Gui
