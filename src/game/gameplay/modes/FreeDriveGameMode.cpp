#include "game/gameplay/modes/FreeDriveGameMode.h"

#include "engine/gui/HudManager.h"
#include "game/gameplay/VmPlayer.h"
#include "game/gui/hud/FreeDriveHudPart.h"

namespace Velmora::Gameplay {

void FreeDriveGameMode::Describe(Platform::Fields<FreeDriveGameMode>& /*fields*/) {}

void FreeDriveGameMode::AwakeGameMode() {
    ChunkDefaultGameMode::AwakeGameMode();
    VmPlayer* player = SpawnPlayer(false);
    // The streaming follows the main player's object until it drives a car: it starts where the car will.
    if (player && !SpawnPoints.empty() && SpawnPoints.front())
        player->Owner().SetPose(SpawnPoints.front()->Position(), SpawnPoints.front()->Rotation());
}

void FreeDriveGameMode::OnChunksLoaded() {
    ChunkDefaultGameMode::OnChunksLoaded();
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->ActivateHudPart<Gui::FreeDriveHudPart>();
}

}  // namespace Velmora::Gameplay
