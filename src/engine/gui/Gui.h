#pragma once

// The user interface framework. Two layers share it: the world-space sprite GUI (GuiComponent and its widgets,
// seen by the GUI manager's orthographic camera and picked through it) and the canvas UI (a UiRoot per scene with
// the menus, the message box and the HUD parts). Menus live on a stack per scene and show and hide through their
// transition handlers on unscaled time; the GUI manager routes the presses that no canvas element took to the
// world-space widgets; effects and transitions run as routines that stop with their targets.

namespace TessaroEngine::Gui {

/// Registers every user interface type by name, once.
void RegisterGuiTypes();

}  // namespace TessaroEngine::Gui
