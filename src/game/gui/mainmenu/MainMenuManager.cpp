/*
 * Starts the music, makes the showcase mission current with its game mode, and opens the main
 * menu, skipping whatever is not set.
 */
#include "game/gui/mainmenu/MainMenuManager.h"

#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/MenuManager.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/mainmenu/VmMainMenu.h"

namespace Velmora::Gui {

using TessaroEngine::Gameplay::GameModeManager;
using TessaroEngine::Gameplay::MissionManager;

void MainMenuManager::Describe(Platform::Fields<MainMenuManager>& fields) {
    fields.Add("Mission", &MainMenuManager::Mission).Add("MusicSource", &MainMenuManager::MusicSource);
}

void MainMenuManager::StartManager() {
    Manager::StartManager();
    if (MusicSource) MusicSource->Play();
    if (Mission) {
        MissionManager::SetMission(Mission.Get(), true);
        auto* modes = GameModeManager::Instance();
        if (modes && Mission->GameMode) {
            // The mission is already current when its mode is set. The warning in the other branch
            // also appears when there is no GameModeManager.
            modes->SetGameMode(*Mission->GameMode, true);
        } else {
            LogWarning("The showcase mission has no game mode to run. Skipping the showcase.");
        }
    } else {
        LogWarning("No showcase mission is set. The main menu opens over an empty scene.");
    }
    // Outside the branches above, so a missing mission or mode does not keep the menu from
    // opening.
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->ActivateMenu<VmMainMenu>();
}

}  // namespace Velmora::Gui
