#pragma once

#include <vector>

#include "game/ai/DriverProfile.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Velmora::AI {

/// Every opponent a mode may field. The destruction and race modes take them in list order; the endless mode draws
/// at random among those not yet on the track.
class DriverDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<DriverProfile>> DriverProfiles;  ///< in the order the modes take them

    static void Describe(Platform::Fields<DriverDatabase>& fields);
};

}  // namespace Velmora::AI
