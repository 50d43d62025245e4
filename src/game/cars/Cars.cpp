/*
 * Enters the car classes in the type registry. The two preset classes go in as roots with no base
 * named, and the four components each name the framework class they extend; those bases are not
 * registered here, hence the required order.
 */
#include "game/cars/Cars.h"

#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "game/cars/CarConfigurator.h"
#include "game/cars/CarPreset.h"
#include "game/cars/CarPresetCurve.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "platform/scene/Registry.h"

namespace Velmora::Cars {

void RegisterCarTypes() {
    using namespace TessaroEngine::Vehicles;
    using Platform::RegisterRootType;
    using Platform::RegisterType;
    RegisterRootType<CarPreset>();
    RegisterRootType<CarPresetCurve>();
    RegisterType<CarConfigurator, CarComponent>();
    RegisterType<DerbyCar, AdvancedCar>();
    RegisterType<DerbyCarDamage, AdvancedCarDamage>();
    RegisterType<DerbyCarVisuals, AdvancedCarVisuals>();
}

}  // namespace Velmora::Cars
