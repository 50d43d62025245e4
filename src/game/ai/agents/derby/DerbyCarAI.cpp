/*
 * Runs the driving states and breaks the long stalls that their own checks miss. Each update first
 * measures how long the car has stayed near one spot, then lets the current state drive. After a
 * long stall the watch probes the room ahead and behind, stores a throttle for the way out and
 * makes the state report itself stuck; the UnstuckState that follows takes that throttle on entry.
 * Contact events from the car pass through a private handler and a virtual method on to
 * OnTargetHit.
 */
#include "game/ai/agents/derby/DerbyCarAI.h"

#include <algorithm>
#include <cmath>

#include "engine/vehicles/Car.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/ApproachState.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Layers.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Velmora::AI::Agents::Derby {

using TessaroEngine::Vehicles::DamageInformation;

void DerbyCarAI::Describe(Platform::Fields<DerbyCarAI>& fields) {
    fields.Add("TestDifficulty", &DerbyCarAI::TestDifficulty);
}

void DerbyCarAI::OnCreate() {
    CarAI::OnCreate();
    // Copied once, after the base has run: the profile and difficulty setters go through this
    // copy, so a later change of Car would not reach them.
    advancedCar = Car;
    StateMachine = std::make_unique<DerbyStateMachine>(this, std::make_shared<ApproachState>());
}

void DerbyCarAI::OnStart() {
    if (!Car) return;
    if (auto* damage = Car->VehicleDamage()) {
        damage->OnDamagedByVehicle.Subscribe(this, &DerbyCarAI::HandleDamagedByVehicle);
        damage->OnVehicleContact.Subscribe(this, &DerbyCarAI::HandleVehicleContact);
    }
}

void DerbyCarAI::OnDestroy() {
    if (!Car) return;
    if (auto* damage = Car->VehicleDamage()) {
        damage->OnDamagedByVehicle.Unsubscribe(this, &DerbyCarAI::HandleDamagedByVehicle);
        damage->OnVehicleContact.Unsubscribe(this, &DerbyCarAI::HandleVehicleContact);
    }
}

void DerbyCarAI::UpdateAI() {
    WatchForLongStall();
    if (StateMachine) StateMachine->Update();
}

void DerbyCarAI::WatchForLongStall() {
    if (!Car || !StateMachine) return;
    Platform::Vector3 position = Car->Transform().Position();
    // Leaving the radius also forgets the attempts, so the parity that flips the steering and
    // breaks ties starts afresh at each new spot.
    if (Platform::Math::Distance(stallSpot, position) > LongStallRadius) {
        stallSpot = position;
        stallTime = 0.0f;
        escapeAttempts = 0;
        return;
    }
    stallTime += Time().DeltaTime();
    if (stallTime < LongStallTime) return;
    // A car backing off already is left to finish; the watch acts once it drives at something again.
    auto* approach = dynamic_cast<ApproachState*>(StateMachine->CurrentState.get());
    // The cast also accepts states derived from ApproachState, such as FleeState. On this early
    // return stallTime keeps its value, so the watch acts on the first step that finds such a
    // state again, without another 4 s wait.
    if (!approach) return;
    stallTime = 0.0f;
    ++escapeAttempts;
    OnStuckAgain();
    // Has to be stored before the call below, which switches to an UnstuckState that takes it in
    // Enter.
    escapeMotorInput = ChooseEscapeDirection();
    approach->OnMightBeStuck();
}

float DerbyCarAI::TakeEscapeMotorInput() {
    float motor = escapeMotorInput;
    escapeMotorInput = 0.0f;
    return motor;
}

float DerbyCarAI::FreeDistance(float direction) const {
    auto* physics = GetWorld() ? GetWorld()->Service<Platform::PhysicsWorld>() : nullptr;
    // With nothing to probe, both directions report the full reach, which ChooseEscapeDirection
    // treats as a tie.
    if (!physics || !Car) return EscapeProbeReach;
    const Platform::SceneObject& self = Car->Transform();
    const Platform::Rigidbody* ownBody = Car->Rigidbody();
    const int mask = Platform::Layers::GetMask({"Default", "Vehicles", "Props"});
    Platform::Vector3 along = self.Forward() * direction;
    float least = EscapeProbeReach;
    for (float side : {-EscapeProbeSide, 0.0f, EscapeProbeSide}) {
        Platform::Vector3 origin = self.Position() + Platform::Math::Up * EscapeProbeHeight + self.Right() * side;
        // All hits are needed, not just the nearest: the nearest may be the car's own body or a
        // door, with a wall behind it.
        for (const Platform::RaycastHit& hit : physics->RaycastAll(origin, along, EscapeProbeReach, mask)) {
            // The car's own parts are in the way of no one: its hinged doors and bonnet are bodies of their own.
            if (ownBody && hit.Body.Get() == ownBody) continue;
            if (hit.Collider && hit.Collider->Owner().IsChildOf(self)) continue;
            least = std::min(least, hit.Distance);
        }
    }
    // Room ends where the ground does: a car beside a drop sees nothing in the way over it.
    const int groundMask = Platform::Layers::GetMask({"Floor", "Default"});
    Platform::RaycastHit ground;
    // Looks down at whole steps short of the nearest obstacle and returns the last step that had
    // ground. With least at 5.5 m it tests 1 to 5 m; no ground at 3 m gives 2 m, and none at 1 m
    // gives 0. The ray starts 0.6 m up and reaches 3 m, so ground more than 2.4 m below the car's
    // line counts as a drop.
    for (float step = EscapeGroundStep; step <= least; step += EscapeGroundStep) {
        Platform::Vector3 above = self.Position() + along * step + Platform::Math::Up * EscapeProbeHeight;
        if (!physics->Raycast(above, -Platform::Math::Up, ground, EscapeGroundDepth, groundMask))
            return step - EscapeGroundStep;
    }
    return least;
}

float DerbyCarAI::ChooseEscapeDirection() const {
    float ahead = FreeDistance(1.0f), behind = FreeDistance(-1.0f);
    // Room of 6 m ahead and 3 m behind gives +1; 5 m and 4.5 m differ by less than the margin and
    // fall through to the tie rule.
    if (std::fabs(ahead - behind) > EscapeRoomMargin) return ahead > behind ? 1.0f : -1.0f;
    // As much room either way: the way the car was not driving, the last time the other one.
    float driving = Car ? Car->MotorInput() : 0.0f;
    float away = driving > 0.0f ? -1.0f : 1.0f;
    return escapeAttempts % 2 == 0 ? away : -away;
}

void DerbyCarAI::HandleDamagedByVehicle(const DamageInformation& information) { OnDamagedByVehicle(information); }

void DerbyCarAI::HandleVehicleContact(const DamageInformation& information) { OnVehicleContact(information); }

void DerbyCarAI::OnDamagedByVehicle(DamageInformation information) { (void)information; }

void DerbyCarAI::OnVehicleContact(DamageInformation information) {
    // A contact without an inflicter raises nothing, so a null argument always means a vehicle
    // that is not a Car.
    if (!OnTargetHit.HasSubscribers() || !information.Inflicter) return;
    OnTargetHit.Raise(dynamic_cast<TessaroEngine::Vehicles::Car*>(information.Inflicter.Get()));
}

void DerbyCarAI::SetDriverProfile(AI::DriverProfile& profile) {
    if (advancedCar) {
        if (auto* visuals = advancedCar->VehicleVisuals()) {
            // A skin missing from the profile leaves the one already on the car, even if an
            // earlier profile put it there.
            if (profile.SkinBody) visuals->SetBodySkin(profile.SkinBody);
            if (profile.SkinWheels) visuals->SetWheelSkin(profile.SkinWheels);
            if (profile.SkinDriver) visuals->SetDriverSkin(profile.SkinDriver);
        }
    }
    Owner().Name = profile.Name;
    DriverProfile = Platform::Ref<AI::DriverProfile>(&profile);
}

void DerbyCarAI::SetDifficulty(float normalizedDifficulty) {
    // Kept even when there is no configurator, so Difficulty() reports the requested value
    // although the levels did not change.
    difficulty = normalizedDifficulty;
    Cars::CarConfigurator* configurator = advancedCar ? advancedCar->Configurator() : nullptr;
    if (!configurator) {
        Platform::Log::Warning("Driver \"" + Owner().Name + "\" has no car configurator; its levels stay.");
        return;
    }
    configurator->LerpLevels(normalizedDifficulty);
}

void DerbyCarAI::DevTestDifficulty() { SetDifficulty(TestDifficulty); }

}  // namespace Velmora::AI::Agents::Derby
