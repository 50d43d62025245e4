/*
 * Runs a last-car-standing match and keeps, for each tracked car, the time since its last contact
 * with an intact vehicle. Spawning a car, computer or player, starts its timer; the frame update
 * advances the timers, and OnCarContact sets them back. Wrecks are collected in the order they
 * happen, and that order later becomes the ranking. The match ends when the player is wrecked or
 * fewer than two cars remain. During the countdown the minimap gives way to the smash-all
 * notification, and GO swaps them back.
 */
#include "game/gameplay/modes/DestructionDerbyGameMode.h"

#include <algorithm>

#include "engine/gui/HudManager.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"
#include "game/cars/DerbyCar.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/hud/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Clock.h"

namespace Velmora::Gameplay {

using AI::Agents::Derby::Destruction::DestructionDerbyCarAI;

void DestructionDerbyGameMode::Describe(Platform::Fields<DestructionDerbyGameMode>& fields) {
    fields.Add("AutoSpawnCars", &DestructionDerbyGameMode::AutoSpawnCars);
}

void DestructionDerbyGameMode::AwakeGameMode() {
    contactTimers.clear();
    aiCars.clear();
    brokenCarsOrdered.clear();
    // The containers above are emptied first because SpawnCars fills them again. The HUD part used
    // below is fetched by this base call.
    DerbyGameMode::AwakeGameMode();
    if (AutoSpawnCars) SpawnCars();
    if (Gui::DerbyHudPart* hud = HudDerby()) hud->SetDisplayMode(Gui::DerbyHudPart::DisplayMode::Destruction);
}

void DestructionDerbyGameMode::StartGameMode() {
    DerbyGameMode::StartGameMode();
    if (auto* hud = TessaroEngine::Gui::HudManager::Instance()) hud->SetHudEnabled(true);
    UpdatePositionInfo();
    // Runs at the start and not at spawning, when the later drivers would not be in aiCars yet.
    for (const auto& driver : aiCars)
        if (driver) driver->SetupRelationships();
}

void DestructionDerbyGameMode::UpdateGameMode() {
    DerbyGameMode::UpdateGameMode();
    UpdateContactTimers();
}

void DestructionDerbyGameMode::UpdatePositionInfo() {
    // The number of cars left is also the place the player would take if wrecked next: with 5 cars
    // remaining, fifth.
    if (Gui::DerbyHudPart* hud = HudDerby(); hud && hud->TextDestructionPosition)
        hud->TextDestructionPosition->Text = std::to_string(remainingCars.size());
}

// Goes through spawnedCars and passes over those without a timer, such as a car whose entry
// RemoveCar has erased.
void DestructionDerbyGameMode::UpdateContactTimers() {
    float delta = Time().DeltaTime();
    for (const auto& car : spawnedCars) {
        auto found = contactTimers.find(Platform::Ref<TessaroEngine::Vehicles::Car>(car.Get()));
        if (found != contactTimers.end()) found->second.ContactTimer += delta;
    }
}

float DestructionDerbyGameMode::GetContactTime(const TessaroEngine::Vehicles::Car& car) const {
    auto found = contactTimers.find(
        Platform::Ref<TessaroEngine::Vehicles::Car>(const_cast<TessaroEngine::Vehicles::Car*>(&car)));
    // Returns 0 for an untracked car, the same value as for one that has just been hit.
    return found == contactTimers.end() ? 0.0f : found->second.ContactTimer;
}

void DestructionDerbyGameMode::ResetContactTimer(const TessaroEngine::Vehicles::Car& car) {
    auto found = contactTimers.find(
        Platform::Ref<TessaroEngine::Vehicles::Car>(const_cast<TessaroEngine::Vehicles::Car*>(&car)));
    if (found != contactTimers.end()) found->second.ContactTimer = 0.0f;
}

void DestructionDerbyGameMode::Track(AdvancedCar& car) {
    // Assignment replaces an existing entry, so tracking a car again restarts its time at 0.
    contactTimers[Platform::Ref<TessaroEngine::Vehicles::Car>(&car)] =
        CarTrackingInfo{Platform::Ref<AdvancedCar>(&car), 0.0f};
}

TessaroEngine::Vehicles::AdvancedCar* DestructionDerbyGameMode::SpawnPlayerCar() {
    AdvancedCar* car = DerbyGameMode::SpawnPlayerCar();
    if (car) Track(*car);
    return car;
}

Cars::DerbyCar* DestructionDerbyGameMode::SpawnAiCar(const Cars::DerbyCar& carTemplate,
                                                     Platform::SceneObject& spawnPoint,
                                                     const Cars::UpgradeLevels& levels) {
    Cars::DerbyCar* car = DerbyGameMode::SpawnAiCar(carTemplate, spawnPoint, levels);
    if (car) Track(*car);
    return car;
}

void DestructionDerbyGameMode::AttachAi(AdvancedCar& car) {
    aiCars.emplace_back(&car.Owner().AddComponent<DestructionDerbyCarAI>());
}

void DestructionDerbyGameMode::RemoveCar(AdvancedCar& car) {
    DerbyGameMode::RemoveCar(car);
    contactTimers.erase(Platform::Ref<TessaroEngine::Vehicles::Car>(&car));
}

// Resets the receiver's timer only for a hit with another body on the vehicle layer that is not
// broken. Ramming a wall or pushing a wreck lets the time run on; a vehicle without a damage
// component counts as intact.
void DestructionDerbyGameMode::OnCarContact(const DamageInformation& info) {
    Platform::Rigidbody* other = info.Collision.OtherBody.Get();
    if (!other || other->Owner().Layer != VehicleLayer()) return;
    auto* inflicter = other->GetComponent<TessaroEngine::Vehicles::Vehicle>();
    TessaroEngine::Vehicles::VehicleDamage* damage = inflicter ? inflicter->VehicleDamage() : nullptr;
    if (damage && damage->IsBroken()) return;
    auto* receiver = dynamic_cast<TessaroEngine::Vehicles::Car*>(info.Receiver.Get());
    if (receiver) ResetContactTimer(*receiver);
}

void DestructionDerbyGameMode::OnCarBroke(const DamageInformation& info) {
    auto* receiver = dynamic_cast<AdvancedCar*>(info.Receiver.Get());
    if (!receiver) return;
    Platform::Ref<AdvancedCar> ref(receiver);
    // Ignores further reports about a car that is already out, which would otherwise enter the
    // wreck order twice.
    if (std::find(remainingCars.begin(), remainingCars.end(), ref) == remainingCars.end()) return;
    DerbyGameMode::OnCarBroke(info);
    brokenCarsOrdered.push_back(ref);
    UpdatePositionInfo();
    Platform::Log::Info(Platform::Format("Remaining cars: {0}", remainingCars.size()));
    Cars::DerbyCar* player = PlayerCar();
    TessaroEngine::Vehicles::VehicleDamage* playerDamage = player ? player->Vehicle::VehicleDamage() : nullptr;
    // Also true when another car breaks after the player's car is already broken, not just when
    // the player is the receiver.
    bool matchEnds = (playerDamage && playerDamage->IsBroken()) || IsPlayerCar(receiver);
    if (matchEnds && gameOverCause == Gameplay::GameOverCause::None)
        gameOverCause = Gameplay::GameOverCause::PlayerWrecked;
    if (!HasFinished() && (matchEnds || remainingCars.size() < 2)) Finish();
}

// Adds the survivors behind the wrecks and reverses the whole list, best place first. If A broke
// before B and C survived, A, B, C becomes C, B, A.
void DestructionDerbyGameMode::UpdateRankings() {
    for (const auto& car : remainingCars) brokenCarsOrdered.push_back(car);
    std::reverse(brokenCarsOrdered.begin(), brokenCarsOrdered.end());
    rankings = brokenCarsOrdered;
}

void DestructionDerbyGameMode::StartCountdown() {
    DerbyGameMode::StartCountdown();
    Gui::DerbyHudPart* hud = HudDerby();
    if (!hud) return;
    if (hud->Minimap) hud->Minimap->Owner().SetActive(false);
    if (hud->NotificationSmashAll) {
        hud->NotificationSmashAll->Owner().SetActive(true);
        Platform::Color color = hud->NotificationSmashAll->Color;
        // Sets the notification fully opaque and keeps its other colour channels, because
        // FadeSmashAllCars fades it at GO.
        color.a = 1.0f;
        hud->NotificationSmashAll->Color = color;
    }
}

// Counterpart of StartCountdown: fades the notification out and brings back the minimap hidden
// there.
void DestructionDerbyGameMode::ShowCountdownGo() {
    DerbyGameMode::ShowCountdownGo();
    Gui::DerbyHudPart* hud = HudDerby();
    if (!hud) return;
    hud->FadeSmashAllCars();
    if (hud->Minimap) hud->Minimap->Owner().SetActive(true);
}

}  // namespace Velmora::Gameplay
