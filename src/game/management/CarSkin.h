#pragma once

#include <string>

#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "game/management/CarUpgrade.h"
#include "platform/render/Material.h"
#include "platform/scene/Fields.h"

namespace Velmora::Management {

/// A skin on its own, without a shop product. The game applies its skins through car upgrades instead.
struct CarSkin {
    std::string ID;
    Platform::Ref<Platform::Material> Material;
    CarSkinTarget Target = CarSkinTarget::Body;

    static void Describe(Platform::Fields<CarSkin>& fields);

    /// Puts the material on the body, wheel or driver renderers of the visuals.
    void Apply(TessaroEngine::Vehicles::AdvancedCarVisuals& visuals) const;
    /// The same on the car's visuals; a car without them warns and keeps its look.
    void Apply(TessaroEngine::Vehicles::AdvancedCar& car) const;
};

}  // namespace Velmora::Management
