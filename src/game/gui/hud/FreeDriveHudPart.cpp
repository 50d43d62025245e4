/*
 * Opens the pause menu during free drive, either from a click on the button or from the back key
 * that OnFrame polls.
 */
#include "game/gui/hud/FreeDriveHudPart.h"

#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"

namespace Velmora::Gui {

using TessaroEngine::Gui::MenuManager;

void FreeDriveHudPart::Describe(Platform::Fields<FreeDriveHudPart>& fields) {
    fields.Add("ButtonPause", &FreeDriveHudPart::ButtonPause);
}

void FreeDriveHudPart::OnCreate() {
    if (ButtonPause) ButtonPause->OnClicked.Subscribe(this, &FreeDriveHudPart::OnButtonPauseClicked);
}

void FreeDriveHudPart::OnDestroy() {
    // Takes back the subscription from OnCreate, so the button holds no handler for a part that is
    // gone.
    if (ButtonPause) ButtonPause->OnClicked.UnsubscribeAll(this);
}

void FreeDriveHudPart::OnFrame() {
    MenuManager* menus = MenuManager::Instance();
    // Returns before the key is read, so an open menu's back press is not consumed here.
    if (!menus || menus->ActiveMenu()) return;
    // One release is one back: a menu that closed on this release has taken it.
    if (TessaroEngine::Gui::Menu::ConsumeBackKey()) menus->ActivatePauseMenu();
}

void FreeDriveHudPart::OnButtonPauseClicked(TessaroEngine::Gui::GuiComponent& /*sender*/) {
    if (MenuManager* menus = MenuManager::Instance()) menus->ActivatePauseMenu();
}

}  // namespace Velmora::Gui
