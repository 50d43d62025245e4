#pragma once

#include "game/ai/agents/derby/destruction/DestructionDerbyCarAI.h"

namespace Velmora::Gameplay {
class VmGameMode;
}

namespace Velmora::AI::Agents::Derby::Endless {

/// The driver of the endless waves: a destruction driver that only ever hates the player's car. Grudges against
/// other cars stay 0, so it never targets another computer car, and it swerves around what lies between it and
/// the player.
class DerbyEndlessCarAI : public Destruction::DestructionDerbyCarAI {
public:
    static void Describe(Platform::Fields<DerbyEndlessCarAI>& fields);

    /// The player's car of the mode the driver runs in; null outside one.
    TessaroEngine::Vehicles::Car* PlayerCar() const;

    void AddCarRelationship(TessaroEngine::Vehicles::Car& car, float startingAggro) override;
    std::shared_ptr<DerbyState> GetAttackState() override;
    void UpdateAggro(TessaroEngine::Vehicles::Car& otherCar, Gameplay::DestructionDerbyGameMode& gameMode) override;
    void OnDamagedByVehicle(TessaroEngine::Vehicles::DamageInformation information) override;
    /// Keeps after the player: the only target there is.
    void OnStuckAgain() override {}

protected:
    void OnCreate() override;

    /// The endless mode it runs in. That mode derives from the destruction derby, so the driver holds the
    /// destruction-derby mode current at its creation and reads the player's car from it.
    Platform::Ref<Gameplay::DestructionDerbyGameMode> gameMode;
};

}  // namespace Velmora::AI::Agents::Derby::Endless
