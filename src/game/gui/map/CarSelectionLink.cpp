/*
 * Finds and opens the garage's car selection through the scene's menu manager, so that callers
 * need not deal with a scene that lacks it.
 */
#include "game/gui/map/CarSelectionLink.h"

#include "engine/gui/MenuManager.h"

namespace Velmora::Gui {

bool HasCarSelection() {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    // Either an existing menu or a template for one is enough.
    return menus && (menus->GetMenu<CarSelectionMenu>() || menus->GetMenuTemplate<CarSelectionMenu>());
}

CarSelectionMenu* OpenCarSelection(std::optional<CarSelectionMenu::HeaderType> header, std::optional<bool> showNext) {
    if (!HasCarSelection()) return nullptr;
    // Instance() needs no test here, as HasCarSelection is true only when there is a manager.
    auto* menu = TessaroEngine::Gui::MenuManager::Instance()->ActivateMenu<CarSelectionMenu>();
    if (!menu) return nullptr;
    if (showNext) menu->SetNextButtonVisible(*showNext);
    if (header) menu->SetHeaderType(*header);
    return menu;
}

}  // namespace Velmora::Gui
