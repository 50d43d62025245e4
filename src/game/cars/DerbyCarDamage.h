#pragma once

#include <vector>

#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cars {

class DerbyCar;

/// What makes a derby car fall apart: doors on breakable hinges behind a weak lock, exhausts, bumpers, hood, boot
/// and the roof number plate as breakable parts; an armour pool that takes health losses before the health does;
/// loose parts that stop colliding with cars; every part flying off when the car is wrecked; and an axle whose end
/// drops once both of its wheels are gone.
class DerbyCarDamage : public TessaroEngine::Vehicles::AdvancedCarDamage {
public:
    /// Local scale of both wheel colliders of an axle that has lost both wheels.
    static constexpr float CollapsedAxleScale = 0.01f;

    float DoorHingeBreakForce = 800.0f;  ///< N
    float DoorHingeBreakTorque = 10.0f;  ///< N·m
    float DoorLockBreakForce = 10.0f;    ///< N; the lock's torque is unlimited
    float BumperHealth = 10.0f;
    float HoodBreakForce = 20.0f;  ///< N; kept with the template, the hood has no joint
    float HoodHealth = 20.0f;      ///< kept with the template, the hood keeps the default part health
    float BootHealth = 20.0f;
    float ExhaustHealth = 5.0f;
    float RoofNumberPlateHealth = 20.0f;
    std::vector<Platform::Ref<Platform::SceneObject>> Doors;
    std::vector<Platform::Ref<Platform::SceneObject>> Exhausts;
    Platform::Ref<Platform::SceneObject> BumperFront;
    Platform::Ref<Platform::SceneObject> BumperRear;
    Platform::Ref<Platform::SceneObject> Hood;
    Platform::Ref<Platform::SceneObject> Boot;
    float MaxArmor = 0.0f;  ///< the armour boost sets it
    float Armor = 0.0f;     ///< what is left; it only goes down

    static void Describe(Platform::Fields<DerbyCarDamage>& fields);

    /// Armour takes the loss first: health drops only by what the armour could not take, and a loss the armour
    /// takes whole leaves the health and its event alone. Gains never touch the armour.
    void SetHealth(float health) override;

    void ConfigureParts() override;
    void ConfigureDoors();
    void ConfigureExhausts();
    void ConfigureBumper(Platform::SceneObject* bumper);
    void ConfigureHood();
    void ConfigureBoot();
    void ConfigureRoofNumberPlates();

protected:
    void OnVehicleSet() override;
    void OnPartBroke(TessaroEngine::Vehicles::VehiclePart& part, bool autoDestroy) override;
    void OnWheelBroke(TessaroEngine::Vehicles::WheelData& wheelData) override;

private:
    void OnCarBroken(const TessaroEngine::Vehicles::DamageInformation& info);

    int vehicleIgnoreLayer = -1;
    Platform::Ref<DerbyCar> derbyCar;
};

}  // namespace Velmora::Cars
