#pragma once

#include "engine/vehicles/CarComponent.h"
#include "engine/vehicles/damage/VehiclePart.h"
#include "platform/base/Event.h"

namespace TessaroEngine::Vehicles {

class AdvancedCar;
class Car;
class WheelData;
class WheelPart;

/// The damage of an advanced car: on top of health and hull parts, each wheel is a breakable part on its wheel
/// collider's object. Wheels lose health only when another vehicle hits them; a broken wheel's collider shrinks,
/// its model flies off as a loose copy for five seconds and OnWheelBroken tells the game. Wheels can be repaired.
class AdvancedCarDamage : public CarDamage {
public:
    static constexpr float BrokenWheelScale = 0.4f;    ///< local scale of a broken wheel's collider
    static constexpr float LooseWheelLifetime = 5.0f;  ///< s a broken wheel's loose copy lives

    bool AreWheelsInvulnerable = false;  ///< while set, wheel parts ignore every hit
    float WheelHealth = 10.0f;           ///< given to each wheel part when it is made

    /// After a wheel has broken off: (the wheel's part, its car).
    Platform::Event<WheelPart&, AdvancedCar&> OnWheelBroken;

    static void Describe(Platform::Fields<AdvancedCarDamage>& fields);

    /// The car, as an advanced car; null before binding.
    AdvancedCar* Car() const;

    /// The wheels, in wheel order; the game car's damage adds its hull parts.
    virtual void ConfigureParts();
    void ConfigureWheels();
    /// Makes the wheel's collider object a breakable part of this car and registers it.
    WheelPart* AddWheelPart(Vehicles::WheelData& wheelData);
    /// The wheel's model back, its collider at its starting scale, its part at full health and registered again.
    void RepairWheel(int index);
    void RepairWheel(Vehicles::WheelData& wheelData);
    void RepairWheels();

protected:
    void OnVehicleSet() override;
    /// Shrinks the collider, throws a loose copy of the model, unregisters the part and raises OnWheelBroken.
    virtual void OnWheelBroke(Vehicles::WheelData& wheelData);

private:
    void OnWheelBrokeHandler(Vehicles::WheelData& wheelData) { OnWheelBroke(wheelData); }

    Platform::Ref<AdvancedCar> car;
};

/// A wheel as a breakable part: it sits on the wheel collider's object, loses health only to hits from vehicles and,
/// when broken, stays in place with its shrunken collider.
class WheelPart : public StaticVehiclePart {
public:
    /// Raised when the wheel breaks, if anyone listens.
    Platform::Event<Vehicles::WheelData&> OnWheelBroke;

    static void Describe(Platform::Fields<WheelPart>& fields);

    /// The owner as an advanced car; null for another kind.
    AdvancedCar* Car() const;
    /// The car's record of this wheel; null until the damage component has set it, or once the car is gone.
    Vehicles::WheelData* WheelData() const;
    void SetWheelData(Vehicles::Car& wheelCar, const Vehicles::WheelData& wheel);

    void SetOwner(Vehicles::Vehicle* vehicle) override;
    void OnHit(const Platform::Contact& contact, const Platform::ContactPoint& contactPoint) override;
    void Break() override;

protected:
    void OnCreate() override;

private:
    Platform::Ref<AdvancedCar> car;
    Platform::Ref<Vehicles::Car> wheelCar;
    int wheelIndex = -1;
};

}  // namespace TessaroEngine::Vehicles
