/*
 * Keeps a relationship for each other car and directs the base driver by pointing Target at the
 * car whose aggro wins. Timed revisions and damage events change the aggro and then offer the
 * relationship to PrioritizeRelationship, which replaces a held target only for a strictly higher
 * value. The cars come from the current destruction mode, and without one the revisions do
 * nothing. TargetRelationship shares ownership with the map entry it was chosen from, so later
 * changes to that aggro count for the target too.
 */
#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"

#include <algorithm>

#include "engine/gameplay/GameMode.h"
#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/agents/derby/FleeState.h"
#include "game/ai/agents/derby/destruction/AttackState.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::AI::Agents::Derby::Destruction {

using CarType = TessaroEngine::Vehicles::Car;
using TessaroEngine::Vehicles::DamageInformation;

namespace {

Gameplay::DestructionDerbyGameMode* CurrentDestructionMode() {
    auto* manager = TessaroEngine::Gameplay::GameModeManager::Instance();
    return manager ? manager->GetGameMode<Gameplay::DestructionDerbyGameMode>() : nullptr;
}

/// Health left as a share of the maximum; a car without damage or maximum counts as whole.
float HealthShare(const TessaroEngine::Vehicles::Vehicle& car) {
    auto* damage = car.VehicleDamage();
    if (!damage || damage->MaxHealth() <= 0.0f) return 1.0f;
    return damage->Health() / damage->MaxHealth();
}

}  // namespace

void DestructionDerbyCarAI::Describe(Platform::Fields<DestructionDerbyCarAI>& fields) {
    fields.Add("RelationshipUpdateInterval", &DestructionDerbyCarAI::RelationshipUpdateInterval);
}

void DestructionDerbyCarAI::OnCreate() {
    DerbyCarAI::OnCreate();
    relationshipsByVehicle.clear();
}

void DestructionDerbyCarAI::OnStart() {
    DerbyCarAI::OnStart();
    StateMachine->ChangeState(GetAttackState());
    // The first revision runs at once instead of one interval later, so a target can be chosen
    // right at the start.
    UpdateRelationships();
}

void DestructionDerbyCarAI::OnFrame() {
    currentTime += Time().DeltaTime();
    if (currentTime < RelationshipUpdateInterval) return;
    // Back to 0 rather than down by the interval: the overshoot of the last frame is dropped, and
    // timed revisions lie at least one interval apart.
    currentTime = 0.0f;
    UpdateRelationships();
}

void DestructionDerbyCarAI::SetupRelationships() {
    Gameplay::DestructionDerbyGameMode* mode = CurrentDestructionMode();
    if (!mode) return;
    for (const auto& car : mode->SpawnedCars()) {
        if (!car || car.Get() == Car.Get()) continue;
        // Without a world there is no random source, and the grudge starts at 0.
        AddCarRelationship(*car, GetWorld() ? GetWorld()->Random.Range(0.0f, MaxStartingAggro) : 0.0f);
    }
}

void DestructionDerbyCarAI::UpdateRelationships() {
    Gameplay::DestructionDerbyGameMode* mode = CurrentDestructionMode();
    if (!mode) return;
    // A copy: a revision may change the mode's list no more than a hit does, but the loop must not care.
    std::vector<Platform::Ref<TessaroEngine::Vehicles::AdvancedCar>> cars = mode->SpawnedCars();
    for (const auto& car : cars) {
        if (!car || car.Get() == Car.Get()) continue;
        UpdateAggro(*car, *mode);
    }
}

void DestructionDerbyCarAI::AddCarRelationship(CarType& car, float startingAggro) {
    auto relationship = std::make_shared<Relationship>();
    relationship->Target = Platform::Ref<CarType>(&car);
    relationship->Aggro = startingAggro;
    // Indexing replaces an entry that is already there, so a second call for the same car starts a
    // fresh relationship.
    relationshipsByVehicle[Platform::Ref<TessaroEngine::Vehicles::Vehicle>(&car)] = relationship;
}

std::shared_ptr<DestructionDerbyCarAI::Relationship> DestructionDerbyCarAI::FindRelationship(
    const TessaroEngine::Vehicles::Vehicle& car) const {
    // The map's key refers to a non-const vehicle; the cast serves only to build such a key for
    // the lookup.
    auto found = relationshipsByVehicle.find(
        Platform::Ref<TessaroEngine::Vehicles::Vehicle>(const_cast<TessaroEngine::Vehicles::Vehicle*>(&car)));
    return found == relationshipsByVehicle.end() ? nullptr : found->second;
}

std::shared_ptr<DestructionDerbyCarAI::Relationship> DestructionDerbyCarAI::GetOrAddRelationship(CarType& car) {
    if (auto relationship = FindRelationship(car)) return relationship;
    AddCarRelationship(car, 0.0f);
    // AddCarRelationship is virtual, so the entry is looked up again rather than assumed, and the
    // callers check the result for null.
    return FindRelationship(car);
}

std::shared_ptr<DerbyCarAI::DerbyState> DestructionDerbyCarAI::GetAttackState() {
    return std::make_shared<BehaviourStates::AttackState>();
}

void DestructionDerbyCarAI::UpdateAggro(CarType& otherCar, Gameplay::DestructionDerbyGameMode& gameMode) {
    std::shared_ptr<Relationship> relationship = GetOrAddRelationship(otherCar);
    if (!relationship) return;
    auto* damage = otherCar.VehicleDamage();
    // A wrecked target keeps its place only until a car with aggro above 0 is offered.
    if (damage && damage->IsBroken()) {
        relationship->Aggro = 0.0f;
    } else {
        // Each revision adds to the sum so far: a contact time of 3 s and a car at half health
        // give 2 x 3 + 2 x 0.5 = 7.
        relationship->Aggro += AggroPerContactTimeSecond * gameMode.GetContactTime(otherCar) +
                               AggroPerTargetHealthPercentLeft * (1.0f - HealthShare(otherCar));
    }
    PrioritizeRelationship(relationship);
}

void DestructionDerbyCarAI::PrioritizeRelationship(const std::shared_ptr<Relationship>& relationship) {
    if (!relationship || !relationship->Target) return;
    // A tie keeps the current target, so two equal grudges do not make the driver switch back and
    // forth. The target's own relationship stops here as well, since its aggro equals itself.
    if (TargetRelationship && TargetRelationship->Aggro >= relationship->Aggro) return;
    TargetRelationship = relationship;
    Target = Platform::Ref<Platform::SceneObject>(&relationship->Target->Transform());
}

void DestructionDerbyCarAI::OnDamagedByVehicle(DamageInformation information) {
    auto* inflicter = dynamic_cast<CarType*>(information.Inflicter.Get());
    if (!inflicter) return;
    std::shared_ptr<Relationship> relationship = GetOrAddRelationship(*inflicter);
    if (!relationship) return;
    bool byTarget = TargetRelationship && TargetRelationship->Target.Get() == inflicter;
    if (byTarget) {
        // A target at 40 falls to 30. The call at the end cannot change the target in this case; a
        // rival at 35 takes over when its own relationship is next offered, at the latest in the
        // next revision.
        relationship->Aggro *= TargetHitBackAggroFactor;
    } else {
        // A hit of 20 against an own maximum of 200 adds 5 x 0.1 = 0.5. Without a known maximum
        // nothing is added, which also avoids a division by zero.
        float ownMaxHealth = Car && Car->VehicleDamage() ? Car->VehicleDamage()->MaxHealth() : 0.0f;
        if (ownMaxHealth > 0.0f)
            relationship->Aggro += AggroPerDamagePercentReceived * (information.Damage / ownMaxHealth);
    }
    PrioritizeRelationship(relationship);
}

void DestructionDerbyCarAI::OnStuckAgain() {
    Gameplay::DestructionDerbyGameMode* mode = CurrentDestructionMode();
    if (!mode) return;
    std::shared_ptr<Relationship> next;
    for (const auto& car : mode->SpawnedCars()) {  // in spawn order, so that a tie goes the same way every time
        if (!car || car.Get() == Car.Get()) continue;
        std::shared_ptr<Relationship> relationship = FindRelationship(*car);
        // Only relationships that exist already compete here; a car without one is passed over,
        // not given one.
        if (!relationship || relationship == TargetRelationship) continue;
        auto* damage = car->VehicleDamage();
        if (damage && damage->IsBroken()) continue;
        if (!next || relationship->Aggro > next->Aggro) next = relationship;
    }
    if (!next) return;
    if (TargetRelationship) TargetRelationship->Aggro = 0.0f;
    // Cleared first so that the next call must accept the new relationship: against a held target
    // at 0, one whose aggro is also 0 would be refused as a tie.
    TargetRelationship = nullptr;
    PrioritizeRelationship(next);
}

void DestructionDerbyCarAI::SetDifficulty(float normalizedDifficulty) {
    // The maximum health is written last, so nothing the preset does can override it. Difficulty
    // 0.5 gives 100; difficulty 0 gives 0, which is raised to 1.
    DerbyCarAI::SetDifficulty(normalizedDifficulty);
    if (!advancedCar) return;
    if (Cars::CarConfigurator* configurator = advancedCar->Configurator()) configurator->ApplyCarPreset();
    // At difficulty 0 the formula leaves no health: the car would start wrecked and never count as one.
    if (auto* damage = advancedCar->VehicleDamage())
        damage->SetMaxHealth(std::max(MaxHealthPerDifficulty * normalizedDifficulty, MinMaxHealth));
}

void DestructionDerbyCarAI::TestFlee() { StateMachine->ChangeState(std::make_shared<FleeState>(FleeTime)); }

}  // namespace Velmora::AI::Agents::Derby::Destruction
