#pragma once

#include "game/ai/RaceCarAISettings.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Velmora::AI {

/// The racing drivers' settings at the two ends of the difficulty range.
class RaceCarAISettingsDatabase : public Platform::Object {
public:
    RaceCarAISettings MinimumSettings;  ///< at difficulty 0
    RaceCarAISettings MaximumSettings;  ///< at difficulty 1

    static void Describe(Platform::Fields<RaceCarAISettingsDatabase>& fields);
};

}  // namespace Velmora::AI
