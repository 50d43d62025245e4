#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Object.h"
#include "platform/scene/Fields.h"

namespace Halvex {

/// Request parameters by name, in the order they are sent. Every one travels as a request header.
using HxParameters = std::vector<std::pair<std::string, std::string>>;

/// Sets a parameter, replacing one of the same name in its place or adding it at the end.
void SetParameter(HxParameters& parameters, std::string_view name, std::string value);

/// One service of a session: its id ("crosspromo"), base address and access key.
struct HxServiceDefinition {
    std::string id;
    std::string url;
    std::string key;
};

/// The session the account service hands out: the endpoints the API clients use until it expires.
struct HxSessionSettings {
    std::vector<HxServiceDefinition> services;
};

/// Reads a session reply: a JSON object whose "services" is a list of objects with the texts "id", "url" and "key".
/// Unknown members are ignored and missing ones stay empty. False, with the reason, when it is not such an object.
bool ReadJson(std::string_view text, HxSessionSettings& settings, std::string& error);

/// The kit's configuration, the data asset "HalvexAppSettings". The key is never written to the log.
class HalvexAppSettings final : public Platform::Object {
public:
    /// A developer id, a "|", then the function key. VELMORA_SESSION_KEY, when set, takes its place.
    std::string apiKey;
    /// The account service's base address (https), to which "/api/StartSession" is appended. VELMORA_SESSION_URL,
    /// when set, takes its place.
    std::string sessionUrl;
    std::string appIdGooglePlay;   ///< the app id on the phone platform
    std::string appIdAppStore;     ///< not read
    std::string appIdWSA;          ///< not read
    std::string appIdWebGL;        ///< not read
    bool enableAdTracking = true;  ///< not read

    static void Describe(Platform::Fields<HalvexAppSettings>& fields);

    /// The key and address in force: the environment's where set, else the asset's.
    std::string EffectiveApiKey() const;
    std::string EffectiveSessionUrl() const;
};

}  // namespace Halvex
