/*
 * Routes static TrackEvent calls to one integration instance. Waking the manager instantiates the
 * configured template and then raises the static flag; each overload asks Target for the receiver
 * and drops the event when it gets null. Events sent before the manager wakes are lost, not
 * queued.
 */
#include "game/analytics/AnalyticsManager.h"

#include "engine/core/ManagerHandle.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"

namespace Velmora::Analytics {

void AnalyticsManager::Describe(Platform::Fields<AnalyticsManager>& fields) {
    fields.Add("AnalyticsIntegrationTemplate", &AnalyticsManager::AnalyticsIntegrationTemplate);
}

void AnalyticsManager::AwakeManager() {
    Manager::AwakeManager();
    Analytics::AnalyticsIntegration* chosen = AnalyticsIntegrationTemplate.Get();
    // The template itself is asked about the platform, so an unsupported integration is never
    // instantiated and the flag stays down.
    if (!chosen || !chosen->IsPlatformSupported()) return;
    integration = Platform::Ref<Analytics::AnalyticsIntegration>(&GetWorld()->Instantiate(*chosen, &Owner()));
    *enabled = true;
}

Analytics::AnalyticsIntegration* AnalyticsManager::Target() {
    // Testing the flag first spares the instance lookup while analytics are off. A manager or
    // integration that is gone later also yields null.
    if (!*enabled) return nullptr;
    AnalyticsManager* manager = Instance();
    return manager ? manager->AnalyticsIntegration() : nullptr;
}

void AnalyticsManager::TrackEvent(std::string_view eventName) {
    if (Analytics::AnalyticsIntegration* target = Target()) target->TrackEvent(eventName);
}

void AnalyticsManager::TrackEvent(std::string_view eventName, float data) {
    if (Analytics::AnalyticsIntegration* target = Target()) target->TrackEvent(eventName, data);
}

void AnalyticsManager::TrackEvent(std::string_view eventName, const AnalyticsData& data) {
    if (Analytics::AnalyticsIntegration* target = Target()) target->TrackEvent(eventName, data);
}

void RegisterAnalyticsTypes() {
    using Platform::RegisterType;
    RegisterType<AnalyticsIntegration, Platform::Component>();
    RegisterType<GameAnalyticsIntegration, AnalyticsIntegration>();
    RegisterType<AnalyticsManager, TessaroEngine::Core::ManagerHandle>();
}

}  // namespace Velmora::Analytics
