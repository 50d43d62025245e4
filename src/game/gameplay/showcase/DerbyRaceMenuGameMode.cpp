/*
 * Runs a race as a film: AwakeGameMode collects the camera placements and switches them all off,
 * and SetCameraIndex then keeps one active. OnPhysicsStep counts the time and passes the turn on
 * through SwitchToNextCamera. The placements share mainCamera, so the outgoing one is switched off
 * before the next takes it over.
 */
#include "game/gameplay/showcase/DerbyRaceMenuGameMode.h"

#include <limits>

#include "engine/gui/HudManager.h"
#include "engine/vehicles/AdvancedCar.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay {

using namespace Platform;

void DerbyRaceMenuGameMode::Describe(Fields<DerbyRaceMenuGameMode>& fields) {
    fields.Add("CameraLerpSpeed", &DerbyRaceMenuGameMode::CameraLerpSpeed)
        .Add("CameraSwitchInterval", &DerbyRaceMenuGameMode::CameraSwitchInterval)
        .Add("CamerasRoot", &DerbyRaceMenuGameMode::CamerasRoot);
}

CinematicCamera* DerbyRaceMenuGameMode::CurrentCamera() const {
    if (currentCameraIndex < 0 || currentCameraIndex >= static_cast<int>(cameras.size())) return nullptr;
    return cameras[static_cast<std::size_t>(currentCameraIndex)].Get();
}

void DerbyRaceMenuGameMode::SpawnCars() {
    int spawnPoints = static_cast<int>(SpawnPoints.size());
    if (BotCarCount > spawnPoints) {
        Log::Warning(
            Format("The showcase has {0} spawn points for {1} bots. Spawning {0} bots.", spawnPoints, BotCarCount));
        // The bot count itself is lowered, so that SpawnAiCars below works with the reduced
        // number.
        BotCarCount = spawnPoints;
    }
    SpawnAiCars();
}

void DerbyRaceMenuGameMode::AwakeGameMode() {
    DerbyRaceGameMode::AwakeGameMode();
    SceneObject* main = GetWorld()->FindWithTag("MainCamera");
    mainCamera = main ? main->GetComponent<Camera>() : nullptr;
    UseCountdown = false;
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->SetHudEnabled(false);
    cameras.clear();
    if (CamerasRoot) {
        for (CinematicCamera* placement : CamerasRoot->GetComponentsInChildren<CinematicCamera>(false)) {
            placement->SetLerpSpeed(CameraLerpSpeed);
            cameras.emplace_back(placement);
        }
        // Deactivated after collecting: a placement inside another's object would otherwise be missed.
        for (const auto& placement : cameras) placement->Owner().SetActive(false);
    }
    SetCameraIndex(0);
}

void DerbyRaceMenuGameMode::StartGameMode() {
    DerbyRaceGameMode::StartGameMode();
    // Repeated after the base start, so that this setting has the last word.
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->SetHudEnabled(false);
}

void DerbyRaceMenuGameMode::OnPhysicsStep() {
    DerbyRaceGameMode::OnPhysicsStep();
    switchTimer += Time().DeltaTime();
    if (switchTimer > CameraSwitchInterval) {
        SwitchToNextCamera();
        switchTimer = 0.0f;
    }
}

void DerbyRaceMenuGameMode::SwitchToNextCamera() {
    int last = static_cast<int>(cameras.size()) - 1;
    // Three placements run 0, 1, 2, 0. With none, last is -1 and the index 0 asked for is turned
    // down by SetCameraIndex.
    SetCameraIndex(currentCameraIndex >= last ? 0 : currentCameraIndex + 1);
}

void DerbyRaceMenuGameMode::SetCameraIndex(int index) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return;
    if (CinematicCamera* current = CurrentCamera()) current->Owner().SetActive(false);
    currentCameraIndex = index;
    CinematicCamera* next = CurrentCamera();
    if (!next) return;
    // Set before activation, because the placement's OnEnable moves the camera only if it has one.
    next->Camera = mainCamera;
    next->Owner().SetActive(true);
    if (!mainCamera) return;
    // Read after activation, so that distances are measured from the new placement's position and
    // not from the previous one's.
    Vector3 eye = mainCamera->Owner().Position();
    TessaroEngine::Vehicles::AdvancedCar* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& car : spawnedCars) {
        if (!car) continue;
        float distance = glm::distance(eye, car->Owner().Position());
        if (distance < best) {
            best = distance;
            nearest = car.Get();
        }
    }
    // With no car left to film, the placement keeps the target it had.
    if (nearest) next->SetTarget(nearest);
}

}  // namespace Velmora::Gameplay
