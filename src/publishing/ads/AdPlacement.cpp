/*
 * Keeps the limits and provider list that decide when a placement may show and who may show it.
 * AdManager reads these records to make its choice, and AdProvider calls ProcessAdShown on them as
 * a show begins. The placement's own record and those of its providers are of one type and are
 * counted separately.
 */
#include "publishing/ads/AdPlacement.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "publishing/ads/AdManager.h"
#include "publishing/ads/AdProvider.h"
#include "publishing/ads/ApsParser.h"
#include "publishing/core/Debug.h"

namespace Vandor::Ads {

const AdReward AdReward::Empty{};

float AdPlacementRestrictions::Now() {
    Platform::World* world = Platform::World::Current();
    return world ? static_cast<float>(world->Time.RealTime()) : 0.0f;
}

// With 30 seconds on a fresh record, lastShowTime goes from 0 to -30, so at time 0 the full 30
// seconds have already passed.
void AdPlacementRestrictions::SetInterval(float seconds) {
    HasInterval = true;
    interval = seconds;
    lastShowTime -= seconds;
}

void AdPlacementRestrictions::SetCap(int shows) {
    HasCap = true;
    cap = shows;
}

void AdPlacementRestrictions::SetBalance(int percent) {
    HasBalance = true;
    balance = percent;
}

float AdPlacementRestrictions::GetTimeTillAvailable() const {
    float left = interval - (Now() - lastShowTime);
    // Returning here also keeps the clamp below valid, since std::clamp needs its lower bound not
    // to exceed the upper. With interval 30, last show 100 and now 110, the result is 20.
    if (interval <= 0.0f) return 0.0f;
    return std::clamp(left, 0.0f, interval);
}

bool AdPlacementRestrictions::CanShow() const {
    if (HasCap && ShowCount >= cap) return false;
    if (!HasInterval) return true;
    return Now() - lastShowTime >= interval;
}

void AdPlacementRestrictions::IncrementShowCount() {
    // Clamped to 0..cap; a negative cap holds the count at 0.
    ShowCount = std::max(0, std::min(ShowCount + 1, cap));
}

// Restrictions that are off record nothing, so ShowCount is not a general tally of shows.
void AdPlacementRestrictions::ProcessAdShown() {
    if (HasCap) IncrementShowCount();
    if (HasInterval) lastShowTime = Now();
}

AdPlacement::AdPlacement(std::string id, std::shared_ptr<AdPlacementRestrictions> restrictions)
    : Id(std::move(id)),
      GlobalRestrictions(restrictions ? std::move(restrictions) : std::make_shared<AdPlacementRestrictions>()) {}

AdPlacement::AdPlacement(const ApsParseResult& result)
    : Id(result.PlacementId),
      Type(result.PlacementType),
      GlobalRestrictions(std::make_shared<AdPlacementRestrictions>(result.GlobalRestrictions)) {
    for (const AdProviderParseResult& entry : result.AdProviders) {
        if (Ads::AdProvider* provider = AdManager::GetAdProvider(entry.ProviderTag)) {
            // The parsed restrictions are copied, so counting shows does not alter the parse
            // result.
            AddAdProvider(*provider, std::make_shared<AdPlacementRestrictions>(entry.Restrictions));
        } else {
            Tools::Debug::LogWarningFormat(
                "AdPlacement \"{0}\" has an AdProvider with unknown tag \"{1}\". Ignoring AdProvider.", Id,
                entry.ProviderTag);
        }
    }
}

// The list and the look-up share one record, so a show counted through either is seen in both. A
// null record becomes one with no limits.
void AdPlacement::AddAdProvider(Ads::AdProvider& provider, std::shared_ptr<AdPlacementRestrictions> restrictions) {
    if (!restrictions) restrictions = std::make_shared<AdPlacementRestrictions>();
    Platform::Ref<Ads::AdProvider> handle(&provider);
    restrictions->AdProvider = handle;
    if (restrictions->HasBalance) HasBalancing = true;
    adProviders.push_back(handle);
    adProviderRestrictions.push_back(restrictions);
    adProviderRestrictionsHashed[handle] = std::move(restrictions);
}

AdPlacementRestrictions* AdPlacement::GetAdProviderRestrictions(const Ads::AdProvider& provider) const {
    // The cast only serves to build a key of the map's type; the provider is not modified.
    Platform::Ref<Ads::AdProvider> handle(const_cast<Ads::AdProvider*>(&provider));
    auto it = adProviderRestrictionsHashed.find(handle);
    return it == adProviderRestrictionsHashed.end() ? nullptr : it->second.get();
}

// With ends at 120 for the placement and 150 for a provider, the result is 150.
bool AdPlacement::TryGetIntervalEndTime(float& endTime) const {
    endTime = 0.0f;
    bool found = false;
    if (GlobalRestrictions->HasInterval) {
        endTime = GlobalRestrictions->IntervalEndTime();
        found = true;
    }
    for (const auto& record : adProviderRestrictions) {
        if (!record->HasInterval) continue;
        found = true;
        endTime = std::max(endTime, record->IntervalEndTime());
    }
    return found;
}

}  // namespace Vandor::Ads
