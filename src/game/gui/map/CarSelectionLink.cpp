#include "game/gui/map/CarSelectionLink.h"

#include "engine/gui/MenuManager.h"

namespace Velmora::Gui {

CarSelectionMenu* OpenCarSelection(std::optional<CarSelectionMenu::HeaderType> header, std::optional<bool> showNext) {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    if (!menus || (!menus->GetMenu<CarSelectionMenu>() && !menus->GetMenuTemplate<CarSelectionMenu>())) return nullptr;
    auto* menu = menus->ActivateMenu<CarSelectionMenu>();
    if (!menu) return nullptr;
    if (showNext) menu->SetNextButtonVisible(*showNext);
    if (header) menu->SetHeaderType(*header);
    return menu;
}

}  // namespace Velmora::Gui
