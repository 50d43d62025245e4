#pragma once

#include <optional>

#include "engine/gui/Menu.h"

namespace Velmora::Gui {

/// The header that the car selection shows over the cars: none, the career's or the endless mode's.
enum class CarSelectionHeader { None = 0, Career = 1, Endless = 2 };

/// Opens the garage's car selection of this scene's menus, setting its header and its Next button where given
/// (an empty value leaves it as it is). Null, and nothing opens, when the scene's menus have no car selection.
TessaroEngine::Gui::Menu* OpenCarSelection(std::optional<CarSelectionHeader> header, std::optional<bool> showNext);

}  // namespace Velmora::Gui
