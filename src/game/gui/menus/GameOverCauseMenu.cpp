#include "game/gui/menus/GameOverCauseMenu.h"

#include "engine/gui/MenuManager.h"
#if __has_include("game/gameplay/modes/DerbyGameMode.h")
#include "game/gameplay/modes/DerbyGameMode.h"
#endif
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

using namespace Platform;
#if __has_include("game/gameplay/modes/DerbyGameMode.h")
using Gameplay::GameOverCause;
#endif

namespace {

#if __has_include("game/gameplay/modes/DerbyGameMode.h")
std::string CauseName(GameOverCause cause) {
    for (const auto& [name, value] : EnumNames<GameOverCause>::Values()) {
        if (value == cause) return std::string(name);
    }
    return std::to_string(static_cast<int>(cause));
}
#endif

}  // namespace

void GameOverCauseMenu::Describe(Fields<GameOverCauseMenu>& fields) {
    fields.Add("CauseRearWheelsGone", &GameOverCauseMenu::CauseRearWheelsGone);
}

void GameOverCauseMenu::OnStacked() {
#if __has_include("game/gameplay/modes/DerbyGameMode.h")
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    auto* derby = modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr;
    if (!derby) {
        Log::Warning("The game-over cause screen opened without a derby running.");
        return;
    }
    GameOverCause cause = derby->GameOverCause();
    Log::Info("Game over cause: " + CauseName(cause));
    if (cause == GameOverCause::PlayerRearWheelsGone) ShowRearWheelsGone();
#endif
}

void GameOverCauseMenu::ShowRearWheelsGone() {
    if (CauseRearWheelsGone) CauseRearWheelsGone->SetActive(true);
    StartDelayedClose();
}

void GameOverCauseMenu::StartDelayedClose() { StartRoutine(DelayedClose()); }

Routine GameOverCauseMenu::DelayedClose() {
    co_await Seconds(CloseDelay);
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
}

}  // namespace Velmora::Gui
