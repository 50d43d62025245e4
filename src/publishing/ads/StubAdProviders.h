#pragma once

#include <string>
#include <vector>

#include "publishing/ads/AdProvider.h"

namespace Vandor::Ads {

/// Providers of sources whose kits this build does not carry: their templates are never instantiated, and every
/// query says no.
class StubAdProvider : public AdProvider {
public:
    bool IsSdkAvailable() const override { return false; }

protected:
    bool CanShowAdInternal(AdPlacement& /*placement*/) override { return false; }
    void ShowAdInternal(AdPlacement& /*placement*/) override {}
    void CacheAdInternal(AdPlacement* /*placement*/) override {}
    bool IsAdCachedInternal(AdPlacement* /*placement*/) override { return false; }
};

/// Never reports its initialisation.
class AdMobAdProvider : public StubAdProvider {
public:
    bool EnableTesting = false;
    std::vector<std::string> TestDeviceIds;
    void InitializeInternal() override {}
    std::string GetTag() const override { return "admob"; }
};

/// Reports a failed initialisation.
class PokiAdProvider : public StubAdProvider {
public:
    void InitializeInternal() override { OnInitializedInternal(InitializationResult::Failed); }
    std::string GetTag() const override { return "poki"; }
};

/// Never reports its initialisation; its tag is its own and no setting names it.
class EngineAdsProvider : public StubAdProvider {
public:
    static constexpr std::string_view RewardedAdVideoZone = "rewardedVideo";
    bool UseDebuging = false;
    void InitializeInternal() override {}
    std::string GetTag() const override { return "engine_ads"; }
};

}  // namespace Vandor::Ads
