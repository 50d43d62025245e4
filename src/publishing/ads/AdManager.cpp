/*
 * Brings ad providers to life from templates and routes show requests to one of them. On waking,
 * the manager instantiates the providers and then waits for the settings, after which it
 * initialises providers, registers placements and starts caching. A show request goes from ShowAd
 * through TryGetEligibleAdProvider, which tests the placement's own limits first and then the
 * readiness and limits of its providers. The chosen provider answers through events subscribed
 * when it was created; the manager relays them as static events and keeps the mute and the showing
 * flag in step with them.
 */
#include "publishing/ads/AdManager.h"

#include "platform/app/Application.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/World.h"
#include "publishing/ads/GetMoreGamesAdProvider.h"
#include "publishing/ads/IronSourceAdProvider.h"
#include "publishing/ads/StubAdProviders.h"
#include "publishing/ads/TestAdProvider.h"
#include "publishing/core/Debug.h"
#include "publishing/core/ResourcesManager.h"
#include "publishing/settings/RemoteSettingsManager.h"

namespace Vandor::Ads {

using Platform::Ref;
using Settings::RemoteSettingsManager;
using Tools::Debug;

namespace {

// Without a running application the volume reads as full, matching the initial value of
// previousAudioVolume.
float GlobalVolume() {
    Platform::Application* app = Platform::Application::Current();
    return app ? app->Audio().MasterVolume : 1.0f;
}

void SetGlobalVolume(float volume) {
    if (Platform::Application* app = Platform::Application::Current()) app->Audio().MasterVolume = volume;
}

}  // namespace

// AdProvider is registered ahead of the provider types that name it as their base.
void RegisterAdTypes() {
    Platform::RegisterType<AdProvider, Platform::Component>();
    Core::RegisterManagerType<AdManager>();
    Platform::RegisterType<IronSourceAdProvider, AdProvider>();
    Platform::RegisterType<GetMoreGamesAdProvider, AdProvider>();
    Platform::RegisterType<TestAdProvider, AdProvider>();
    Platform::RegisterType<AdMobAdProvider, AdProvider>();
    Platform::RegisterType<PokiAdProvider, AdProvider>();
    Platform::RegisterType<EngineAdsProvider, AdProvider>();
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

void AdManager::Describe(Platform::Fields<AdManager>& fields) {
    fields.Add("IsLoggingEnabled", &AdManager::IsLoggingEnabled);
}

// ---- Start-up ----------------------------------------------------------------------------------------------------

void AdManager::AwakeManager() {
    Manager::AwakeManager();
    adPlacements.clear();
    adPlacementsById.clear();
    adProviders.clear();
    adProvidersByTag.clear();
    if (IsLoggingEnabled) Debug::LogFormat("Ads are {0}.", AreAdsEnabled() ? "enabled" : "disabled");
    // Providers must be registered before placements are built from parse results: that
    // constructor finds them by tag through GetAdProvider and drops any tag it does not find.
    LoadAdProviders();
    if (RemoteSettingsManager::HasFinishedLoading()) {
        OnSettingsFinishedLoading();
        return;
    }
    // Subscribed before Instance() is called below, because that call may raise the event while it
    // runs.
    RemoteSettingsManager::OnFinishedLoading->Subscribe(this, &AdManager::OnSettingsFinishedLoading);
    // Waking the settings manager now reads the settings and so raises the event. Without a settings manager the
    // event never comes: go on with no placements rather than wait for ever.
    if (!RemoteSettingsManager::Instance()) OnSettingsFinishedLoading();
}

// These are templates. LoadAdProviders asks them whether their SDK is available and works with
// instantiated copies from then on.
std::vector<AdProvider*> AdManager::LoadAdProviderTemplates() {
    return Tools::ResourcesManager::LoadAll<AdProvider>(AdProvidersResourcePath);
}

void AdManager::LoadAdProviders() {
    Platform::World* world = GetWorld();
    if (!world) return;
    adProvidersRoot = Ref<Platform::SceneObject>(&world->CreateObject("AdProviders", &Owner()));
    for (AdProvider* providerTemplate : LoadAdProviderTemplates()) {
        if (!providerTemplate->IsSdkAvailable()) continue;
        AdProvider& provider = world->Instantiate(*providerTemplate, adProvidersRoot.Get());
        // Subscribed before anything calls Initialize, so a provider that reports its result from
        // inside that call is still heard.
        provider.OnInitialized.Subscribe(this, &AdManager::OnAdProviderInitializedInternal);
        provider.OnAdOpened.Subscribe(this, &AdManager::OnAdOpenedInternal);
        provider.OnAdClosed.Subscribe(this, &AdManager::OnAdClosedInternal);
        provider.OnAdRewarded.Subscribe(this, &AdManager::OnAdRewardedInternal);
        AddAdProvider(provider);
    }
}

// The first provider to claim a tag keeps it. A later one enters neither the list nor the map, so
// InitializeAdProviders passes it by and no placement can find it by tag.
void AdManager::AddAdProvider(AdProvider& provider) {
    std::string tag = provider.GetTag();
    if (auto it = adProvidersByTag.find(tag); it != adProvidersByTag.end()) {
        AdProvider* registered = it->second.Get();
        Debug::LogFormat("Provider \"{0}\" uses tag \"{1}\" but this tag is already in use by \"{2}\". Ignoring.",
                         provider.Owner().Name, tag, registered ? registered->Owner().Name : std::string("null"));
        return;
    }
    adProviders.push_back(Ref<AdProvider>(&provider));
    adProvidersByTag[tag] = Ref<AdProvider>(&provider);
}

// While ads are disabled, only providers that ask to be initialised regardless are started. The
// others keep HasInitialized false, so HaveProvidersInitialized stays false as well.
void AdManager::InitializeAdProviders() {
    bool enabled = AreAdsEnabled();
    // Iterates over a copy because Initialize may call back into this manager, and a change to
    // adProviders would invalidate the iteration.
    std::vector<Ref<AdProvider>> list = adProviders;
    for (const Ref<AdProvider>& handle : list) {
        AdProvider* provider = handle.Get();
        if (provider && (enabled || provider->ShouldAlwaysInitialize())) provider->Initialize();
    }
    // Needed even though each report updates the flag: with no providers no report ever comes, and
    // this call is what turns it true.
    UpdateProvidersInitialized();
}

// Can be reached both from the event and directly from AwakeManager; settingsTaken lets the first
// call through and ignores the rest, so placements are not added twice.
void AdManager::OnSettingsFinishedLoading() {
    if (settingsTaken) return;
    settingsTaken = true;
    InitializeAdProviders();
    // Placements are registered even when ads are disabled, so that a forced show can still find
    // them by id. Such a show still needs a provider that was initialised.
    for (const auto& placement : RemoteSettingsManager::Settings().AdPlacements()) AddAdPlacement(placement);
    if (!AreAdsEnabled()) return;
    if (IsLoggingEnabled) Debug::LogFormat("Caching {0} ad placement(s)...", adPlacements.size());
    for (const auto& placement : std::vector<std::shared_ptr<AdPlacement>>(adPlacements)) {
        for (const Ref<AdProvider>& handle : placement->AdProviders()) {
            // CacheAd does nothing for a provider that has not yet initialised successfully; a
            // later readiness check in CanShowAd can start the caching instead.
            if (AdProvider* provider = handle.Get()) provider->CacheAd(placement.get());
        }
    }
}

// A null placement is skipped. With a repeated id both placements stay in the list, while the
// look-up by id returns the later one.
void AdManager::AddAdPlacement(const std::shared_ptr<AdPlacement>& placement) {
    if (!placement) return;
    adPlacements.push_back(placement);
    adPlacementsById[placement->Id] = placement;
    for (const Ref<AdProvider>& handle : placement->AdProviders()) {
        // The provider records the placement's address, and the shared pointers held here are what
        // keep that object alive.
        if (AdProvider* provider = handle.Get()) provider->AddAdPlacement(*placement);
    }
}

// Tests whether providers have reported, not whether they succeeded: a failed initialisation sets
// HasInitialized too. Handles whose provider is gone do not hold the flag back.
void AdManager::UpdateProvidersInitialized() {
    bool all = true;
    for (const Ref<AdProvider>& handle : adProviders) {
        if (AdProvider* provider = handle.Get(); provider && !provider->HasInitialized) all = false;
    }
    *haveProvidersInitialized = all;
}

void AdManager::OnAdProviderInitializedInternal(const InitializationResult& result) {
    // Updated first, so the subclass hook below already sees the flag with this provider counted.
    UpdateProvidersInitialized();
    OnAdProviderInitialized(result);
}

// ---- Queries -----------------------------------------------------------------------------------------------------

bool AdManager::AreAdsEnabled() {
    AdManager* manager = Instance();
    return manager && manager->GetAreAdsEnabled();
}

AdProvider* AdManager::GetAdProvider(std::string_view tag) {
    AdManager* manager = Instance();
    if (!manager) return nullptr;
    auto it = manager->adProvidersByTag.find(tag);
    return it == manager->adProvidersByTag.end() ? nullptr : it->second.Get();
}

// The returned pointer does not own the placement; the manager does. Null means an unknown id or
// no manager.
AdPlacement* AdManager::GetAdPlacement(std::string_view id) {
    AdManager* manager = Instance();
    if (!manager) return nullptr;
    auto it = manager->adPlacementsById.find(id);
    return it == manager->adPlacementsById.end() ? nullptr : it->second.get();
}

void AdManager::LogEligibleAdProviderWarning(std::string_view warning, AdPlacement* placement) {
    AdManager* manager = Instance();
    if (manager && manager->IsLoggingEnabled) {
        Debug::LogWarningFormat("Can't fetch AdProvider for AdPlacement \"{0}\": {1}",
                                placement ? placement->Id : std::string(), warning);
    }
}

// The first failing test supplies the message, and an empty message is the verdict that the ad may
// show. With a cap of 3, counts 0 to 2 pass and 3 is refused. With an interval of 30 and the last
// show at 100, a request at 129 waits and one at 130 passes.
bool AdManager::CanShowAdGlobally(AdPlacement* placement, std::string& errorMsg) {
    errorMsg.clear();
    if (!placement) {
        errorMsg = "The provided ad placement is null.";
        return false;
    }
    const AdPlacementRestrictions& global = *placement->GlobalRestrictions;
    if (placement->AdProviders().empty())
        errorMsg = "No associated AdProviders could be found.";
    else if (global.HasCap && global.ShowCount >= global.cap)
        errorMsg = "Global cap reached.";
    else if (global.HasInterval && AdPlacementRestrictions::Now() - global.lastShowTime < global.interval)
        errorMsg = "Waiting for global interval.";
    if (errorMsg.empty()) return true;
    LogEligibleAdProviderWarning(errorMsg, placement);
    return false;
}

// The order of tests decides when caching starts. It comes last, so a provider that is not
// initialised, has reached its cap or is inside its interval is not asked to load an ad it could
// not show yet.
bool AdManager::CanShowAd(AdProvider& provider, AdPlacement& placement, bool checkGlobalRestrictions) {
    std::string message;
    // Callers that have already made the placement-wide test pass false, which avoids repeating it
    // and its warning for each provider.
    if (checkGlobalRestrictions && !CanShowAdGlobally(&placement, message)) return false;
    std::string tag = provider.GetTag();
    auto say = [&](std::string_view format) {
        if (IsLoggingEnabled) Debug::LogFormat(format, tag);
    };
    if (!provider.IsInitializedWell()) {
        say("Ad provider \"{0}\" did not initialize properly.");
        return false;
    }
    if (!provider.CanShowAd(placement)) {
        say("Ad provider \"{0}\" can not show the ad at this time.");
        return false;
    }
    // A provider without a record in this placement has no limits of its own.
    if (AdPlacementRestrictions* own = placement.GetAdProviderRestrictions(provider)) {
        if (own->HasCap && own->ShowCount >= own->cap) {
            say("Ad provider \"{0}\" reached its cap.");
            return false;
        }
        if (own->HasInterval && AdPlacementRestrictions::Now() - own->lastShowTime < own->interval) {
            say("Ad provider \"{0}\" is waiting for its interval to end.");
            return false;
        }
    }
    if (provider.IsAdCached(placement)) return true;
    say("Ad provider \"{0}\" has not cached an ad yet. Caching...");
    provider.CacheAd(&placement);
    // The answer is false even if caching finished at once; the next check will find the ad.
    return false;
}

// Stops at the first ready provider, so those after it are not prompted to cache, unlike in
// TryGetEligibleAdProvider.
bool AdManager::CanShowAd(AdPlacement* placement) {
    std::string message;
    if (!CanShowAdGlobally(placement, message)) return false;
    for (const Ref<AdProvider>& handle : placement->AdProviders()) {
        AdProvider* provider = handle.Get();
        if (provider && CanShowAd(*provider, *placement, false)) return true;
    }
    return false;
}

bool AdManager::TryGetEligibleAdProvider(AdPlacement* placement, AdProvider*& provider) {
    std::string message;
    return TryGetEligibleAdProvider(placement, provider, message);
}

// On false, provider is null and errorMsg holds the reason. On true, provider is one that passed
// all the checks a moment ago, which ShowAd must still confirm.
bool AdManager::TryGetEligibleAdProvider(AdPlacement* placement, AdProvider*& provider, std::string& errorMsg) {
    provider = nullptr;
    if (!CanShowAdGlobally(placement, errorMsg)) return false;
    // Every provider is asked, so each one with nothing cached starts caching.
    std::vector<AdProvider*> ready;
    for (const Ref<AdProvider>& handle : std::vector<Ref<AdProvider>>(placement->AdProviders())) {
        AdProvider* candidate = handle.Get();
        if (candidate && CanShowAd(*candidate, *placement, false)) ready.push_back(candidate);
    }
    if (ready.empty()) {
        errorMsg = "None of the associated AdProviders are ready.";
        LogEligibleAdProviderWarning(errorMsg, placement);
        return false;
    }
    // One provider record with a balance switches the whole placement to the weighted pick.
    // Otherwise the placement's order is the preference, and the first ready provider wins.
    if (placement->HasBalancing) {
        provider = GetRandomAdProviderByBalance(*placement, ready);
        if (!provider) {
            errorMsg = "No AdProvider could be picked by balance.";
            return false;
        }
    } else {
        provider = ready.front();
    }
    return true;
}

AdProvider* AdManager::GetRandomAdProviderByBalance(AdPlacement& placement,
                                                    const std::vector<AdProvider*>& candidates) {
    Platform::World* world = Platform::World::Current();
    // Drawn only when there is a choice, so a single candidate leaves the run's random numbers as they are.
    if (candidates.size() < 2) return candidates.empty() ? nullptr : candidates.front();
    // Without a world the draw is 0, which picks the first candidate of positive weight.
    return PickByBalance(placement, candidates, world ? world->Random.Value() : 0.0f);
}

// Weights are scaled to the candidates that are ready, so they need not add up to 100 percent.
// Balances 50 and 30 sum to 0.8 and give shares 0.625 and 0.375; a draw of 0.7 misses the first,
// becomes 0.075 and lands in the second.
AdProvider* AdManager::PickByBalance(AdPlacement& placement, const std::vector<AdProvider*>& candidates, float r) {
    if (candidates.empty()) return nullptr;
    // A lone candidate wins whatever its weight, even 0.
    if (candidates.size() == 1) return candidates.front();
    std::vector<float> weights;
    float sum = 0.0f;
    for (AdProvider* candidate : candidates) {
        float weight = 0.0f;
        if (AdPlacementRestrictions* record = placement.GetAdProviderRestrictions(*candidate)) {
            weight = record->NormalizedBalance();
        } else {
            Debug::LogWarningFormat(
                "AdPlacement \"{0}\" has missing AdProvider restrictions. Falling back to a balance chance of 0.",
                placement.Id);
        }
        weights.push_back(weight);
        sum += weight;
    }
    // Prevents a division by zero below. Balances are whole percents, so the smallest positive
    // weight is 0.01 and lies well above this threshold.
    if (sum < 0.001f) {
        Debug::LogWarning(
            "Can't pick an AdProvider based on balance chance because all AdProvider balances amount to 0.");
        return nullptr;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        float share = weights[i] / sum;
        if (r < share) return candidates[i];
        r -= share;
    }
    // Reached when the draw is not used up by the shares, as with a draw of exactly 1 or through
    // rounding.
    return candidates.front();
}

// ---- Showing -----------------------------------------------------------------------------------------------------

bool AdManager::ShowAd(std::string_view placementId, bool forceShow) {
    std::string message;
    return ShowAd(placementId, message, forceShow);
}

bool AdManager::ShowAd(std::string_view placementId, std::string& errorMsg, bool forceShow) {
    // Tested before the look-up, so while ads are disabled an unforced request gets this message
    // even for an unknown id.
    if (!AreAdsEnabled() && !forceShow) {
        errorMsg = "Ads are disabled.";
        return false;
    }
    AdPlacement* placement = GetAdPlacement(placementId);
    if (!placement) {
        errorMsg = "Could not find an ad placement with the provided ad placement ID.";
        return false;
    }
    return ShowAd(placement, errorMsg, forceShow);
}

bool AdManager::ShowAd(AdPlacement* placement, bool forceShow) {
    std::string message;
    return ShowAd(placement, message, forceShow);
}

// Nothing is counted here: AdProvider::ShowAd charges the cap and interval once it accepts, so a
// refusal costs the placement nothing. Only the picked provider is tried; if it refuses, the
// request ends.
bool AdManager::ShowAd(AdPlacement* placement, std::string& errorMsg, bool forceShow) {
    errorMsg.clear();
    if (!placement) {
        errorMsg = "Ad placement is null.";
        return false;
    }
    if (!AreAdsEnabled() && !forceShow) {
        errorMsg = "Ads are disabled.";
        return false;
    }
    AdManager* manager = Instance();
    AdProvider* provider = nullptr;
    if (!manager || !manager->TryGetEligibleAdProvider(placement, provider, errorMsg)) return false;
    // The provider may still refuse (its ad went away since it said it was ready): then nothing was shown.
    if (!provider->ShowAd(*placement)) {
        errorMsg = Platform::Format("Ad provider \"{0}\" could not show the ad.", provider->GetTag());
        return false;
    }
    return true;
}

// The caller owns the result. Null also comes back when the picked provider declines, for instance
// because the placement is not of the Banner type. There is no forced variant.
std::unique_ptr<BannerAd> AdManager::GetBannerAd(AdPlacement* placement) {
    if (!placement || !AreAdsEnabled()) return nullptr;
    AdManager* manager = Instance();
    AdProvider* provider = nullptr;
    if (!manager || !manager->TryGetEligibleAdProvider(placement, provider)) return nullptr;
    return provider->GetBannerAd(*placement);
}

// ---- Reports -----------------------------------------------------------------------------------------------------

void AdManager::OnAdOpenedInternal(AdPlacement* placement) {
    // Over an ad that is already open, the volume saved is the one from before the first: muting twice must not
    // make silence the volume to go back to.
    if (!*isShowingInterstitial) previousAudioVolume = GlobalVolume();
    *isShowingInterstitial = true;
    // Muted before the event is raised, so listeners run with the flag set and the sound off.
    SetGlobalVolume(0.0f);
    OnAdOpened->Raise(placement);
}

// Runs twice for one close. The provider's report only parks the placement; OnFrame then calls
// again, and the second pass finds the pending mark and finishes the job.
void AdManager::OnAdClosedInternal(AdPlacement* placement) {
    if (!isAdClosedPending) {
        closedAdPlacement = placement;
        isAdClosedPending = true;
        return;
    }
    // All state is reset before the event goes out, so a listener may open another ad at once: its
    // opening saves the restored volume, and its close is parked afresh.
    isAdClosedPending = false;
    closedAdPlacement = nullptr;
    *isShowingInterstitial = false;
    SetGlobalVolume(previousAudioVolume);
    OnAdClosed->Raise(placement);
}

// Supplies the second pass; without it a reported close would leave the game muted.
void AdManager::OnFrame() {
    if (isAdClosedPending) OnAdClosedInternal(closedAdPlacement);
}

// Not deferred like a close, so a reward can arrive before the closed event. An override must call
// this version if listeners of the static event are still to hear of it.
void AdManager::OnAdRewardedInternal(AdPlacement* placement, const AdReward& reward) {
    OnAdRewarded->Raise(placement, reward);
}

}  // namespace Vandor::Ads
