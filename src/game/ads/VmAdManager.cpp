/*
 * Decides when ads may show, hides the interface around some of them and pays out the rewarded
 * ones. AwakeManager loads the settings before the base manager wakes; the main menu and game over
 * ads then hide the UI for uiHideTime and ask for their placement. A routine brings the UI back,
 * with OnFrame as a second way out. Ad removal lives in the stored preferences, while a reward
 * passes the base handler first and then credits the player profile.
 */
#include "game/ads/VmAdManager.h"

#include <charconv>
#include <string>

#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/ShopPrompts.h"
#include "game/shop/Storage.h"
#include "platform/scene/World.h"
#include "publishing/core/Debug.h"

namespace Velmora::Ads {

void VmAdManager::Describe(Platform::Fields<VmAdManager>& /*fields*/) {}

VmAdManager* VmAdManager::Instance() {
    // The lookup runs again whenever the cached reference is empty; the cast gives null if the ad
    // manager in place is of another type.
    if (VmAdManager* cached = instance->Get()) return cached;
    auto* found = dynamic_cast<VmAdManager*>(Vandor::Core::Manager<Vandor::Ads::AdManager>::Instance());
    *instance = Platform::Ref<VmAdManager>(found);
    return found;
}

bool VmAdManager::AdsRemoved() { return Shop::ReadStoredInt(Shop::Prefs(), AdsRemovedKey, 0) == 1; }

void VmAdManager::SetAdsRemoved(bool removed, bool flush) {
    // An unchanged value stops here, so listeners hear only of real changes.
    if (removed == AdsRemoved()) return;
    Platform::Preferences& prefs = Shop::Prefs();
    prefs.SetInt(AdsRemovedKey, removed ? 1 : 0);
    if (flush) prefs.Flush();
    OnAdRemovalUpdated->Raise(removed);
}

bool VmAdManager::GetAreAdsEnabled() const { return AdsEnabledForPlatform && !AdsRemoved(); }

void VmAdManager::AwakeManager() {
    InitializeSettings();
    AdManager::AwakeManager();
}

void VmAdManager::InitializeSettings() {
    CrossPromotionsEnabled = true;
    AdsEnabledForPlatform = true;
    const Platform::Preferences& prefs = Shop::Prefs();
    if (!prefs.HasKey(UiHideTimeKey)) return;
    std::string text = prefs.GetString(UiHideTimeKey);
    float value = 0.0f;
    // The whole text must be a number: "2.5" gives 2.5, but "2.5s" leaves a character over and
    // gives 0, which turns UI hiding off. When the key is missing, the field keeps the value it
    // had.
    auto [ptr, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    uiHideTime = (error == std::errc() && ptr == text.data() + text.size()) ? value : 0.0f;
}

void VmAdManager::ShowMainMenuAd() {
    if (!*hasSkippedFirstMainMenuAd) {
        *hasSkippedFirstMainMenuAd = true;
        return;
    }
    HideUiForAd();
    ShowAd(MainMenuPlacement, false);
}

void VmAdManager::ShowGameOverAd() {
    HideUiForAd();
    ShowAd(GameOverPlacement, false);
}

void VmAdManager::ShowMoreGames() {
    if (CrossPromotionsEnabled) ShowAd(MoreGamesPlacement, true);
}

Vandor::Ads::AdPlacement* VmAdManager::GetFreeVcAdPlacement() const { return GetAdPlacement(EarnDiamondsPlacement); }

Vandor::Ads::AdPlacement* VmAdManager::GetFreeCoinsAdPlacement() const { return GetAdPlacement(EarnMoneyPlacement); }

void VmAdManager::SetUiEnabled(bool enabled) {
    if (auto* gui = TessaroEngine::Gui::GuiManager::Instance()) {
        gui->SetEnabled(enabled);
        gui->SetGuiEnabled(enabled);
    }
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->SetEnabled(enabled);
    isHidingUi = !enabled;
}

void VmAdManager::HideUiForAd() {
    if (uiHideTime <= 0.0f) return;
    // An older routine still waiting would switch the UI back on in the middle of the new hiding
    // time.
    if (hideUiRoutine) StopRoutine(hideUiRoutine);
    hideUiRoutine = StartRoutine(UpdateHideUi(uiHideTime));
}

Platform::Routine VmAdManager::UpdateHideUi(float duration) {
    uiHideStopTime = GetWorld()->Time.Time() + duration;
    SetUiEnabled(false);
    co_await Platform::Seconds(duration);
    SetUiEnabled(true);
    hideUiRoutine = {};
}

void VmAdManager::OnFrame() {
    AdManager::OnFrame();
    // Hidden at time 10 for 2 s, the UI is due back at 12; if it is still hidden later than 12
    // plus WatchdogGrace, it is forced on here and the routine is stopped.
    if (!isHidingUi || GetWorld()->Time.Time() <= uiHideStopTime + WatchdogGrace) return;
    Vandor::Tools::Debug::LogWarning("The UI-hiding coroutine didn't respond. Activating UI...");
    SetUiEnabled(true);
    if (hideUiRoutine) StopRoutine(hideUiRoutine);
    hideUiRoutine = {};
}

void VmAdManager::OnAdRewardedInternal(Vandor::Ads::AdPlacement* placement, const Vandor::Ads::AdReward& reward) {
    AdManager::OnAdRewardedInternal(placement, reward);
    if (!placement) return;
    Shop::CurrencyType type = Shop::CurrencyType::Dollars;
    int amount = 0;
    if (placement->Id == EarnDiamondsPlacement) {
        type = Shop::CurrencyType::VC;
        amount = EarnDiamondsReward;
    } else if (placement->Id == EarnMoneyPlacement) {
        amount = EarnMoneyReward;
    } else {
        // Other placements earn no game currency here, so nothing is saved or announced for them.
        return;
    }
    Management::PlayerProfile* profile = Management::PlayerProfile::Instance();
    if (!profile) {
        Vandor::Tools::Debug::LogError("Rewarded ad \"" + placement->Id + "\" has no player profile to credit.");
        return;
    }
    if (type == Shop::CurrencyType::VC) {
        profile->AddVCAmount(amount);
    } else {
        profile->AddDollars(amount);
    }
    // The reward is earned; it reaches the disk at once, not with some later save.
    profile->Save();
    if (const auto& show = Shop::ShopPrompts::Current->ShowRewardReceived) show(type, amount);
    OnCurrencyRewarded->Raise(type, amount);
}

void RegisterAdsTypes() { Vandor::Core::RegisterManagerType<VmAdManager, Vandor::Ads::AdManager>(); }

}  // namespace Velmora::Ads
