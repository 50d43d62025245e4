#pragma once

#include <optional>

#include "game/gui/garage/CarSelectionMenu.h"

namespace Velmora::Gui {

/// The scene's menus hold the garage's car selection.
bool HasCarSelection();

/// Opens the garage's car selection of this scene's menus, setting its header and its Next button where given
/// (an empty value leaves it as it is). Null, and nothing opens, when the scene's menus have no car selection.
CarSelectionMenu* OpenCarSelection(std::optional<CarSelectionMenu::HeaderType> header, std::optional<bool> showNext);

}  // namespace Velmora::Gui
