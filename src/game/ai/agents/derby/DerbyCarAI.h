#pragma once

#include <memory>

#include "engine/core/StateMachine.h"
#include "game/ai/CarAI.h"
#include "platform/base/Event.h"

namespace TessaroEngine::Vehicles {
class Car;
}
namespace Velmora::AI {
class DriverProfile;
}

namespace Velmora::AI::Agents::Derby {

/// The computer driver of the derby modes: a CarAI run by a state machine of driving states, dressed and named by
/// a driver profile, with upgrade levels set by a difficulty. The car's damage and contact events reach the driver
/// and, through OnTargetHit, its states. A new driver approaches its target; the concrete drivers switch to their
/// own states when they start.
class DerbyCarAI : public CarAI {
public:
    using DerbyStateMachine = TessaroEngine::Core::StateMachine<DerbyCarAI>;
    using DerbyState = TessaroEngine::Core::State<DerbyCarAI>;

    std::unique_ptr<DerbyStateMachine> StateMachine;  ///< made on creation, owned by the driver
    Platform::Ref<AI::DriverProfile> DriverProfile;   ///< the profile worn; null until SetDriverProfile
    /// Raised on each contact with another vehicle: the other car, or null when it is a vehicle but not a car.
    Platform::Event<TessaroEngine::Vehicles::Car*> OnTargetHit;
    float TestDifficulty = 0.5f;  ///< designer: what DevTestDifficulty applies, 0..1

    static void Describe(Platform::Fields<DerbyCarAI>& fields);

    /// The normalized difficulty last given to SetDifficulty; 0 until then.
    float Difficulty() const { return difficulty; }

    /// Dresses the car in the profile's skins (each only when set), names its object after the profile.
    virtual void SetDriverProfile(AI::DriverProfile& profile);
    /// Upgrade levels lerped from 0 to 15 by the difficulty (armour unclamped), applied on the car's next frame.
    virtual void SetDifficulty(float normalizedDifficulty);
    /// Developer command: SetDifficulty(TestDifficulty).
    void DevTestDifficulty();

    /// The car got stuck again where backing off last freed it from: what it drives at cannot be reached from
    /// here. Nothing here; the concrete drivers pick another target.
    virtual void OnStuckAgain() {}

    /// m and s: a car that has not got this far from one spot in this long, whatever its states did meanwhile
    /// (rammed and backed off, backed off and came back), is going nowhere.
    static constexpr float LongStallRadius = 3.0f;
    static constexpr float LongStallTime = 4.0f;
    /// +1, or -1 while the car tries its way out of a long stall the other way round: a car wedged in a corner,
    /// whose nose turns into the one wall as it comes round to its target, may get out by turning from it.
    float EscapeSteerSign() const { return escapeAttempts % 2 == 0 ? 1.0f : -1.0f; }
    /// The motor input the next backing off drives with, set when a long stall was found: full throttle the way
    /// with more room, since backing off at the speed the car was driving with has already failed. 0 when none is
    /// pending; taking it clears it.
    float TakeEscapeMotorInput();
    /// m: the room in front of the car (direction +1) or behind it (-1), up to EscapeProbeReach, measured from the
    /// car's origin past its own body and parts, as the least of three rays along its sides and middle, and no farther
    /// than the ground goes.
    float FreeDistance(float direction) const;
    static constexpr float EscapeProbeReach = 8.0f;   ///< m
    static constexpr float EscapeProbeSide = 0.8f;    ///< m either side of the middle, inside the car's width
    static constexpr float EscapeProbeHeight = 0.6f;  ///< m above the car's origin: bumper height
    static constexpr float EscapeRoomMargin = 1.0f;   ///< m: less difference than this is as much room either way
    static constexpr float EscapeGroundStep = 1.0f;   ///< m between the looks down for the ground along the way
    static constexpr float EscapeGroundDepth = 3.0f;  ///< m below the probe height: deeper is a drop

    virtual void OnDamagedByVehicle(TessaroEngine::Vehicles::DamageInformation information);
    virtual void OnVehicleContact(TessaroEngine::Vehicles::DamageInformation information);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void UpdateAI() override;

    Platform::Ref<Cars::DerbyCar> advancedCar;  ///< the same car as CarAI::Car
    float difficulty = 0.0f;

private:
    /// Gives up what the car drives at, and backs off, once it has stood about for LongStallTime: the states' own
    /// stuck check restarts with every state change, so a car that rams a pinned target, or backs off into a wall
    /// and drives back into it, would never count as stuck.
    void WatchForLongStall();

    /// +1 or -1: the way with more room; on a tie, the way the car has not just tried.
    float ChooseEscapeDirection() const;

    Platform::Vector3 stallSpot{0.0f};
    float escapeMotorInput = 0.0f;
    float stallTime = 0.0f;  ///< s near stallSpot
    int escapeAttempts = 0;  ///< long stalls at stallSpot
    void HandleDamagedByVehicle(const TessaroEngine::Vehicles::DamageInformation& information);
    void HandleVehicleContact(const TessaroEngine::Vehicles::DamageInformation& information);
};

}  // namespace Velmora::AI::Agents::Derby
