/*
 * Puts the player and its car into the round and breaks the props that car hits. SpawnPlayerCar
 * ties the parts together: it stores the garage's car, hands it to the main player and the
 * camera's tuner, and subscribes CleanupProp to its collisions. CleanupProp then only queues a hit
 * prop, and UpdateCleanupProps, run from UpdateGameMode, ages the queue and breaks what is due.
 * Both work on disposingProps and propDisposalTimes, which hold the same props and must change
 * together. AwakeGameMode has to look up the layers before a hit can be judged.
 */
#include "game/gameplay/modes/VmGameMode.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/camera/FovTuner.h"
#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/gui/HudManager.h"
#include "engine/vehicles/presentation/CarCameras.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/EffectManager.h"
#include "game/gameplay/VmPlayer.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/MessageHudPart.h"
#include "game/management/GarageManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Layers.h"
#include "platform/scene/World.h"

namespace Velmora::Gameplay {

Cars::DerbyCar* VmGameMode::PlayerCar() const { return playerCar.Get(); }

Gui::CarHudPart* VmGameMode::HudCar() const { return hudCar.Get(); }

namespace {

constexpr float PropHitPitchMin = 0.8f;
constexpr float PropHitPitchMax = 1.1f;

}  // namespace

void VmGameMode::Describe(Platform::Fields<VmGameMode>& /*fields*/) {}

void VmGameMode::AwakeGameMode() {
    GameMode::AwakeGameMode();
    propLayer = Platform::Layers::NameToLayer("Props");
    vehicleLayer = Platform::Layers::NameToLayer("Vehicles");
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) {
        // The parts are activated while the HUD as a whole is switched off; hudCar keeps the car
        // part for HudCar().
        hud->SetHudEnabled(false);
        hud->ActivateHudPart<Gui::MessageHudPart>();
        hudCar = hud->ActivateHudPart<Gui::CarHudPart>();
    }
}

void VmGameMode::UpdateGameMode() { UpdateCleanupProps(); }

// The player goes in before its car, because SpawnPlayerCar hands the car to the world's main
// player. A car that fails to spawn does not undo the player, so a non-null result does not mean
// that PlayerCar() is set.
VmPlayer* VmGameMode::SpawnPlayer(bool spawnCar) {
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    if (!world) {
        Platform::Log::Warning("Unable to spawn the player: no WorldManager in the scene.");
        return nullptr;
    }
    VmPlayer* player = world->AddPlayer<VmPlayer>();
    if (spawnCar) SpawnPlayerCar();
    return player;
}

TessaroEngine::Vehicles::AdvancedCar* VmGameMode::SpawnPlayerCar() {
    Platform::SceneObject* spawnPoint = GetAndClaimFreeSpawnPoint();
    auto* garage = Management::GarageManager::Instance();
    if (!spawnPoint || !garage) {
        Platform::Log::Warning(Platform::Format("Game mode \"{0}\" cannot spawn the player's car: no {1}.",
                                                Owner().Name, spawnPoint ? "garage" : "free spawn point"));
        return nullptr;
    }
    Cars::DerbyCar* car = garage->SpawnPlayerCar(*spawnPoint);
    // Stored before the null check, so a failed spawn also clears a car kept from an earlier call.
    playerCar = car;
    if (!car) return nullptr;
    if (auto* cameras = car->CarCameras()) cameras->ActivateCamera();
    auto* world = TessaroEngine::Gameplay::WorldManager::Instance();
    if (auto* main = world ? world->MainPlayer() : nullptr) main->SetControllable(car);
    if (Platform::Camera* camera = GetWorld() ? Platform::Camera::Main(*GetWorld()) : nullptr)
        if (auto* tuner = camera->GetComponent<TessaroEngine::Cameras::FovTuner>()) tuner->SetTarget(&car->Owner());
    // This subscription feeds the prop queue; an override that does not call this method has to
    // make it itself.
    car->OnCollision.Subscribe(this, &VmGameMode::CleanupProp);
    return car;
}

void VmGameMode::CleanupProp(TessaroEngine::Vehicles::Vehicle& /*vehicle*/, const Platform::Contact& collision) {
    for (const Platform::ContactPoint& point : collision.Points) {
        if (!point.OtherCollider) continue;
        Platform::Ref<Platform::SceneObject> prop(&point.OtherCollider->Owner());
        // One hit can touch a prop at several points, and a waiting prop can be hit again. The map
        // lookup lets it in once, so its timer is not restarted.
        if (propDisposalTimes.contains(prop) || prop->Layer != propLayer) continue;
        disposingProps.push_back(prop);
        propDisposalTimes[prop] = 0.0f;
        auto* effects = EffectManager::Instance();
        auto* audio = TessaroEngine::Audio::AudioManager::Instance();
        // The prop is queued by now: without effects, audio or a clip it still breaks, just with
        // no hit sound.
        if (!effects || !audio || !effects->PropHitSound) continue;
        if (Platform::AudioSource* channel = audio->PlayAudioOnChannel(effects->PropHitSound, false))
            channel->Pitch = GetWorld()->Random.Range(PropHitPitchMin, PropHitPitchMax);
    }
}

void VmGameMode::UpdateCleanupProps() {
    if (disposingProps.empty()) return;
    // Due props are copied out first, since erasing from disposingProps while looping over it
    // would invalidate the loop.
    std::vector<Platform::Ref<Platform::SceneObject>> due;
    for (const auto& prop : disposingProps) {
        float& elapsed = propDisposalTimes[prop];
        // With frames of 0.25 s a prop stands at 1.0 on its fourth update and is due then, as the
        // limit itself counts.
        elapsed += Time().DeltaTime();
        if (elapsed >= PropDisposalTime) due.push_back(prop);
    }
    auto* effects = EffectManager::Instance();
    for (const auto& prop : due) {
        std::erase(disposingProps, prop);
        propDisposalTimes.erase(prop);
        // A prop that went away by other means is simply forgotten.
        if (!prop) continue;
        // Only the break effect and the sound depend on the effects; the prop is destroyed without
        // them too.
        if (effects && effects->WoodBreakEffect)
            GetWorld()->Instantiate(*effects->WoodBreakEffect, prop->Position(), Platform::Quaternion(1, 0, 0, 0),
                                    &Owner());
        GetWorld()->Destroy(*prop);
        if (!effects || effects->WoodBreakingSounds.empty()) continue;
        int pick = GetWorld()->Random.Range(0, static_cast<int>(effects->WoodBreakingSounds.size()));
        if (auto* audio = TessaroEngine::Audio::AudioManager::Instance())
            audio->Play(effects->WoodBreakingSounds[static_cast<std::size_t>(pick)], false);
    }
}

// Each mode keeps one best result per difficulty: "FreeDrive" at Low gives
// "FreeDriveLowDifficultyBest".
std::string VmGameMode::PreferencesKeyBest() const { return GetKeyPrefix() + GetDifficultyKey() + "Best"; }

std::string VmGameMode::PreferencesKeyLast() const { return GetKeyPrefix() + GetDifficultyKey() + "Last"; }

std::string VmGameMode::GetDifficultyKey() {
    TessaroEngine::Gameplay::Mission* mission = TessaroEngine::Gameplay::MissionManager::Mission();
    if (!mission) return "UnknownDifficulty";
    switch (mission->Difficulty) {
        case TessaroEngine::Gameplay::Difficulty::Low:
            return "LowDifficulty";
        case TessaroEngine::Gameplay::Difficulty::Medium:
            return "MediumDifficulty";
        // High is spelled "Hard" here. The text is part of the stored keys, so results saved under
        // the old key would no longer be found if it changed.
        case TessaroEngine::Gameplay::Difficulty::High:
            return "HardDifficulty";
    }
    return "UnknownDifficulty";
}

}  // namespace Velmora::Gameplay
