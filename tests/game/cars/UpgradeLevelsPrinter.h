#pragma once

#include <ostream>

#include "game/cars/UpgradeLevels.h"

namespace Velmora::Cars {

/// "(Armor, Brakes, Engine, Handling)" in test failures.
inline void PrintTo(const UpgradeLevels& levels, std::ostream* out) {
    *out << "(" << levels.Armor << ", " << levels.Brakes << ", " << levels.Engine << ", " << levels.Handling << ")";
}

}  // namespace Velmora::Cars
