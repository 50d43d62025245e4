#pragma once

// Analytics: gameplay and ad events pass through one integration component, which the manager creates at wake only
// when it supports the platform the game runs on. Without one, every event costs a flag test and nothing leaves the
// device. The game ships GameAnalyticsIntegration, which supports no platform.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Manager.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Analytics {

/// One value of an event's data.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;
/// An event's data by name.
using AnalyticsData = std::map<std::string, AnalyticsValue, std::less<>>;

/// Passes events to one analytics service.
class AnalyticsIntegration : public Platform::Component {
public:
    virtual bool IsPlatformSupported() const = 0;
    virtual void TrackEvent(std::string_view eventName) = 0;
    virtual void TrackEvent(std::string_view eventName, float data) = 0;
    virtual void TrackEvent(std::string_view eventName, const AnalyticsData& data) = 0;
};

/// The shipped integration: it supports no platform and sends nothing.
class GameAnalyticsIntegration : public AnalyticsIntegration {
public:
    bool IsPlatformSupported() const override { return false; }
    void TrackEvent(std::string_view) override {}
    void TrackEvent(std::string_view, float) override {}
    void TrackEvent(std::string_view, const AnalyticsData&) override {}
};

/// The persistent manager that owns the integration and forwards events to it.
class AnalyticsManager : public TessaroEngine::Core::Manager<AnalyticsManager> {
public:
    Platform::Ref<Analytics::AnalyticsIntegration> AnalyticsIntegrationTemplate;

    static void Describe(Platform::Fields<AnalyticsManager>& fields);

    bool IsPersistentManager() const override { return true; }

    /// The created integration, or null.
    Analytics::AnalyticsIntegration* AnalyticsIntegration() const { return integration.Get(); }
    /// True once an integration was created; it never goes back to false in a run.
    static bool AreAnalyticsEnabled() { return *enabled; }

    /// Do nothing unless analytics are enabled; then the integration receives the same form.
    static void TrackEvent(std::string_view eventName);
    static void TrackEvent(std::string_view eventName, float data);
    static void TrackEvent(std::string_view eventName, const AnalyticsData& data);

protected:
    void AwakeManager() override;

private:
    static Analytics::AnalyticsIntegration* Target();

    Platform::Ref<Analytics::AnalyticsIntegration> integration;
    static inline Platform::PerRun<bool> enabled;
};

/// Registers the analytics types.
void RegisterAnalyticsTypes();

}  // namespace Velmora::Analytics
