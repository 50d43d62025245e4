/*
 * Registers the list of cars as a field named Cars.
 */
#include "game/management/CarDatabase.h"

namespace Velmora::Management {

void CarDatabase::Describe(Platform::Fields<CarDatabase>& fields) { fields.Add("Cars", &CarDatabase::Cars); }

}  // namespace Velmora::Management
