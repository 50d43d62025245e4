#include "game/gui/menus/OptionsMenu.h"

#include "game/gui/widgets/PlayerProfileBar.h"

namespace Velmora::Gui {

void OptionsMenu::Describe(Platform::Fields<OptionsMenu>&) {}

void OptionsMenu::OnCreate() {
    Menu::OnCreate();
    // The settings speak for themselves: no title picture over them.
    if (PlayerProfileBar* bar = PlayerProfileBar::Instance()) bar->SetTitleSpriteEnabled(false);
}

}  // namespace Velmora::Gui
