/*
 * Registers the skip button's field by name, so that it can be assigned.
 */
#include "game/gui/menus/CutsceneControlMenu.h"

namespace Velmora::Gui {

void CutsceneControlMenu::Describe(Platform::Fields<CutsceneControlMenu>& fields) {
    fields.Add("ButtonSkip", &CutsceneControlMenu::ButtonSkip);
}

}  // namespace Velmora::Gui
