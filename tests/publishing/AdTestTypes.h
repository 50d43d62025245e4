#pragma once

#include <string>

#include "platform/scene/Registry.h"
#include "publishing/ads/AdManager.h"
#include "publishing/ads/AdProvider.h"

namespace Velmora::Testing {

/// A provider whose every answer a test sets in its template: whether it reports its initialisation and how,
/// whether it is ready, whether it has an ad cached (for how many questions), and what it was asked.
class ScriptedAdProvider : public Vandor::Ads::AdProvider {
public:
    std::string ProviderTag = "scripted";
    bool Reports = true;
    bool Succeeds = true;
    bool AlwaysInitialize = false;
    bool Ready = true;
    bool Cached = true;
    /// Questions about the cache answered yes before the ad goes away; negative: no limit.
    int CachedFor = -1;
    bool CacheOnRequest = true;  ///< a cache request makes it cached

    int Inits = 0;
    int CacheRequests = 0;
    int Shows = 0;

    static void Describe(Platform::Fields<ScriptedAdProvider>& fields) {
        fields.Add("ProviderTag", &ScriptedAdProvider::ProviderTag);
        fields.Add("Reports", &ScriptedAdProvider::Reports);
        fields.Add("Succeeds", &ScriptedAdProvider::Succeeds);
        fields.Add("AlwaysInitialize", &ScriptedAdProvider::AlwaysInitialize);
        fields.Add("Ready", &ScriptedAdProvider::Ready);
        fields.Add("Cached", &ScriptedAdProvider::Cached);
        fields.Add("CachedFor", &ScriptedAdProvider::CachedFor);
        fields.Add("CacheOnRequest", &ScriptedAdProvider::CacheOnRequest);
    }

    void InitializeInternal() override {
        ++Inits;
        if (Reports) {
            OnInitializedInternal(Succeeds ? Vandor::Ads::InitializationResult::Successful
                                           : Vandor::Ads::InitializationResult::Failed);
        }
    }
    bool ShouldAlwaysInitialize() const override { return AlwaysInitialize; }
    bool IsSdkAvailable() const override { return true; }
    std::string GetTag() const override { return ProviderTag; }

    void Close(Vandor::Ads::AdPlacement* placement) { OnAdClosedInternal(placement); }
    void Reward(Vandor::Ads::AdPlacement* placement) { OnAdRewardedInternal(placement, Vandor::Ads::AdReward::Empty); }

protected:
    bool CanShowAdInternal(Vandor::Ads::AdPlacement&) override { return Ready; }
    void ShowAdInternal(Vandor::Ads::AdPlacement&) override { ++Shows; }
    void CacheAdInternal(Vandor::Ads::AdPlacement*) override {
        ++CacheRequests;
        if (CacheOnRequest) Cached = true;
    }
    bool IsAdCachedInternal(Vandor::Ads::AdPlacement*) override {
        if (!Cached) return false;
        if (CachedFor == 0) return false;
        if (CachedFor > 0) --CachedFor;
        return true;
    }
};

/// The ad manager of a game whose player removed ads.
class AdsOffManager : public Vandor::Ads::AdManager {
protected:
    bool GetAreAdsEnabled() const override { return false; }
};

inline void RegisterAdTestTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    Platform::RegisterType<ScriptedAdProvider, Vandor::Ads::AdProvider>();
    Platform::RegisterType<AdsOffManager, Vandor::Ads::AdManager>();
}

}  // namespace Velmora::Testing
