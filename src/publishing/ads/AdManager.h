#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Fields.h"
#include "publishing/ads/AdPlacement.h"
#include "publishing/ads/AdProvider.h"
#include "publishing/core/Manager.h"

namespace Vandor::Ads {

/// The ad mediation manager. It makes the providers from "Vandor/AdProviders" when it wakes; once the settings are
/// read it initialises them, takes the placements and starts caching. A show request checks the placement's
/// restrictions, asks each provider whether it is ready, picks one (at random by balance when the placement has
/// balances) and hands the placement to it. While an ad is open the game's sound is off. The providers' reports come
/// out as three static events: opened and rewarded at once, closed on the manager's next frame. The game's subclass
/// decides whether ads are enabled and pays the rewards.
class AdManager : public Core::Manager<AdManager> {
public:
    static constexpr std::string_view AdProvidersResourcePath = "AdProviders";

    bool IsLoggingEnabled = false;  ///< information lines and readiness warnings

    AdManager();
    ~AdManager() override;
    static void Describe(Platform::Fields<AdManager>& fields);

    // ---- Static queries ----------------------------------------------------------------------------------------
    static bool AreAdsEnabled();
    /// Every registered provider has reported its initialisation (true when there is none to wait for).
    static bool HaveProvidersInitialized() { return *haveProvidersInitialized; }
    /// An ad of some placement is open.
    static bool IsShowingInterstitial() { return *isShowingInterstitial; }
    static AdProvider* GetAdProvider(std::string_view tag);
    static AdPlacement* GetAdPlacement(std::string_view id);
    /// The placement-wide test: known, with providers, below its cap, past its interval.
    static bool CanShowAdGlobally(AdPlacement* placement, std::string& errorMsg);
    static std::vector<AdProvider*> LoadAdProviderTemplates();
    /// The pick by balance among ready providers; null when no candidate has any weight.
    static AdProvider* GetRandomAdProviderByBalance(AdPlacement& placement, const std::vector<AdProvider*>& candidates);
    /// The same pick for a given draw r in 0..1.
    static AdProvider* PickByBalance(AdPlacement& placement, const std::vector<AdProvider*>& candidates, float r);
    static void LogEligibleAdProviderWarning(std::string_view warning, AdPlacement* placement);

    // ---- Show requests: true when a provider took the placement and displays it ----------------------------------
    /// A forced show ignores whether ads are enabled; nothing else changes.
    static bool ShowAd(std::string_view placementId, bool forceShow = false);
    static bool ShowAd(std::string_view placementId, std::string& errorMsg, bool forceShow = false);
    static bool ShowAd(AdPlacement* placement, bool forceShow = false);
    static bool ShowAd(AdPlacement* placement, std::string& errorMsg, bool forceShow = false);
    static std::unique_ptr<BannerAd> GetBannerAd(AdPlacement* placement);

    static inline Platform::PerRun<Platform::Event<AdPlacement*>> OnAdOpened;
    static inline Platform::PerRun<Platform::Event<AdPlacement*>> OnAdClosed;
    static inline Platform::PerRun<Platform::Event<AdPlacement*, const AdReward&>> OnAdRewarded;

    // ---- Instance operations -------------------------------------------------------------------------------------
    /// Whether some provider can show the placement now.
    bool CanShowAd(AdPlacement* placement);
    /// Whether this provider can show it now; a provider with nothing cached starts caching.
    bool CanShowAd(AdProvider& provider, AdPlacement& placement, bool checkGlobalRestrictions);
    bool TryGetEligibleAdProvider(AdPlacement* placement, AdProvider*& provider);
    bool TryGetEligibleAdProvider(AdPlacement* placement, AdProvider*& provider, std::string& errorMsg);
    void AddAdPlacement(const std::shared_ptr<AdPlacement>& placement);
    void AddAdProvider(AdProvider& provider);
    void LoadAdProviders();
    void InitializeAdProviders();
    void OnSettingsFinishedLoading();
    void OnAdProviderInitializedInternal(const InitializationResult& result);
    void OnAdOpenedInternal(AdPlacement* placement);
    void OnAdClosedInternal(AdPlacement* placement);

    const std::vector<std::shared_ptr<AdPlacement>>& AdPlacements() const { return adPlacements; }
    const std::vector<Platform::Ref<AdProvider>>& AdProviders() const { return adProviders; }
    Platform::SceneObject* AdProvidersRoot() const { return adProvidersRoot.Get(); }

protected:
    void AwakeManager() override;
    void OnFrame() override;
    virtual bool GetAreAdsEnabled() const { return true; }
    virtual void OnAdProviderInitialized(const InitializationResult& /*result*/) {}
    virtual void OnAdRewardedInternal(AdPlacement* placement, const AdReward& reward);

private:
    void UpdateProvidersInitialized();

    static inline Platform::PerRun<bool> haveProvidersInitialized;
    static inline Platform::PerRun<bool> isShowingInterstitial;

    float previousAudioVolume = 1.0f;  ///< the game's volume when the first open ad opened, 0..1
    std::vector<std::shared_ptr<AdPlacement>> adPlacements;
    std::map<std::string, std::shared_ptr<AdPlacement>, std::less<>> adPlacementsById;
    Platform::Ref<Platform::SceneObject> adProvidersRoot;
    std::vector<Platform::Ref<AdProvider>> adProviders;
    std::map<std::string, Platform::Ref<AdProvider>, std::less<>> adProvidersByTag;
    bool isAdClosedPending = false;
    AdPlacement* closedAdPlacement = nullptr;
    bool settingsTaken = false;
};

/// Registers the ad types by name.
void RegisterAdTypes();

}  // namespace Vandor::Ads
