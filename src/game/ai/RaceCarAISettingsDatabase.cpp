/*
 * Exposes the easiest and hardest racing records as named fields, the two ends that AIManager
 * blends between.
 */
#include "game/ai/RaceCarAISettingsDatabase.h"

namespace Velmora::AI {

void RaceCarAISettingsDatabase::Describe(Platform::Fields<RaceCarAISettingsDatabase>& fields) {
    fields.Add("MinimumSettings", &RaceCarAISettingsDatabase::MinimumSettings);
    fields.Add("MaximumSettings", &RaceCarAISettingsDatabase::MaximumSettings);
}

}  // namespace Velmora::AI
