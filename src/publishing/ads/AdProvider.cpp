/*
 * Wraps each provider's own ad source in common checks and bookkeeping. The public calls test
 * initialisation and then hand over to the Internal methods; results travel back as events, which
 * AdManager listens to.
 */
#include "publishing/ads/AdProvider.h"

#include "platform/scene/Clock.h"
#include "publishing/core/Debug.h"

namespace Vandor::Ads {

using Tools::Debug;

const InitializationResult InitializationResult::Successful{InitializationResultType::Successful};
const InitializationResult InitializationResult::SuccessfulWithErrors{InitializationResultType::SuccessfulWithErrors};
const InitializationResult InitializationResult::Failed{InitializationResultType::Failed};

// The time is noted first because InitializeInternal may report its result before it returns.
void AdProvider::Initialize() {
    InitializationTime = static_cast<float>(Time().Time());
    InitializeInternal();
}

void AdProvider::OnInitializedInternal(const Ads::InitializationResult& result) {
    // State is set before the event, since AdManager reads HasInitialized while handling it.
    HasInitialized = true;
    InitializationResult = result;
    OnInitialized.Raise(result);
}

void AdProvider::AddAdPlacement(AdPlacement& placement) {
    AdPlacements.push_back(&placement);
    OnAdPlacementAdded(placement);
}

bool AdProvider::CanShowAd(AdPlacement& placement) { return IsInitializedWell() && CanShowAdInternal(placement); }

bool AdProvider::IsAdCached(AdPlacement& placement) { return IsInitializedWell() && IsAdCachedInternal(&placement); }

// Calling this repeatedly is harmless once an ad is cached.
void AdProvider::CacheAd(AdPlacement* placement) {
    if (IsInitializedWell() && !IsAdCachedInternal(placement)) CacheAdInternal(placement);
}

bool AdProvider::ShowAd(AdPlacement& placement) {
    if (!IsInitializedWell()) return false;
    if (!IsAdCachedInternal(&placement)) {
        Debug::LogWarningFormat("Can't show ad \"{0}\": Ad not cached", placement.Id);
        return false;
    }
    // Must precede ShowAdInternal: AdManager mutes the game on the opened event, and a source that
    // closes at once would otherwise report closed before opened.
    OnPreShowAd(placement);
    ShowAdInternal(placement);
    return true;
}

void AdProvider::OnPreShowAd(AdPlacement& placement) {
    // Counted before the source displays anything, whether or not the player then watches it.
    placement.GlobalRestrictions->ProcessAdShown();
    // The placement's record and this provider's own are both charged for the same show.
    if (AdPlacementRestrictions* own = placement.GetAdProviderRestrictions(*this)) own->ProcessAdShown();
    OnAdOpened.Raise(&placement);
}

void AdProvider::OnAdClosedInternal(AdPlacement* placement) { OnAdClosed.Raise(placement); }

void AdProvider::OnAdRewardedInternal(AdPlacement* placement, const AdReward& reward) {
    OnAdRewarded.Raise(placement, reward);
}

// Null covers a provider that is not ready, a placement of another type and a source that cannot
// show it now.
std::unique_ptr<BannerAd> AdProvider::GetBannerAd(AdPlacement& placement) {
    if (IsInitializedWell() && placement.Type == AdType::Banner && CanShowAdInternal(placement))
        return GetBannerAdInternal(placement);
    return nullptr;
}

}  // namespace Vandor::Ads
