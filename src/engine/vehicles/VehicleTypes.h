#pragma once

namespace TessaroEngine::Vehicles {

/// Registers the vehicle types by name, once.
void RegisterVehicleTypes();

}  // namespace TessaroEngine::Vehicles
