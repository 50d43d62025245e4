/*
 * Tells the player why a derby ended when the cause has a picture of its own. On being stacked,
 * the menu asks the running derby for the cause and logs it. The loss of the player's rear wheels
 * turns on the picture and starts a routine that closes the menu after CloseDelay.
 */
#include "game/gui/menus/GameOverCauseMenu.h"

#include "engine/gui/MenuManager.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;
using Gameplay::GameOverCause;

namespace {

// Searches the registered names for the value, since a C++ enum carries no names at run time. A
// value without a name is given as its number, so 7 would be logged as "7".
std::string CauseName(GameOverCause cause) {
    for (const auto& [name, value] : EnumNames<GameOverCause>::Values()) {
        if (value == cause) return std::string(name);
    }
    return std::to_string(static_cast<int>(cause));
}

}  // namespace

void GameOverCauseMenu::Describe(Fields<GameOverCauseMenu>& fields) {
    fields.Add("CauseRearWheelsGone", &GameOverCauseMenu::CauseRearWheelsGone);
}

void GameOverCauseMenu::OnStacked() {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    auto* derby = modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr;
    if (!derby) {
        Log::Warning("The game-over cause screen opened without a derby running.");
        return;
    }
    GameOverCause cause = derby->GameOverCause();
    Log::Info("Game over cause: " + CauseName(cause));
    if (cause == GameOverCause::PlayerRearWheelsGone) ShowRearWheelsGone();
}

void GameOverCauseMenu::ShowRearWheelsGone() {
    if (CauseRearWheelsGone) CauseRearWheelsGone->SetActive(true);
    StartDelayedClose();
}

void GameOverCauseMenu::StartDelayedClose() { StartRoutine(DelayedClose()); }

Routine GameOverCauseMenu::DelayedClose() {
    co_await Seconds(CloseDelay);
    // The manager is looked up only after the wait, since it may be gone by then.
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
}

}  // namespace Velmora::Gui
