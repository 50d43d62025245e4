#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Fields.h"
#include "platform/scene/Routine.h"
#include "publishing/ads/AdProvider.h"

namespace Platform {
class AdNetwork;
struct AdNetworkError;
}  // namespace Platform

namespace Vandor::Ads {

/// The ad network's provider, tag "iron_source". It starts the network's kit with the app key from the setting
/// "iron_source_appkey", keeps an interstitial loaded (a failed load is tried again 20 s later), and shows
/// interstitials or, for rewarded placements, rewarded videos. The kit reports on later frames through its event
/// receiver, a child of the provider; every show ends with a closed report, also one that failed.
class IronSourceAdProvider : public AdProvider {
public:
    static constexpr std::string_view Tag = "iron_source";
    static constexpr std::string_view DefaultInterstitialName = "DefaultInterstitial";
    static constexpr std::string_view DefaultRewardedVideoName = "DefaultRewardedVideo";
    static constexpr std::string_view AppKeySetting = "iron_source_appkey";
    static constexpr float ReCacheDelay = 20.0f;  ///< seconds of game time before a failed load is tried again

    bool ValidateIntegration = false;  ///< asks the kit to check its integration after it starts
    bool IsLoggingEnabled = false;     ///< the provider's information lines
    /// Seconds of real time the network keeps between two interstitials of any placement (its own pacing).
    float InterstitialPacing = 0.0f;
    std::string AppKey;  ///< from the settings; never logged

    static void Describe(Platform::Fields<IronSourceAdProvider>& fields);
    /// "({0},{1}) {2}." with the error's codes and description.
    static std::string FormatError(const Platform::AdNetworkError& error);

    void InitializeInternal() override;
    bool IsSdkAvailable() const override { return true; }
    std::string GetTag() const override { return std::string(Tag); }

    /// The kit's event receiver, once initialised.
    Platform::AdNetwork* Network() const;
    bool IsReCacheScheduled() const { return reCacheRoutine.IsRunning(); }

protected:
    bool CanShowAdInternal(AdPlacement& placement) override;
    void ShowAdInternal(AdPlacement& placement) override;
    void CacheAdInternal(AdPlacement* placement) override;
    bool IsAdCachedInternal(AdPlacement* placement) override;
    void OnApplicationPause(bool paused) override;

private:
    void Say(std::string_view line) const;
    void InterstitialReady();
    void InterstitialLoadFailed(const Platform::AdNetworkError& error);
    void InterstitialShowFailed(const Platform::AdNetworkError& error);
    void InterstitialClosed();
    void RewardedOpened();
    void RewardedShowFailed(const Platform::AdNetworkError& error);
    void Rewarded();
    void RewardedClosed();
    Platform::Routine CacheAdDelayed(float delay);

    Platform::Ref<Platform::AdNetwork> network;
    Platform::RoutineHandle reCacheRoutine;
    AdPlacement* lastAdPlacement = nullptr;
};

}  // namespace Vandor::Ads
