#pragma once

// Halvex: the cross-promotion and session kit. One Halvex component, on an object that lives for the run, asks the
// kit's account service for a session: a short-lived list of service endpoints, each with an address and a key, and
// it names the device and the app to that service with a fixed set of request headers. The API clients on the same
// object (HxApiClientBase) wait for the session and send their calls to its endpoints; the cross-promotion service
// (CrossPromoService) is such a client, and CrossPromoUi shows what it fetches.
//
// Everything the kit sends travels over HTTPS with the certificate and the host checked. The key and the device's
// ids are sensitive headers, so they never follow a redirect to another host, and a header whose value holds a
// control character stays behind. With no session service configured (an empty address and key, the default), the
// kit stays offline: nothing goes on the network and nothing is logged as an error.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/PerRun.h"
#include "publishing/crosspromo/HxSession.h"

namespace Halvex {

class Halvex final : public Platform::Component {
public:
    bool autoInitialize = true;    ///< start a session at start-up and when the app resumes
    bool autoRetry = true;         ///< retry a failed session request after RetryDelay
    std::string tag;               ///< optional tag sent with every request
    float requestTimeout = 20.0f;  ///< seconds for the session request, with its redirects

    static constexpr float RetryDelay = 60.0f;  ///< seconds of real time
    /// How long the platform may take to name its advertising identifier before the session goes without it.
    static constexpr float AdvertisingIdWait = 10.0f;         ///< seconds of real time
    static constexpr std::size_t MaxReplySize = 1024 * 1024;  ///< bytes
    static constexpr std::string_view SessionPath = "/api/StartSession";
    static constexpr std::string_view UidKey = "[hx].uid";
    static constexpr std::string_view DefaultStore = "googleplay";

    static void Describe(Platform::Fields<Halvex>& fields);

    /// The live kit of this run, or null.
    static Halvex* Instance();

    /// Starts a session attempt with the configured app id (or the ids of the last session).
    void Initialize();
    /// Starts a session attempt with these ids.
    void Initialize(const std::string& appId, const std::string& storeId);

    /// A session exists, expired or not.
    bool IsInitialized() const { return hasSettings; }
    bool IsInitializing() const { return initBusy; }
    /// A session exists and is less than a whole day old (also when the clock has gone back).
    bool AreSettingsValid() const;
    bool IsSessionExpired() const { return !AreSettingsValid(); }
    /// True once Initialize found no session service configured: the kit then sends nothing this run.
    bool IsOffline() const { return offline; }
    /// The current session; empty before the first.
    const HxSessionSettings& Settings() const { return settings; }
    std::chrono::system_clock::time_point SettingsTimestamp() const { return settingsTimestamp; }

    /// The user id "[hx].uid", made (and saved at once) on first use.
    std::string GetUid();
    const std::string& GetDevId() const { return devId; }
    const std::string& GetAppId() const { return hxAppid; }
    static std::string GetStoreId(std::string_view customId);
    static std::string GetDefaultAppId(const HalvexAppSettings* appSettings);
    /// Adds the device's and the app's parameters that go with every request, in their fixed order.
    void FillStockParameters(HxParameters& parameters);
    /// Called by the API clients after each successful call.
    void NotifyApiCall() {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

private:
    /// The settings asset, checked; null (after the error line) when unusable, and when offline.
    const HalvexAppSettings* LoadAppSettings();
    void StartAttempt(std::string apiKey, std::string appId, std::string storeId);
    Platform::Routine Attempt(std::string apiKey, std::string appId, std::string storeId);
    Platform::Routine WaitForRetry(std::string apiKey, std::string appId, std::string storeId, float wait);
    void ScheduleRetry(const std::string& apiKey, const std::string& appId, const std::string& storeId);

    std::string hxAppid;
    std::string devId;
    std::string store;
    std::string adId;
    std::string sessionUrl;  ///< the account service's base address for this run's attempts
    std::chrono::system_clock::time_point settingsTimestamp{};
    HxSessionSettings settings;
    bool hasSettings = false;
    bool initBusy = false;
    bool pendingRetry = false;
    bool offline = false;

    static inline Platform::PerRun<Platform::Ref<Halvex>> instance;
};

/// Registers the kit's components and assets.
void RegisterHalvexTypes();

}  // namespace Halvex
