#pragma once

// The tutorials: scripted runs of steps through the menus. A Tutorial holds its steps and the texts it reads from
// an XML file under "Tutorials"; each TutorialStep is bound to a menu type and is in context while that menu is in
// front. The persistent TutorialManager runs one tutorial at a time, checks the current step's context every frame
// and owns the pointers (TutorialPointer.h) that lead from the shared speech bubble (TutorialMessageBox.h) to the
// control to press, with an invisible overlay button as the only way through the bubble's input-blocking panel.

namespace Velmora::Management {

/// Registers the tutorial types by name, once.
void RegisterTutorialTypes();

}  // namespace Velmora::Management
