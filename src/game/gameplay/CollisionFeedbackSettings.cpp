/*
 * Translates hull section names into screen names through a map built from the Settings list on
 * the first lookup and kept from then on.
 */
#include "game/gameplay/CollisionFeedbackSettings.h"

namespace Velmora::Gameplay {

void CollisionFeedbackSetting::Describe(Platform::Fields<CollisionFeedbackSetting>& fields) {
    fields.Add("ColliderName", &CollisionFeedbackSetting::ColliderName)
        .Add("ScreenName", &CollisionFeedbackSetting::ScreenName);
}

void CollisionFeedbackSettings::Describe(Platform::Fields<CollisionFeedbackSettings>& fields) {
    fields.Add("Settings", &CollisionFeedbackSettings::Settings);
}

void CollisionFeedbackSettings::CacheSettings() {
    // Starts from an empty map, so calling this again drops stale entries. It must be called after
    // Settings changes, because lookups rebuild nothing once a map exists.
    nameMap.emplace();
    for (const CollisionFeedbackSetting& setting : Settings) (*nameMap)[setting.ColliderName] = setting;
}

std::string CollisionFeedbackSettings::GetScreenName(
    const TessaroEngine::Vehicles::BoxColliderSplitter::BoxColliderSection& section) {
    if (!nameMap) CacheSettings();
    auto found = nameMap->find(section.Name);
    return found != nameMap->end() ? found->second.ScreenName : section.Name;
}

}  // namespace Velmora::Gameplay
