#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "publishing/ads/AdPlacement.h"

namespace Vandor::Ads {

enum class InitializationResultType { None = 0, Successful = 1, SuccessfulWithErrors = 2, Failed = 3 };

struct InitializationResult {
    InitializationResultType Type = InitializationResultType::None;
    std::string Message;

    InitializationResult() = default;
    explicit InitializationResult(InitializationResultType type, std::string message = {})
        : Type(type), Message(std::move(message)) {}

    bool WasSuccessful() const {
        return Type == InitializationResultType::Successful || Type == InitializationResultType::SuccessfulWithErrors;
    }
    bool HasMessage() const { return !Message.empty(); }

    static const InitializationResult Successful;
    static const InitializationResult SuccessfulWithErrors;
    static const InitializationResult Failed;
};

/// A banner a provider could hand out; no provider of this build does.
class BannerAd {
public:
    explicit BannerAd(AdPlacement* placement) : Placement(placement) {}
    virtual ~BannerAd() = default;
    AdPlacement* Placement = nullptr;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
};

/// One source of ads, adapted to the AdManager. The manager makes each provider from its template in
/// "Vandor/AdProviders", names it by its tag in the settings, initialises it once the settings are read and asks it
/// to cache, check and show placements. The base keeps the initialisation state, counts every show against the
/// placement's restrictions just before it is displayed, and raises the four reports the manager listens to.
class AdProvider : public Platform::Component {
public:
    std::vector<AdPlacement*> AdPlacements;  ///< the placements that name this provider, in order
    float InitializationTime = 0.0f;         ///< seconds of game time when initialisation began
    bool HasInitialized = false;             ///< it has reported its initialisation, with any result
    Ads::InitializationResult InitializationResult;

    Platform::Event<const Ads::InitializationResult&> OnInitialized;
    Platform::Event<AdPlacement*> OnAdOpened;  ///< just before an ad is displayed
    Platform::Event<AdPlacement*> OnAdClosed;  ///< the ad has been closed, or could not be displayed after all
    Platform::Event<AdPlacement*, const AdReward&> OnAdRewarded;

    /// Notes the game time and starts the source's initialisation.
    void Initialize();
    void AddAdPlacement(AdPlacement& placement);
    bool IsInitializedWell() const { return HasInitialized && InitializationResult.WasSuccessful(); }
    bool CanShowAd(AdPlacement& placement);
    bool IsAdCached(AdPlacement& placement);
    /// Shows the placement's ad: counts it, reports it opened and hands it to the source. False (and nothing
    /// counted) when the provider is not ready or has no ad cached.
    bool ShowAd(AdPlacement& placement);
    /// A banner for a banner placement when the source can give one; null otherwise.
    std::unique_ptr<BannerAd> GetBannerAd(AdPlacement& placement);

    virtual void InitializeInternal() = 0;
    /// True: initialised even while ads are disabled.
    virtual bool ShouldAlwaysInitialize() const { return false; }
    /// False: the AdManager does not make the provider at all.
    virtual bool IsSdkAvailable() const = 0;
    virtual std::string GetTag() const = 0;
    virtual void CacheAd(AdPlacement* placement);

protected:
    virtual void OnAdPlacementAdded(AdPlacement& /*placement*/) {}
    virtual bool CanShowAdInternal(AdPlacement& placement) = 0;
    virtual void ShowAdInternal(AdPlacement& placement) = 0;
    /// Placement may be null: the source's default ad.
    virtual void CacheAdInternal(AdPlacement* placement) = 0;
    virtual bool IsAdCachedInternal(AdPlacement* placement) = 0;
    virtual std::unique_ptr<BannerAd> GetBannerAdInternal(AdPlacement& /*placement*/) { return nullptr; }
    virtual void OnAdRewardedInternal(AdPlacement* placement, const AdReward& reward);

    /// Reports the end of initialisation, with any result.
    void OnInitializedInternal(const Ads::InitializationResult& result);
    /// Counts the show against the placement and its record for this provider, then reports it opened.
    void OnPreShowAd(AdPlacement& placement);
    virtual void OnAdOpeningInternal(AdPlacement* /*placement*/) {}
    void OnAdClosedInternal(AdPlacement* placement);
};

}  // namespace Vandor::Ads
