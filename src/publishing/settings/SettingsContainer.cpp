#include "publishing/settings/SettingsContainer.h"

#include "publishing/ads/AdPlacement.h"

namespace Vandor::Settings {

void SubscriptionBucket::AddListener(SettingChangedHandler listener) { listeners.push_back(std::move(listener)); }

void SubscriptionBucket::Notify(const std::string& oldValue, const std::string& newValue) {
    // By index: a listener may subscribe more listeners to the same id while it runs.
    for (std::size_t i = 0; i < listeners.size();) {
        if (!listeners[i]) {
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        SettingChangedHandler listener = listeners[i];
        listener(oldValue, newValue);
        ++i;
    }
}

SettingsContainer::SettingsContainer() = default;
SettingsContainer::~SettingsContainer() = default;

void SettingsContainer::AddSetting(const std::string& id, const std::string& value) {
    std::string old = GetSetting(id, "");
    settingsById[id] = value;
    subscriptionsBySettingId[id].Notify(old, value);
}

void SettingsContainer::RemoveSetting(std::string_view id) {
    if (auto it = settingsById.find(id); it != settingsById.end()) settingsById.erase(it);
}

std::string SettingsContainer::GetSetting(std::string_view id, std::string_view fallback) const {
    auto it = settingsById.find(id);
    return it == settingsById.end() ? std::string(fallback) : it->second;
}

bool SettingsContainer::TryGetSetting(std::string_view id, std::string& value) const {
    auto it = settingsById.find(id);
    if (it == settingsById.end()) return false;
    value = it->second;
    return true;
}

void SettingsContainer::Subscribe(const std::string& id, SettingChangedHandler callback) {
    if (!callback) return;
    subscriptionsBySettingId[id].AddListener(callback);
    std::string current = GetSetting(id, "");
    callback(current, current);
}

void SettingsContainer::SetAdPlacements(std::vector<std::shared_ptr<Ads::AdPlacement>> placements) {
    adPlacements = std::move(placements);
}

void SettingsContainer::AddAdPlacement(std::shared_ptr<Ads::AdPlacement> placement) {
    adPlacements.push_back(std::move(placement));
}

}  // namespace Vandor::Settings
