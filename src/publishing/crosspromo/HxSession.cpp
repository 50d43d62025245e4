#include "publishing/crosspromo/HxSession.h"

#include <algorithm>
#include <cstdlib>

namespace Halvex {

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

void SetParameter(HxParameters& parameters, std::string_view name, std::string value) {
    auto found =
        std::find_if(parameters.begin(), parameters.end(), [&](const auto& entry) { return entry.first == name; });
    if (found != parameters.end())
        found->second = std::move(value);
    else
        parameters.emplace_back(std::string(name), std::move(value));
}

void HalvexAppSettings::Describe(Platform::Fields<HalvexAppSettings>& fields) {
    fields.Add("apiKey", &HalvexAppSettings::apiKey);
    fields.Add("sessionUrl", &HalvexAppSettings::sessionUrl);
    fields.Add("appIdGooglePlay", &HalvexAppSettings::appIdGooglePlay);
    fields.Add("appIdAppStore", &HalvexAppSettings::appIdAppStore);
    fields.Add("appIdWSA", &HalvexAppSettings::appIdWSA);
    fields.Add("appIdWebGL", &HalvexAppSettings::appIdWebGL);
    fields.Add("enableAdTracking", &HalvexAppSettings::enableAdTracking);
}

std::string HalvexAppSettings::EffectiveApiKey() const {
    std::string key = Environment("VELMORA_SESSION_KEY");
    return key.empty() ? apiKey : key;
}

std::string HalvexAppSettings::EffectiveSessionUrl() const {
    std::string url = Environment("VELMORA_SESSION_URL");
    return url.empty() ? sessionUrl : url;
}

}  // namespace Halvex
