#pragma once

#include "engine/vehicles/AdvancedCar.h"

namespace Velmora::Gameplay {

/// How long a car has been left alone: the destruction drivers go for cars that nobody is ramming.
struct CarTrackingInfo {
    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> Car;
    float ContactTimer = 0.0f;  ///< s since a live vehicle last touched the car
};

}  // namespace Velmora::Gameplay
