#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/vehicles/damage/BoxColliderSplitter.h"
#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Velmora::Gameplay {

/// The name a hull zone has on screen.
struct CollisionFeedbackSetting {
    std::string ColliderName;  ///< the hull section's name
    std::string ScreenName;    ///< what the player reads

    static void Describe(Platform::Fields<CollisionFeedbackSetting>& fields);
};

/// The screen names of a car's hit zones; a zone without one is shown under its own name.
class CollisionFeedbackSettings : public Platform::Object {
public:
    std::vector<CollisionFeedbackSetting> Settings;  ///< a later pair for the same zone wins

    static void Describe(Platform::Fields<CollisionFeedbackSettings>& fields);

    std::string GetScreenName(const TessaroEngine::Vehicles::BoxColliderSplitter::BoxColliderSection& section);
    /// Builds the lookup from Settings; GetScreenName does it on first use.
    void CacheSettings();

private:
    std::optional<std::map<std::string, CollisionFeedbackSetting>> nameMap;
};

}  // namespace Velmora::Gameplay
