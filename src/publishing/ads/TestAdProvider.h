#pragma once

#include "publishing/ads/AdProvider.h"

namespace Vandor::Ads {

/// Pretends to show ads, tag "test": always ready, logs each show and reports it closed at once. It never rewards.
class TestAdProvider : public AdProvider {
public:
    static constexpr std::string_view Tag = "test";

    void InitializeInternal() override;
    bool IsSdkAvailable() const override { return true; }
    std::string GetTag() const override { return std::string(Tag); }

protected:
    bool CanShowAdInternal(AdPlacement& /*placement*/) override { return true; }
    void ShowAdInternal(AdPlacement& placement) override;
    void CacheAdInternal(AdPlacement* placement) override;
    bool IsAdCachedInternal(AdPlacement* /*placement*/) override { return true; }
};

}  // namespace Vandor::Ads
