/*
 * Turns a click on a mission button into a level load. Creation connects the buttons that are set;
 * the mission handlers in the header pass their mission to StartMission, which makes it current
 * and then loads the city. Back only takes the front menu off the stack.
 */
#include "game/gui/menus/QuickGameMenu.h"

#include "engine/gui/CoreLink.h"
#include "engine/gui/MenuManager.h"

namespace Velmora::Gui {

using TessaroEngine::Gameplay::Mission;
using TessaroEngine::Gameplay::MissionManager;

void QuickGameMenu::Describe(Platform::Fields<QuickGameMenu>& fields) {
    fields.Add("ButtonBankRobberClassic", &QuickGameMenu::ButtonBankRobberClassic)
        .Add("ButtonBankRobberEasy", &QuickGameMenu::ButtonBankRobberEasy)
        .Add("ButtonBack", &QuickGameMenu::ButtonBack)
        .Add("BankRobberClassicMission", &QuickGameMenu::BankRobberClassicMission)
        .Add("BankRobberEasyMission", &QuickGameMenu::BankRobberEasyMission)
        .Add("DestructionMission", &QuickGameMenu::DestructionMission);
}

void QuickGameMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonBankRobberClassic) {
        ButtonBankRobberClassic->OnClicked.Subscribe(this, &QuickGameMenu::OnBankRobberClassicClicked);
    }
    if (ButtonBankRobberEasy) ButtonBankRobberEasy->OnClicked.Subscribe(this, &QuickGameMenu::OnBankRobberEasyClicked);
    if (ButtonBack) ButtonBack->OnClicked.Subscribe(this, &QuickGameMenu::OnBackClicked);
}

// A button whose mission is not set does nothing: no level is loaded and the current mission stays
// as it was.
void QuickGameMenu::StartMission(Mission* mission) {
    if (!mission) return;
    // The mission is made current before the load is requested, so the city does not start under
    // the one chosen earlier.
    MissionManager::SetMission(mission, true);
    TessaroEngine::Gui::CoreLink::LoadLevel(CityScene);
}

void QuickGameMenu::OnBackClicked(TessaroEngine::Gui::GuiComponent&) {
    if (auto* manager = TessaroEngine::Gui::MenuManager::Instance()) manager->DeactivateMenu();
}

}  // namespace Velmora::Gui
