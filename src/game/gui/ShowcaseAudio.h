#pragma once

namespace Velmora::Gui {

/// Switches the sounds of every car of the scene's derby mode (behind the main menu, its showcase); nothing in a
/// scene without one.
void SetDerbyCarsAudioEnabled(bool audioEnabled);

}  // namespace Velmora::Gui
