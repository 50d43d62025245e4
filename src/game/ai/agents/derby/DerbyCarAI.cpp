#include "game/ai/agents/derby/DerbyCarAI.h"

#include "engine/vehicles/Car.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/agents/derby/ApproachState.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/base/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::AI::Agents::Derby {

using TessaroEngine::Vehicles::DamageInformation;

void DerbyCarAI::Describe(Platform::Fields<DerbyCarAI>& fields) {
    fields.Add("TestDifficulty", &DerbyCarAI::TestDifficulty);
}

void DerbyCarAI::OnCreate() {
    CarAI::OnCreate();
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
    if (!approach) return;
    stallTime = 0.0f;
    ++escapeAttempts;
    OnStuckAgain();
    approach->OnMightBeStuck();
}

void DerbyCarAI::HandleDamagedByVehicle(const DamageInformation& information) { OnDamagedByVehicle(information); }

void DerbyCarAI::HandleVehicleContact(const DamageInformation& information) { OnVehicleContact(information); }

void DerbyCarAI::OnDamagedByVehicle(DamageInformation information) { (void)information; }

void DerbyCarAI::OnVehicleContact(DamageInformation information) {
    if (!OnTargetHit.HasSubscribers() || !information.Inflicter) return;
    OnTargetHit.Raise(dynamic_cast<TessaroEngine::Vehicles::Car*>(information.Inflicter.Get()));
}

void DerbyCarAI::SetDriverProfile(AI::DriverProfile& profile) {
    if (advancedCar) {
        if (auto* visuals = advancedCar->VehicleVisuals()) {
            if (profile.SkinBody) visuals->SetBodySkin(profile.SkinBody);
            if (profile.SkinWheels) visuals->SetWheelSkin(profile.SkinWheels);
            if (profile.SkinDriver) visuals->SetDriverSkin(profile.SkinDriver);
        }
    }
    Owner().Name = profile.Name;
    DriverProfile = Platform::Ref<AI::DriverProfile>(&profile);
}

void DerbyCarAI::SetDifficulty(float normalizedDifficulty) {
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
