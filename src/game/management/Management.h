#pragma once

// The player's progression and economy around the cars: the upgrades a car can be given (stat levels or a skin,
// each a shop product), the databases that list the upgrades and the garage's cars, and the skin records.

namespace Velmora::Management {

/// Registers the management types by name, once.
void RegisterManagementTypes();

}  // namespace Velmora::Management
