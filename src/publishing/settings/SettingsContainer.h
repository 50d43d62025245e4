#pragma once

// Settings: string values by id and the ad placements, read once at start-up from the settings resource
// "Vandor/Settings/SettingsGoogle" (XML in either of two dialects) by the RemoteSettingsManager. Nothing is fetched
// from a network, whatever the names say. Consumers read a setting by id with a fallback, or subscribe to one id
// and are called at once with its current value and again whenever it is set.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vandor::Ads {
class AdPlacement;
}

namespace Vandor::Settings {

/// Called with the old and the new value of a setting.
using SettingChangedHandler = std::function<void(const std::string& oldValue, const std::string& newValue)>;

/// The listeners of one setting, in subscription order.
class SubscriptionBucket {
public:
    void AddListener(SettingChangedHandler listener);
    /// Calls every listener in order; empty ones are dropped on the way.
    void Notify(const std::string& oldValue, const std::string& newValue);
    std::size_t Count() const { return listeners.size(); }

private:
    std::vector<SettingChangedHandler> listeners;
};

class SettingsContainer {
public:
    SettingsContainer();
    ~SettingsContainer();
    SettingsContainer(const SettingsContainer&) = delete;
    SettingsContainer& operator=(const SettingsContainer&) = delete;

    /// The global settings by id; ids compare exactly.
    const std::map<std::string, std::string, std::less<>>& GetSettings() const { return settingsById; }
    /// Stores the value (replacing an earlier one) and then tells the id's listeners, also when nothing changed.
    void AddSetting(const std::string& id, const std::string& value);
    /// Removes the id without telling anyone.
    void RemoveSetting(std::string_view id);
    std::string GetSetting(std::string_view id, std::string_view fallback = {}) const;
    bool TryGetSetting(std::string_view id, std::string& value) const;
    /// Registers the callback for the id and calls it at once with the current value (or "") as old and new.
    void Subscribe(const std::string& id, SettingChangedHandler callback);

    /// The placements read from the settings, in reading order; an id may appear twice.
    const std::vector<std::shared_ptr<Ads::AdPlacement>>& AdPlacements() const { return adPlacements; }
    void SetAdPlacements(std::vector<std::shared_ptr<Ads::AdPlacement>> placements);
    void AddAdPlacement(std::shared_ptr<Ads::AdPlacement> placement);

private:
    std::map<std::string, std::string, std::less<>> settingsById;
    std::map<std::string, SubscriptionBucket, std::less<>> subscriptionsBySettingId;
    std::vector<std::shared_ptr<Ads::AdPlacement>> adPlacements;
};

}  // namespace Vandor::Settings
