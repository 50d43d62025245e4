/*
 * Exposes the two designer-set databases as named fields and turns a difficulty into one racing
 * settings record.
 */
#include "game/ai/AIManager.h"

namespace Velmora::AI {

void AIManager::Describe(Platform::Fields<AIManager>& fields) {
    fields.Add("DriverDatabase", &AIManager::DriverDatabase);
    fields.Add("RaceCarAISettingsDatabase", &AIManager::RaceCarAISettingsDatabase);
}

RaceCarAISettings AIManager::GetRaceCarAISettings(float difficulty) const {
    if (!RaceCarAISettingsDatabase) {
        LogWarning("No racing settings database is set; racing drivers keep the default settings.");
        // An empty initializer yields the record's own field defaults, such as a node reach of 10
        // m, so callers need no null check.
        return {};
    }
    return RaceCarAISettings::Lerp(RaceCarAISettingsDatabase->MinimumSettings,
                                   RaceCarAISettingsDatabase->MaximumSettings, difficulty);
}

}  // namespace Velmora::AI
