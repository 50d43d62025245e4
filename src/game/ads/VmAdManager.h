#pragma once

#include <string_view>

#include "game/shop/Currency.h"
#include "platform/base/Event.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/Routine.h"
#include "publishing/ads/AdManager.h"

namespace Velmora::Ads {

/// The game's ad manager. Over the publishing layer's it keeps the player's purchased ad removal ("ADS_REMOVED"),
/// names the game's placements, hides the interface for a moment before an interstitial (whether one then shows or
/// not), skips the first main-menu ad of each run and pays the currency of the rewarded placements, flushed at once.
class VmAdManager : public Vandor::Ads::AdManager {
public:
    static constexpr std::string_view AdsRemovedKey = "ADS_REMOVED";
    static constexpr std::string_view UiHideTimeKey = "qk_uihidetime";
    static constexpr std::string_view MainMenuPlacement = "main_menu";
    static constexpr std::string_view GameOverPlacement = "game_over";
    static constexpr std::string_view MoreGamesPlacement = "more_games";
    static constexpr std::string_view EarnDiamondsPlacement = "earn_diamonds";
    static constexpr std::string_view EarnMoneyPlacement = "earn_money";
    static constexpr int EarnDiamondsReward = 4;  ///< diamonds
    static constexpr int EarnMoneyReward = 250;   ///< coins
    static constexpr float WatchdogGrace = 1.0f;  ///< seconds past the planned end of hiding

    bool CrossPromotionsEnabled = false;  ///< set at wake
    bool AdsEnabledForPlatform = false;   ///< set at wake; nothing turns it off

    static inline Platform::PerRun<Platform::Event<bool>> OnAdRemovalUpdated;
    static inline Platform::PerRun<Platform::Event<Shop::CurrencyType, int>> OnCurrencyRewarded;

    static void Describe(Platform::Fields<VmAdManager>& fields);

    /// The publishing core's ad manager as the game's, or null when it is missing or of another kind.
    static VmAdManager* Instance();

    static bool AdsRemoved();
    /// Only a change writes, flushes (unless a caller flushes it with more) and tells the listeners.
    static void SetAdsRemoved(bool removed, bool flush = true);
    bool AdsEnabled() const { return GetAreAdsEnabled(); }

    /// The first call of a run only notes it; later ones hide the interface and ask for "main_menu".
    void ShowMainMenuAd();
    void ShowGameOverAd();
    /// Forced, so it shows even with ads removed; the interface stays.
    void ShowMoreGames();
    Vandor::Ads::AdPlacement* GetFreeVcAdPlacement() const;
    Vandor::Ads::AdPlacement* GetFreeCoinsAdPlacement() const;

    void HideUiForAd();
    void SetUiEnabled(bool enabled);
    float UiHideTime() const { return uiHideTime; }
    bool IsHidingUi() const { return isHidingUi; }

    void InitializeSettings();

protected:
    void AwakeManager() override;
    void OnFrame() override;
    bool GetAreAdsEnabled() const override;
    void OnAdRewardedInternal(Vandor::Ads::AdPlacement* placement, const Vandor::Ads::AdReward& reward) override;

private:
    Platform::Routine UpdateHideUi(float duration);

    float uiHideTime = 0.5f;      ///< seconds the interface stays hidden before an interstitial
    double uiHideStopTime = 0.0;  ///< game time at which the hiding should end
    Platform::RoutineHandle hideUiRoutine;
    bool isHidingUi = false;

    static inline Platform::PerRun<Platform::Ref<VmAdManager>> instance;
    static inline Platform::PerRun<bool> hasSkippedFirstMainMenuAd;
};

/// Registers the game's ad types.
void RegisterAdsTypes();

}  // namespace Velmora::Ads
