#pragma once

#include "engine/vehicles/AdvancedCar.h"
#include "platform/scene/Fields.h"

namespace Velmora::Cars {

class CarConfigurator;
class DerbyCarDamage;
class DerbyCarVisuals;

/// The game's car: an advanced car with a nitro boost and direct access to its derby damage, derby visuals and
/// tuning configurator. While nitro is held and the budget lasts, the drive wheels get the boost torque in place of
/// whatever the movement update and the speed cap gave them, so nitro drives past the top speed, through a gear
/// change and even in a wreck.
class DerbyCar : public TessaroEngine::Vehicles::AdvancedCar {
public:
    bool HasNitro = false;          ///< whether the car may use nitro in this match
    float NitroTorqueRatio = 1.2f;  ///< nitro torque as a multiple of the acceleration torque
    float NitroTime = 0.0f;         ///< seconds of nitro used so far; not capped
    float NitroTimeMax = 0.0f;      ///< seconds of nitro available

    static void Describe(Platform::Fields<DerbyCar>& fields);

    /// The derby components; null when the car carries a component of another kind.
    DerbyCarDamage* VehicleDamage() const;
    DerbyCarVisuals* VehicleVisuals() const;
    CarConfigurator* Configurator() const;

    int NitroInput() const { return nitroInput; }
    /// Stored clamped to 0..1.
    void SetNitroInput(int value) { nitroInput = value < 0 ? 0 : (value > 1 ? 1 : value); }

    /// The car's inputs to 0, nitro too.
    void ResetInput() override;

protected:
    void AssignVehicleComponents() override;
    void OnPhysicsStep() override;

private:
    /// Raises a zero motor input to full while nitro is pressed; boosts while there is budget.
    void UpdateNitro();

    int nitroInput = 0;
    Platform::Ref<DerbyCarDamage> derbyCarDamage;
    Platform::Ref<DerbyCarVisuals> derbyCarVisuals;
    Platform::Ref<CarConfigurator> configurator;
};

}  // namespace Velmora::Cars
