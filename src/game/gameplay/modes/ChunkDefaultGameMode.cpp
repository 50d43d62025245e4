/*
 * Holds the mode's frame update back until the streamed city reports its tiles loaded. The awake
 * step subscribes to that report; its handler drops the subscription, spawns the car, opens the
 * flag that the frame update checks and shows the HUD. Without a streamer at awake nothing here
 * opens the flag.
 */
#include "game/gameplay/modes/ChunkDefaultGameMode.h"

#include <string>

#include "engine/gui/HudManager.h"
#include "game/city/ChunkStreamingManager.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay {

using City::ChunkStreamingManager;

void ChunkDefaultGameMode::Describe(Platform::Fields<ChunkDefaultGameMode>& /*fields*/) {}

void ChunkDefaultGameMode::AwakeGameMode() {
    VmGameMode::AwakeGameMode();
    if (auto* streamer = ChunkStreamingManager::Instance()) {
        streamer->OnChunksLoaded.Subscribe(this, &ChunkDefaultGameMode::OnChunksLoaded);
    } else {
        Platform::Log::Warning(Platform::Format(
            "Game mode \"{0}\" waits for the city, but the scene has no ChunkStreamingManager.", Owner().Name));
    }
}

void ChunkDefaultGameMode::OnChunksLoaded() {
    // The subscription goes first, so a later load report can't spawn a second car.
    if (auto* streamer = ChunkStreamingManager::Instance()) streamer->OnChunksLoaded.UnsubscribeAll(this);
    SpawnPlayerCar();
    areChunksLoaded = true;
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->SetHudEnabled(true);
}

void ChunkDefaultGameMode::UpdateGameMode() {
    if (areChunksLoaded) VmGameMode::UpdateGameMode();
}

Platform::SceneObject& ChunkDefaultGameMode::SetupWaypoints(const std::vector<Platform::Vector2>& waypointPositions) {
    Platform::World& world = *GetWorld();
    Platform::SceneObject& root = world.CreateObject("Waypoints", &Owner());
    auto* streamer = ChunkStreamingManager::Instance();
    for (std::size_t i = 0; i < waypointPositions.size(); ++i) {
        Platform::SceneObject& point = world.CreateObject(std::to_string(i), &root);
        // Without a streamer or its level the object is still made, so the names run from "0"
        // without gaps; only its position is left unset.
        if (streamer && streamer->Level()) point.SetPosition(streamer->Level()->GetWorldPosition(waypointPositions[i]));
    }
    return root;
}

}  // namespace Velmora::Gameplay
