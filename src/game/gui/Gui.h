#pragma once

// The game's screens on top of the framework's user interface. This step holds the game's menu manager (which
// composes the standard message boxes: missing money, purchase confirmation, rewards, level-up) and GUI manager, the
// content panels of those boxes, the game's older world-space message box, and the widgets that show money and
// progress: currency boxes and 3D currency plates, the boost strips and the profile bar above the menus.

namespace Velmora::Gui {

/// Registers the game's user interface types by name, once.
void RegisterGuiTypes();

}  // namespace Velmora::Gui
