#include "game/gui/map/CarSelectionLink.h"

#include "engine/gui/MenuManager.h"
#include "platform/base/TypeInfo.h"

namespace Velmora::Gui {

namespace {

constexpr const char* CarSelectionMenuName = "CarSelectionMenu";

}  // namespace

TessaroEngine::Gui::Menu* OpenCarSelection(std::optional<CarSelectionHeader> header, std::optional<bool> showNext) {
    // The car selection is the garage's screen, found by its registered name.
    (void)header;
    (void)showNext;
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    const Platform::TypeInfo* type = Platform::FindType(CarSelectionMenuName);
    if (!menus || !type || (!menus->GetMenu(*type) && !menus->GetMenuTemplate(*type))) return nullptr;
    return menus->ActivateMenu(*type);
}

}  // namespace Velmora::Gui
