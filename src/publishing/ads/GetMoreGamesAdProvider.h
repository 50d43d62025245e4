#pragma once

#include <string>
#include <string_view>

#include "publishing/ads/AdProvider.h"

namespace Vandor::Ads {

/// The publisher's other games, tag "gmg": "showing" opens the link of the setting "gmg_link" in the browser (http
/// and https only, never through a shell). It works also while ads are disabled. The show ends when the game's
/// window loses or regains focus, or, when the system reports no change of focus, a little later; a link that does
/// not open ends it at once.
class GetMoreGamesAdProvider : public AdProvider {
public:
    static constexpr std::string_view Tag = "gmg";
    static constexpr std::string_view SettingsKeyUrl = "gmg_link";
    /// Seconds of real time after opening the link by which a show counts as over when focus never changed.
    static constexpr float FocusWait = 2.0f;

    std::string Url;  ///< the link, kept up to date from the setting

    void InitializeInternal() override;
    bool ShouldAlwaysInitialize() const override { return true; }
    bool IsSdkAvailable() const override { return true; }
    std::string GetTag() const override { return std::string(Tag); }
    bool IsShowing() const { return isShowing; }

protected:
    bool CanShowAdInternal(AdPlacement& /*placement*/) override { return !Url.empty(); }
    void ShowAdInternal(AdPlacement& placement) override;
    void CacheAdInternal(AdPlacement* /*placement*/) override {}
    bool IsAdCachedInternal(AdPlacement* /*placement*/) override { return true; }
    void OnApplicationFocus(bool focused) override;
    void OnFrame() override;

private:
    void EndShow();

    bool isShowing = false;
    AdPlacement* lastAdPlacement = nullptr;
    double openedAt = 0.0;  ///< seconds of real time
};

}  // namespace Vandor::Ads
