/*
 * Runs the nitro boost on top of the advanced car and keeps typed references to the car's derby
 * components. In a physics step the base update comes first, then the refill key may reset the
 * time used, and UpdateNitro decides last, so its wheel torques replace those already set.
 * NitroTime carries over between steps and is measured against NitroTimeMax.
 */
#include "game/cars/DerbyCar.h"

#include "game/cars/CarConfigurator.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/scene/Clock.h"

namespace Velmora::Cars {

namespace {
/// Held down, it refills the nitro: a developer aid.
constexpr Platform::Key NitroRefillKey = Platform::Key::B;
}  // namespace

void DerbyCar::Describe(Platform::Fields<DerbyCar>& fields) {
    fields.Add("HasNitro", &DerbyCar::HasNitro)
        .Add("NitroTorqueRatio", &DerbyCar::NitroTorqueRatio)
        .Add("NitroTime", &DerbyCar::NitroTime)
        .Add("NitroTimeMax", &DerbyCar::NitroTimeMax);
}

DerbyCarDamage* DerbyCar::VehicleDamage() const { return derbyCarDamage.Get(); }

DerbyCarVisuals* DerbyCar::VehicleVisuals() const { return derbyCarVisuals.Get(); }

CarConfigurator* DerbyCar::Configurator() const { return configurator.Get(); }

void DerbyCar::ResetInput() {
    AdvancedCar::ResetInput();
    SetNitroInput(0);
}

// The base runs first because the casts read its getters. Those calls are qualified, as the plain
// names would return the very fields being assigned here.
void DerbyCar::AssignVehicleComponents() {
    AdvancedCar::AssignVehicleComponents();
    derbyCarVisuals = dynamic_cast<DerbyCarVisuals*>(AdvancedCar::VehicleVisuals());
    derbyCarDamage = dynamic_cast<DerbyCarDamage*>(AdvancedCar::VehicleDamage());
    configurator = GetVehicleComponent<CarConfigurator>();
}

void DerbyCar::OnPhysicsStep() {
    AdvancedCar::OnPhysicsStep();
    if (Platform::Application* app = Platform::Application::Current(); app && app->GetInput().GetKey(NitroRefillKey))
        NitroTime = 0.0f;
    UpdateNitro();
}

void DerbyCar::UpdateNitro() {
    const bool pressed = nitroInput == 1;
    // Takes effect in the next step's movement update; against the travel it brakes instead.
    if (pressed && MotorInput() == 0.0f) SetMotorInput(1.0f);
    // The throttle is raised before this check, so the nitro button alone also drives a car
    // without nitro.
    if (!HasNitro) return;
    if (pressed) NitroTime += Time().DeltaTime();

    DerbyCarVisuals* visuals = derbyCarVisuals.Get();
    // The step that reaches the limit is no longer boosted: 2.99 s used plus a 0.02 s step passes
    // a limit of 3 s.
    if (!pressed || NitroTime >= NitroTimeMax) {
        if (visuals && visuals->IsShowingNitroEffects()) visuals->SetNitroEffectsEnabled(false);
        return;
    }
    if (visuals && !visuals->IsShowingNitroEffects()) visuals->SetNitroEffectsEnabled(true);
    if (TotalDriveWheels() <= 0) return;
    // An acceleration torque of 1000 at ratio 1.2 over four drive wheels gives 300 each.
    const float torque = EngineSetup.AccelerationTorque * NitroTorqueRatio / static_cast<float>(TotalDriveWheels());
    for (auto& wheel : WheelData()) {
        if (wheel.IsDriveWheel && wheel.Collider) wheel.Collider->MotorTorque = torque;
    }
}

}  // namespace Velmora::Cars
