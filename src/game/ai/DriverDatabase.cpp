/*
 * Exposes the opponent list as a named field, keeping its order.
 */
#include "game/ai/DriverDatabase.h"

namespace Velmora::AI {

void DriverDatabase::Describe(Platform::Fields<DriverDatabase>& fields) {
    fields.Add("DriverProfiles", &DriverDatabase::DriverProfiles);
}

}  // namespace Velmora::AI
