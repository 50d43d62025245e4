#pragma once

#include <map>
#include <memory>

#include "game/ai/agents/derby/DerbyCarAI.h"

namespace TessaroEngine::Vehicles {
class Vehicle;
}
namespace Velmora::Gameplay {
class DestructionDerbyGameMode;
}

namespace Velmora::AI::Agents::Derby::Destruction {

/// The destruction derby's driver. It keeps a grudge (aggro) against every other car of the match and rams the one
/// it holds the highest grudge against. Grudges start at random, grow with the time a car has gone untouched and
/// with its damage, grow with each hit by a car that is not the target, shrink by a quarter when the target hits
/// back and drop to 0 when a car is wrecked.
class DestructionDerbyCarAI : public DerbyCarAI {
public:
    /// One grudge.
    struct Relationship {
        Platform::Ref<TessaroEngine::Vehicles::Car> Target;  ///< the other car
        float Aggro = 0.0f;
    };

    static constexpr float AggroPerContactTimeSecond = 2.0f;        ///< per second the other car went untouched
    static constexpr float AggroPerTargetHealthPercentLeft = 2.0f;  ///< times the other car's lost health share
    static constexpr float AggroPerDamagePercentReceived = 5.0f;    ///< times the hit's share of own max health
    static constexpr float TargetHitBackAggroFactor = 0.75f;        ///< the target's grudge after it hits the driver
    static constexpr float MaxStartingAggro = 50.0f;                ///< grudges start between 0 and this
    static constexpr float MaxHealthPerDifficulty = 200.0f;         ///< health at difficulty 1
    static constexpr float MinMaxHealth = 1.0f;  ///< no opponent starts wrecked, even at difficulty 0
    static constexpr float FleeTime = 10.0f;     ///< s of flight when hurt at critical health

    float RelationshipUpdateInterval = 2.0f;           ///< designer: s between grudge revisions
    std::shared_ptr<Relationship> TargetRelationship;  ///< null until a target is chosen

    static void Describe(Platform::Fields<DestructionDerbyCarAI>& fields);

    /// A grudge against every other car of the current destruction-type mode, drawn from 0 to 50. The modes call
    /// it once all cars exist; nothing outside such a mode.
    void SetupRelationships();
    /// Revises the grudge against every other car of the current mode, in spawn order.
    void UpdateRelationships();
    /// Takes the relationship as target when none is held or its aggro is strictly higher than the target's.
    void PrioritizeRelationship(const std::shared_ptr<Relationship>& relationship);
    /// The grudge against a car, or null.
    std::shared_ptr<Relationship> FindRelationship(const TessaroEngine::Vehicles::Vehicle& car) const;
    /// Developer command: flee for 10 s.
    void TestFlee();

    virtual void AddCarRelationship(TessaroEngine::Vehicles::Car& car, float startingAggro);
    /// A new state to attack with.
    virtual std::shared_ptr<DerbyState> GetAttackState();
    virtual void UpdateAggro(TessaroEngine::Vehicles::Car& otherCar, Gameplay::DestructionDerbyGameMode& gameMode);

    void OnDamagedByVehicle(TessaroEngine::Vehicles::DamageInformation information) override;
    /// Gives up the target that it cannot get at: its grudge drops to 0 and the car of the strongest other grudge
    /// that is not wrecked becomes the target. Keeps the target when there is no other.
    void OnStuckAgain() override;
    /// Also sets the car's maximum health to 200 x the difficulty, at least 1.
    void SetDifficulty(float normalizedDifficulty) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    /// The relationship of a car, made (aggro 0) when it has none.
    std::shared_ptr<Relationship> GetOrAddRelationship(TessaroEngine::Vehicles::Car& car);

    float currentTime = 0.0f;  ///< s since the last revision
    std::map<Platform::Ref<TessaroEngine::Vehicles::Vehicle>, std::shared_ptr<Relationship>> relationshipsByVehicle;
};

}  // namespace Velmora::AI::Agents::Derby::Destruction
