/*
 * Declares a menu that pairs buttons with missions, both assigned from outside through Describe.
 * The click handlers differ only in the mission they pass on, so the rules for starting one live
 * in StartMission alone.
 */
#pragma once

#include "engine/gameplay/Missions.h"
#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"

namespace Velmora::Gui {

/// Starts the free-drive missions of the city. No screen of the game opens it.
class QuickGameMenu : public TessaroEngine::Gui::Menu {
public:
    // Has to match the name of the scene to load; all missions started from this menu share it.
    static constexpr const char* CityScene = "TheCity";

    Platform::Ref<TessaroEngine::Gui::Button> ButtonBankRobberClassic;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBankRobberEasy;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBack;
    // The mission references may be empty, since StartMission accepts null and then does nothing.
    Platform::Ref<TessaroEngine::Gameplay::Mission> BankRobberClassicMission;
    Platform::Ref<TessaroEngine::Gameplay::Mission> BankRobberEasyMission;
    Platform::Ref<TessaroEngine::Gameplay::Mission> DestructionMission;

    static void Describe(Platform::Fields<QuickGameMenu>& fields);

    /// Makes the mission current (tracked) and loads the city.
    static void StartMission(TessaroEngine::Gameplay::Mission* mission);
    void OnDestructionClicked(TessaroEngine::Gui::GuiComponent&) { StartMission(DestructionMission.Get()); }

protected:
    void OnCreate() override;

private:
    void OnBankRobberClassicClicked(TessaroEngine::Gui::GuiComponent&) { StartMission(BankRobberClassicMission.Get()); }
    void OnBankRobberEasyClicked(TessaroEngine::Gui::GuiComponent&) { StartMission(BankRobberEasyMission.Get()); }
    void OnBackClicked(TessaroEngine::Gui::GuiComponent&);
};

}  // namespace Velmora::Gui
