#pragma once

// Ads. An ad placement is a named occasion for an advertisement ("main_menu", "game_over", "earn_money"): its
// providers in order of preference, a cap of shows per run, a least interval between shows, and balance weights to
// pick at random between ready providers, once for the whole placement and once per provider. The settings build the
// placements (the current dialect's elements, or the older dialect's one-line syntax); the AdManager checks them,
// picks a provider, and counts each show just before it is displayed. Everything here counts from the start of the
// run: caps and intervals are kept in memory, on real time, unaffected by pauses and the time scale.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"

namespace Vandor::Ads {

class AdProvider;
struct ApsParseResult;

enum class AdType { Interstitial = 0, Banner = 1, Native = 2 };

/// The restrictions of a placement or of one provider in it. All off and zero at first.
class AdPlacementRestrictions {
public:
    Platform::Ref<Ads::AdProvider> AdProvider;  ///< whose record this is; empty for a placement's own record
    bool HasInterval = false;
    float interval = 0.0f;      ///< seconds from one show to the next
    float lastShowTime = 0.0f;  ///< seconds of real time since the run began
    bool HasCap = false;
    int cap = 0;        ///< shows per run
    int ShowCount = 0;  ///< shows so far, never above the cap
    bool HasBalance = false;
    int balance = 0;  ///< percent: weight in the random pick between providers

    /// Seconds of real time since the run began: what "now" means for restrictions.
    static float Now();

    float Interval() const { return interval; }
    /// Turns the interval on and moves the last show back by as much, so that a fresh record may show at once.
    void SetInterval(float seconds);
    int Cap() const { return cap; }
    void SetCap(int shows);
    int Balance() const { return balance; }
    void SetBalance(int percent);
    float NormalizedBalance() const { return static_cast<float>(balance) / 100.0f; }

    /// ShowCount >= cap, whether a cap applies or not.
    bool HasReachedCap() const { return ShowCount >= cap; }
    /// Less than the interval since the last show, whether an interval applies or not.
    bool IsWaitingForInterval() const { return Now() - lastShowTime < interval; }
    float IntervalEndTime() const { return lastShowTime + interval; }
    float GetTimeSinceLastShow() const { return Now() - lastShowTime; }
    /// Seconds until the interval has passed, 0..interval.
    float GetTimeTillAvailable() const;
    /// Below the cap (when one applies) and past the interval (when one applies).
    bool CanShow() const;
    void IncrementShowCount();
    void SetLastShowTime() { lastShowTime = Now(); }
    /// Counts a show: one more against the cap, and the interval from now.
    void ProcessAdShown();
};

/// What a provider reports when a rewarded ad completes. Providers report Empty; the game pays by placement id.
struct AdReward {
    std::string Type;
    int Amount = 0;
    static const AdReward Empty;
};

class AdPlacement {
public:
    explicit AdPlacement(std::string id, std::shared_ptr<AdPlacementRestrictions> restrictions = nullptr);
    /// A placement from the bracketed syntax's parse result; tags that name no provider are left out.
    explicit AdPlacement(const ApsParseResult& result);

    std::string Id;
    AdType Type = AdType::Interstitial;
    bool IsRewarded = false;                                      ///< only the older settings dialect sets it
    std::shared_ptr<AdPlacementRestrictions> GlobalRestrictions;  ///< never null
    bool HasBalancing = false;  ///< some provider's record has a balance: providers are picked at random by it

    /// The providers in order of preference (one may appear twice), and their records, side by side.
    const std::vector<Platform::Ref<Ads::AdProvider>>& AdProviders() const { return adProviders; }
    const std::vector<std::shared_ptr<AdPlacementRestrictions>>& AdProviderRestrictions() const {
        return adProviderRestrictions;
    }

    /// Appends a provider with its record; a provider added twice keeps the later record in the look-up.
    void AddAdProvider(Ads::AdProvider& provider, std::shared_ptr<AdPlacementRestrictions> restrictions);
    /// The provider's record, or null.
    AdPlacementRestrictions* GetAdProviderRestrictions(const Ads::AdProvider& provider) const;
    /// The latest end of an interval of the placement or of one of its providers; false when none has one.
    bool TryGetIntervalEndTime(float& endTime) const;

private:
    std::vector<Platform::Ref<Ads::AdProvider>> adProviders;
    std::vector<std::shared_ptr<AdPlacementRestrictions>> adProviderRestrictions;
    std::map<Platform::Ref<Ads::AdProvider>, std::shared_ptr<AdPlacementRestrictions>> adProviderRestrictionsHashed;
};

}  // namespace Vandor::Ads
