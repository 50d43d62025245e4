/*
 * Fetches the GUI camera afresh at each call and leaves it alone when absent.
 */
#include "game/gui/VmGuiManager.h"

#include "platform/render/Camera.h"

namespace Velmora::Gui {

void VmGuiManager::SetCameraEnabled(bool enabled) {
    Platform::Camera* camera = GuiCamera();
    if (!camera || camera->Enabled() == enabled) return;
    camera->SetEnabled(enabled);
}

}  // namespace Velmora::Gui
