/*
 * Gets the session and keeps it: the one live component reads the settings asset, asks the account
 * service for its endpoints and hands itself to the API clients on its object. Initialize passes
 * through LoadAppSettings and StartAttempt into the Attempt routine; a failed request goes on to
 * ScheduleRetry and WaitForRetry, which runs Attempt again. initBusy makes attempts take turns,
 * and pendingRetry allows one waiting retry. LoadAppSettings has to store sessionUrl before an
 * attempt starts, because Attempt reads it from the component.
 */
#include "publishing/crosspromo/Halvex.h"

#include <memory>

#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"
#include "platform/services/Device.h"
#include "platform/services/PhoneBridge.h"
#include "platform/storage/Preferences.h"
#include "publishing/crosspromo/HxApiClientBase.h"
#include "publishing/crosspromo/HxRequest.h"

namespace Halvex {

using Platform::Log;
using Platform::NextFrame;
using Platform::Routine;

namespace {

constexpr std::string_view SettingsAsset = "HalvexAppSettings";

// Null when no application is current. Attempt then counts the user as new, and GetUid returns an
// empty id.
Platform::Preferences* Prefs() {
    Platform::Application* app = Platform::Application::Current();
    return app ? &app->Prefs() : nullptr;
}

/// The base address without a trailing slash, so that the path joins with one.
std::string Join(std::string base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.pop_back();
    // No slash is added here, so the path must begin with its own: "host//" and "/x" give
    // "host/x".
    return base + std::string(path);
}

}  // namespace

void Halvex::Describe(Platform::Fields<Halvex>& fields) {
    fields.Add("autoInitialize", &Halvex::autoInitialize);
    fields.Add("autoRetry", &Halvex::autoRetry);
    fields.Add("tag", &Halvex::tag);
    fields.Add("requestTimeout", &Halvex::requestTimeout);
}

Halvex* Halvex::Instance() { return instance->Get(); }

// ---- Hooks -------------------------------------------------------------------------------------------------------

void Halvex::OnCreate() {
    // A later kit gives way to the first one. Its whole object is destroyed, along with the API
    // clients on it, so the running session stays with its owner.
    if (*instance && instance->Get() != this) {
        GetWorld()->Destroy(Owner());
        return;
    }
    Owner().SetParent(nullptr);
    *instance = Platform::Ref<Halvex>(this);
    GetWorld()->KeepAcrossLoads(Owner());
}

void Halvex::OnStart() {
    // A component that is not the registered instance starts nothing, so a duplicate sends no
    // request of its own.
    if (instance->Get() != this) return;
    if (autoInitialize && !AreSettingsValid() && !initBusy) Initialize();
}

void Halvex::OnApplicationPause(bool paused) {
    if (paused || instance->Get() != this) return;
    // An expired session is renewed on resume even with autoInitialize off, since hasSettings is
    // enough. A kit that has never had a session starts one here only with autoInitialize on.
    if (!AreSettingsValid() && !initBusy && (hasSettings || autoInitialize)) Initialize();
}

// ---- Starting a session ------------------------------------------------------------------------------------------

const HalvexAppSettings* Halvex::LoadAppSettings() {
    Platform::Application* app = Platform::Application::Current();
    const HalvexAppSettings* appSettings =
        app && app->HasContent() ? app->Content().Load<HalvexAppSettings>(SettingsAsset) : nullptr;
    if (!appSettings) {
        Log::Error("HalvexAppSettings not found!");
        return nullptr;
    }
    std::string key = appSettings->EffectiveApiKey();
    std::string url = appSettings->EffectiveSessionUrl();
    if (key.empty() && url.empty()) {
        // Not configured: a normal state for a build without the publisher's service, not a fault.
        if (!offline) Log::Info("Halvex: no session service is configured; the kit stays offline.");
        // API clients that wait for a session poll this flag through IsOffline and give up early.
        offline = true;
        return nullptr;
    }
    if (key.empty()) {
        Log::Error("HalvexAppSettings ApiKey not set!");
        return nullptr;
    }
    if (!IsSecureLink(url)) {
        Log::Error("HalvexAppSettings: the session service address is not an https link. Nothing is sent.");
        return nullptr;
    }
    // Reached only once key and address have passed the checks, so a configuration found later
    // lifts the offline state and Attempt never sees an unchecked address.
    offline = false;
    sessionUrl = url;
    return appSettings;
}

void Halvex::Initialize() {
    const HalvexAppSettings* appSettings = LoadAppSettings();
    if (!appSettings) return;
    // A renewal keeps the ids that Attempt stored, so an app id given by the caller is not
    // replaced by the default one.
    if (hasSettings) {
        StartAttempt(appSettings->EffectiveApiKey(), hxAppid, store);
        return;
    }
    std::string appId = GetDefaultAppId(appSettings);
    if (appId.empty()) {
        Log::Error("HalvexAppSettings has no AppId set for this target platform!");
        return;
    }
    // The empty store id turns into DefaultStore in Attempt, through GetStoreId.
    StartAttempt(appSettings->EffectiveApiKey(), appId, "");
}

void Halvex::Initialize(const std::string& appId, const std::string& storeId) {
    const HalvexAppSettings* appSettings = LoadAppSettings();
    if (!appSettings) return;
    StartAttempt(appSettings->EffectiveApiKey(), appId, storeId);
}

// The strings are taken by value and moved on, because the routine runs past the end of this call
// and needs its own copies.
void Halvex::StartAttempt(std::string apiKey, std::string appId, std::string storeId) {
    StartRoutine(Attempt(std::move(apiKey), std::move(appId), std::move(storeId)));
}

Routine Halvex::Attempt(std::string apiKey, std::string appId, std::string storeId) {
    while (initBusy) co_await NextFrame();
    // Nothing suspends between the last check of the loop and this line, so two waiting attempts
    // cannot both get through. Every way out below has to clear the flag, or later attempts would
    // wait forever.
    initBusy = true;
    // An attempt that waited behind a successful one ends here, and its own ids are dropped while
    // that session is valid.
    if (AreSettingsValid()) {
        initBusy = false;
        co_return;
    }

    if (adId.empty()) {
        // The answer may come after this routine has given up or the kit is gone. The flag is
        // therefore shared with the callback and the kit is reached through a Ref; a late id is
        // still stored for the next attempt.
        auto answered = std::make_shared<bool>(false);
        Platform::Ref<Halvex> self(this);
        bool asked = Platform::PhoneBridge::Current().RequestAdvertisingId(
            [self, answered](const std::string& id, bool, const std::string&) {
                if (Halvex* kit = self.Get()) kit->adId = id;
                *answered = true;
            });
        // The platform's answer has no promised time; a session goes without the identifier rather than never.
        double giveUp = Time().RealTime() + AdvertisingIdWait;
        while (asked && !*answered && Time().RealTime() < giveUp) co_await NextFrame();
    }

    if (apiKey.empty() || appId.empty()) {
        Log::Warning("Missing Halvex component with set appid and apikey!");
        initBusy = false;
        co_return;
    }
    // These two and devId must be set before FillStockParameters below, which reads them from the
    // component.
    hxAppid = appId;
    store = GetStoreId(storeId);

    std::size_t bar = apiKey.find('|');
    if (bar == std::string::npos || bar == 0) {
        // Retrying cannot mend a key of the wrong form.
        Log::Error("HalvexAppSettings ApiKey has no developer id: it must read \"developer|key\". Nothing is sent.");
        initBusy = false;
        co_return;
    }
    devId = apiKey.substr(0, bar);
    std::string functionKey = apiKey;
    std::string cut = devId + "|";
    // Each occurrence of the prefix is cut, not just the leading one: "d|xd|y" gives the developer
    // id "d" and the key "xy". The string shrinks on each pass, so the loop ends.
    for (std::size_t at = functionKey.find(cut); at != std::string::npos; at = functionKey.find(cut, at))
        functionKey.erase(at, cut.size());

    Platform::Preferences* prefs = Prefs();
    // This has to be read before FillStockParameters, whose GetUid call creates and saves the id;
    // afterwards a first-time user would look like a known one.
    bool newUser = !prefs || prefs->GetString(UidKey).empty();
    HxParameters headers = {{"x-functions-key", functionKey}, {"new-user", newUser ? "true" : "false"}};
    FillStockParameters(headers);

    Platform::HttpClient* http = WebClient();
    if (!http) {
        initBusy = false;
        co_return;
    }
    Platform::HttpRequest request =
        http->Get(Join(sessionUrl, SessionPath), RequestOptions(headers, MaxReplySize, requestTimeout));
    while (!request.IsDone()) co_await NextFrame();

    if (!request.Succeeded()) {
        Log::WarningFormat("Halvex: the session request failed: {0}", request.Error());
        // The retry gets the whole key and the store id as given, since Attempt splits and
        // resolves them again.
        ScheduleRetry(apiKey, appId, storeId);
    } else {
        HxSessionSettings received;
        std::string error;
        if (!ReadJson(request.Body(), received, error)) {
            // An unreadable reply is a failure like any other: the old session, if any, stays as it was.
            Log::WarningFormat("Halvex: the session reply could not be read: {0}", error);
            ScheduleRetry(apiKey, appId, storeId);
        } else {
            settingsTimestamp = Time().Now();
            settings = std::move(received);
            hasSettings = true;
            // The clients are told last because Service() finds nothing until hasSettings is set.
            // This runs after every renewal too.
            for (HxApiClientBase* client : Owner().GetComponents<HxApiClientBase>()) client->OnInitialized(*this);
        }
    }
    initBusy = false;
}

void Halvex::ScheduleRetry(const std::string& apiKey, const std::string& appId, const std::string& storeId) {
    if (autoRetry) StartRoutine(WaitForRetry(apiKey, appId, storeId, RetryDelay));
}

Routine Halvex::WaitForRetry(std::string apiKey, std::string appId, std::string storeId, float wait) {
    // One waiting retry is enough; a second failure meanwhile adds none, and the ids of the first
    // are the ones tried.
    if (pendingRetry) co_return;
    pendingRetry = true;
    co_await Platform::RealSeconds(wait);
    // Cleared before the attempt, not after it: if that attempt fails, it schedules the next retry
    // while this routine is still waiting for it, and a flag still set would end the chain.
    pendingRetry = false;
    Routine attempt = Attempt(apiKey, appId, storeId);
    co_await std::move(attempt);
}

// ---- Session state -----------------------------------------------------------------------------------------------

bool Halvex::AreSettingsValid() const {
    if (!hasSettings) return false;
    // Whole days, cut toward zero as a calendar span is: just under 24 hours is still day 0, and so is a clock that
    // went back.
    auto age = Time().Now() - settingsTimestamp;
    // An age of 23 h 59 min counts as 23 hours, and 23 / 24 is 0, so the session is valid; at 24
    // hours the result is 1 and it has expired. A clock set back 30 hours gives -1, which is valid
    // too.
    return std::chrono::duration_cast<std::chrono::hours>(age).count() / 24 <= 0;
}

std::string Halvex::GetUid() {
    Platform::Preferences* prefs = Prefs();
    if (!prefs) return {};
    std::string uid = prefs->GetString(UidKey);
    if (uid.empty()) {
        uid = Platform::Device::NewGuid();
        prefs->SetString(UidKey, uid);
        // Written out at once, so that a run that ends abruptly does not leave the user with a
        // different id next time.
        prefs->Flush();
    }
    return uid;
}

std::string Halvex::GetStoreId(std::string_view customId) {
    return customId.empty() ? std::string(DefaultStore) : std::string(customId);
}

std::string Halvex::GetDefaultAppId(const HalvexAppSettings* appSettings) {
    return appSettings ? appSettings->appIdGooglePlay : std::string();
}

// More than a plain read: GetUid may create and store the user id. Before the first attempt has
// set them, the developer, app and store ids are empty.
void Halvex::FillStockParameters(HxParameters& parameters) {
    SetParameter(parameters, "_devid", devId);
    SetParameter(parameters, "_appid", hxAppid);
    SetParameter(parameters, "_appstore", store);
    SetParameter(parameters, "_app-version", Platform::Device::ApplicationVersion());
    SetParameter(parameters, "_uid", GetUid());
    SetParameter(parameters, "_ad-uid", adId);
    SetParameter(parameters, "_tag", tag);
    SetParameter(parameters, "_device", Platform::Device::Model());
    SetParameter(parameters, "_os", Platform::Device::OperatingSystem());
    SetParameter(parameters, "_cm", "live");
    SetParameter(parameters, "_l", Platform::Device::SystemLanguage());
    SetParameter(parameters, "_hxv", "4");
}

}  // namespace Halvex
