/*
 * Puts one material on one part of a car. The overload for a car fetches its visuals and passes
 * them to the overload for visuals, which picks the renderers by Target.
 */
#include "game/management/CarSkin.h"

#include "platform/base/Format.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

void CarSkin::Describe(Platform::Fields<CarSkin>& fields) {
    fields.Add("ID", &CarSkin::ID).Add("Material", &CarSkin::Material).Add("Target", &CarSkin::Target);
}

void CarSkin::Apply(TessaroEngine::Vehicles::AdvancedCarVisuals& visuals) const {
    switch (Target) {
        case CarSkinTarget::Body:
            visuals.SetBodySkin(Material);
            return;
        case CarSkinTarget::Wheels:
            visuals.SetWheelSkin(Material);
            return;
        case CarSkinTarget::Driver:
            visuals.SetDriverSkin(Material);
            return;
    }
    // Reached only when Target holds a number outside the three enumerators, since each case
    // returns.
    Platform::Log::Warning(Platform::Format("Skin \"{0}\" names no part of a car; it is not applied.", ID));
}

void CarSkin::Apply(TessaroEngine::Vehicles::AdvancedCar& car) const {
    if (auto* visuals = car.VehicleVisuals()) {
        Apply(*visuals);
        return;
    }
    Platform::Log::Warning(
        Platform::Format("Car \"{0}\" has no car visuals; skin \"{1}\" is not applied.", car.Owner().Name, ID));
}

}  // namespace Velmora::Management
