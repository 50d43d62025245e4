#pragma once

#include "engine/core/Manager.h"
#include "game/ai/DriverDatabase.h"
#include "game/ai/RaceCarAISettingsDatabase.h"
#include "platform/scene/Fields.h"

namespace Velmora::AI {

/// The scene's access point to the opponents and the racing settings. Without one, or without a driver database,
/// the derby modes spawn no opponents.
class AIManager : public TessaroEngine::Core::Manager<AIManager> {
public:
    Platform::Ref<AI::DriverDatabase> DriverDatabase;                        ///< designer: the opponents
    Platform::Ref<AI::RaceCarAISettingsDatabase> RaceCarAISettingsDatabase;  ///< designer: the racing settings

    static void Describe(Platform::Fields<AIManager>& fields);

    bool IsPersistentManager() const override { return false; }

    /// The settings blended from the minimum to the maximum record by the difficulty, clamped to 0..1; the default
    /// record (with a warning) without a settings database.
    RaceCarAISettings GetRaceCarAISettings(float difficulty) const;
};

}  // namespace Velmora::AI
