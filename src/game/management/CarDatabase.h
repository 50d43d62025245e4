#pragma once

#include <vector>

#include "engine/vehicles/AdvancedCar.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Velmora::Management {

/// The garage's car templates; slot n holds car n - 1.
class CarDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<TessaroEngine::Vehicles::AdvancedCar>> Cars;

    static void Describe(Platform::Fields<CarDatabase>& fields);
};

}  // namespace Velmora::Management
