/*
 * Connects the ad network's event receiver to the provider's reports. Initialisation reads the app
 * key, creates the receiver, subscribes to its events and only then starts the network. A show
 * stores its placement in lastAdPlacement, and the event handlers use that to report rewards and
 * closings. Interstitials are loaded again after each show or failure, while rewarded videos are
 * left to the kit.
 */
#include "publishing/ads/IronSourceAdProvider.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/services/AdNetwork.h"
#include "publishing/core/Debug.h"
#include "publishing/settings/RemoteSettingsManager.h"

namespace Vandor::Ads {

using Tools::Debug;

void IronSourceAdProvider::Describe(Platform::Fields<IronSourceAdProvider>& fields) {
    fields.Add("ValidateIntegration", &IronSourceAdProvider::ValidateIntegration);
    fields.Add("IsLoggingEnabled", &IronSourceAdProvider::IsLoggingEnabled);
    fields.Add("InterstitialPacing", &IronSourceAdProvider::InterstitialPacing);
}

Platform::AdNetwork* IronSourceAdProvider::Network() const { return network.Get(); }

std::string IronSourceAdProvider::FormatError(const Platform::AdNetworkError& error) {
    return Platform::Format("({0},{1}) {2}.", error.Code, error.ErrorCode, error.Description);
}

// Only information lines depend on the logging switch; warnings and errors go straight to Debug.
void IronSourceAdProvider::Say(std::string_view line) const {
    if (IsLoggingEnabled) Debug::Log(line);
}

// Each way out reports exactly one result. Success means the network was started, not that an ad
// has loaded.
void IronSourceAdProvider::InitializeInternal() {
    AppKey = Settings::RemoteSettingsManager::Settings().GetSetting(AppKeySetting, "");
    if (AppKey.empty()) {
        Debug::LogWarning("IronSource app key is not set.");
        OnInitializedInternal(InitializationResult::Failed);
        return;
    }
    Platform::World* world = GetWorld();
    // The receiver is made once, so initialising again does not subscribe the handlers a second
    // time. Subscribing before Initialize means that no early event is missed.
    if (!network && world) {
        Platform::SceneObject& receiver = world->CreateObject("IronSourceEvents", &Owner());
        network = Platform::Ref<Platform::AdNetwork>(&receiver.AddComponent<Platform::AdNetwork>());
        network->OnInterstitialReady.Subscribe(this, &IronSourceAdProvider::InterstitialReady);
        network->OnInterstitialLoadFailed.Subscribe(this, &IronSourceAdProvider::InterstitialLoadFailed);
        network->OnInterstitialShowFailed.Subscribe(this, &IronSourceAdProvider::InterstitialShowFailed);
        network->OnInterstitialClosed.Subscribe(this, &IronSourceAdProvider::InterstitialClosed);
        network->OnRewardedVideoOpened.Subscribe(this, &IronSourceAdProvider::RewardedOpened);
        network->OnRewardedVideoShowFailed.Subscribe(this, &IronSourceAdProvider::RewardedShowFailed);
        network->OnRewardedVideoRewarded.Subscribe(this, &IronSourceAdProvider::Rewarded);
        network->OnRewardedVideoClosed.Subscribe(this, &IronSourceAdProvider::RewardedClosed);
        // The opened report needs nothing: the provider reported the opening before the show.
    }
    if (!network) {
        OnInitializedInternal(InitializationResult::Failed);
        return;
    }
    // The pacing is handed over only here; changing the field later has no effect until the
    // provider is initialised again.
    network->InterstitialPacing = InterstitialPacing;
    Say("Initializing the IronSource agent...");
    network->Initialize(AppKey);
    // A null placement stands for the interstitial, so this starts the first load.
    CacheAdInternal(nullptr);
    if (ValidateIntegration) {
        Say("Validating the IronSource integration...");
        network->ValidateIntegration();
    }
    OnInitializedInternal(InitializationResult::Successful);
}

// This asks about the network's own caps under its default names; the placement only chooses
// between rewarded video and interstitial.
bool IronSourceAdProvider::CanShowAdInternal(AdPlacement& placement) {
    if (!network) return false;
    if (placement.IsRewarded) return !network->IsRewardedVideoPlacementCapped(DefaultRewardedVideoName);
    return !network->IsInterstitialPlacementCapped(DefaultInterstitialName);
}

void IronSourceAdProvider::ShowAdInternal(AdPlacement& placement) {
    // The network's events carry no placement, so it must be stored before the show starts.
    lastAdPlacement = &placement;
    if (placement.IsRewarded)
        network->ShowRewardedVideo();
    else
        network->ShowInterstitial();
}

void IronSourceAdProvider::CacheAdInternal(AdPlacement* placement) {
    // The kit loads rewarded videos by itself.
    if (!network || (placement && placement->IsRewarded)) return;
    Say("Loading an IronSource interstitial...");
    network->LoadInterstitial();
}

bool IronSourceAdProvider::IsAdCachedInternal(AdPlacement* placement) {
    if (!network) return false;
    if (placement && placement->IsRewarded) return network->IsRewardedVideoAvailable();
    return network->IsInterstitialReady();
}

void IronSourceAdProvider::OnApplicationPause(bool paused) {
    if (HasInitialized && network) network->SetPaused(paused);
}

void IronSourceAdProvider::InterstitialReady() { Say("IronSource interstitial is ready."); }

void IronSourceAdProvider::InterstitialLoadFailed(const Platform::AdNetworkError& error) {
    Debug::LogWarning("Failed to load IronSource interstitial: " + FormatError(error));
    // While a retry is waiting, further failures do not start another one.
    if (!reCacheRoutine.IsRunning()) reCacheRoutine = StartRoutine(CacheAdDelayed(ReCacheDelay));
}

void IronSourceAdProvider::InterstitialShowFailed(const Platform::AdNetworkError& error) {
    Debug::LogError("Failed to show IronSource interstitial: " + FormatError(error));
    // The show was counted and reported opened: it must also end, or the game stays mute.
    OnAdClosedInternal(lastAdPlacement);
    // The next interstitial is requested at once; if that load fails, InterstitialLoadFailed
    // schedules the delayed retry.
    if (network) network->LoadInterstitial();
}

void IronSourceAdProvider::InterstitialClosed() {
    Say("IronSource interstitial closed.");
    OnAdClosedInternal(lastAdPlacement);
    if (network) network->LoadInterstitial();
}

void IronSourceAdProvider::RewardedOpened() { Say("IronSource rewarded ad opened."); }

void IronSourceAdProvider::RewardedShowFailed(const Platform::AdNetworkError& error) {
    Debug::LogError("Failed to show IronSource rewarded ad: " + FormatError(error));
    // No reload follows here, since the kit fetches rewarded videos itself.
    OnAdClosedInternal(lastAdPlacement);
}

// Reward and closing arrive as separate events. The stored placement is not cleared by either, so
// both find it in whichever order they come.
void IronSourceAdProvider::Rewarded() {
    Say("IronSource rewarded ad reward received.");
    // The kit's own reward data is not used: the game pays by placement.
    OnAdRewardedInternal(lastAdPlacement, AdReward::Empty);
}

void IronSourceAdProvider::RewardedClosed() {
    Say("IronSource rewarded ad closed.");
    OnAdClosedInternal(lastAdPlacement);
}

Platform::Routine IronSourceAdProvider::CacheAdDelayed(float delay) {
    co_await Platform::Seconds(delay);
    // The handle is cleared before loading, so that if this load fails too, InterstitialLoadFailed
    // can schedule the next try.
    reCacheRoutine.Reset();
    // An interstitial may have become ready during the wait, in which case no load is needed.
    if (network && !network->IsInterstitialReady()) network->LoadInterstitial();
}

}  // namespace Vandor::Ads
