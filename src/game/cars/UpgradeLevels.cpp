/*
 * Registers the four tuning levels by name, so that the field system can reach them.
 */
#include "game/cars/UpgradeLevels.h"

namespace Velmora::Cars {

void UpgradeLevels::Describe(Platform::Fields<UpgradeLevels>& fields) {
    fields.Add("Armor", &UpgradeLevels::Armor)
        .Add("Brakes", &UpgradeLevels::Brakes)
        .Add("Engine", &UpgradeLevels::Engine)
        .Add("Handling", &UpgradeLevels::Handling);
}

}  // namespace Velmora::Cars
