/*
 * Runs two buttons that offer a rewarded ad and hide when it cannot be shown. Both check again on
 * enable and whenever an ad opens or closes, then switch their visible parts and their pointer
 * input together. A click looks the placement up afresh, asks for the ad and tracks the event; no
 * reward is paid here. RewardedAdButton has a fixed placement name, while CurrencyRewardedAdButton
 * first picks a currency, from which its placement and its root follow.
 */
#include "game/gui/widgets/RewardedAdButton.h"

#include <limits>

#include "engine/tools/MotionTools.h"
#include "game/ads/VmAdManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/TutorialManager.h"
#include "publishing/ads/AdManager.h"

namespace Velmora::Gui {

using Vandor::Ads::AdManager;
using Vandor::Ads::AdPlacement;

namespace {

// Both kinds of button report under this one name.
constexpr std::string_view OpenedEvent = "misc:ads:rewarded:opened";

// A null placement or a missing ad manager counts as not showable, so the result of GetAd can be
// passed in unchecked.
bool CanShowNow(AdPlacement* placement) {
    AdManager* ads = AdManager::Instance();
    return placement && ads && ads->CanShowAd(placement);
}

}  // namespace

// ---- RewardedAdButton --------------------------------------------------------------------------------------------

void RewardedAdButton::Describe(Platform::Fields<RewardedAdButton>& fields) {
    fields.Add("Root", &RewardedAdButton::Root)
        .Add("AdPlacementName", &RewardedAdButton::AdPlacementName)
        .Add("Pulsate", &RewardedAdButton::Pulsate)
        .Add("MaxPulsateScale", &RewardedAdButton::MaxPulsateScale);
}

void RewardedAdButton::AwakeComponent() {
    Button::AwakeComponent();
    // Subscribed once on waking and not in OnEnable, so enabling the button again does not add
    // another ShowAd to a click.
    OnClicked.Subscribe(this, [this](TessaroEngine::Gui::GuiComponent&) { ShowAd(); });
}

void RewardedAdButton::StartComponent() {
    Button::StartComponent();
    // Opens the gate in UpdateUi. An OnEnable that comes before this must not start the pulse,
    // since the button's own scale has not been read yet.
    hasInitialized = true;
    // The scale the button has at the start becomes the low end of the pulse, replacing the
    // field's default. It is read before UpdateUi can start the pulse, or a partly grown size
    // would be taken.
    MinPulsateScale = Owner().LocalScale();
    UpdateUi();
}

void RewardedAdButton::OnEnable() {
    Button::OnEnable();
    AdManager::OnAdOpened->Subscribe(this, &RewardedAdButton::OnAdOpened);
    AdManager::OnAdClosed->Subscribe(this, &RewardedAdButton::OnAdClosed);
    UpdateUi();
}

void RewardedAdButton::OnDisable() {
    Button::OnDisable();
    AdManager::OnAdOpened->UnsubscribeAll(this);
    AdManager::OnAdClosed->UnsubscribeAll(this);
}

void RewardedAdButton::UpdateUi() {
    if (!hasInitialized) return;
    AdPlacement* placement = AdManager::GetAdPlacement(AdPlacementName);
    SetActive(placement && CanShowNow(placement) && !Management::TutorialManager::IsTutorialInProgress());
}

void RewardedAdButton::SetActive(bool on) {
    if (Root) Root->SetActive(on);
    // The component can stay enabled while Root is hidden, so the pointer has to be shut off
    // separately.
    ReceivesPointer = on;
    if (on) PulsateInternal();
}

void RewardedAdButton::PulsateInternal() {
    // The pulse has no end of its own, so it holds a reference it can test on each step instead of
    // a bare pointer to a button that may be gone.
    Platform::Ref<RewardedAdButton> self(this);
    StartRoutine(
        TessaroEngine::Tools::MotionTools::Pulsate(1.0f, std::numeric_limits<float>::infinity(), [self](float value) {
            if (!self) return;
            // Blends per axis: from 1 to 1.2, a value of 0.5 gives 1 + 0.2 * 0.5 = 1.1, while 0
            // gives the low end and 1 the high end.
            self->Owner().SetLocalScale(self->MinPulsateScale +
                                        (self->MaxPulsateScale - self->MinPulsateScale) * value);
        }));
}

void RewardedAdButton::ShowAd() {
    AdPlacement* placement = AdManager::GetAdPlacement(AdPlacementName);
    // An unknown placement name makes the click do nothing, and no event is tracked.
    if (!placement) return;
    AdManager::ShowAd(placement, true);
    Analytics::AnalyticsManager::TrackEvent(OpenedEvent);
}

// ---- CurrencyRewardedAdButton ------------------------------------------------------------------------------------

void CurrencyRewardedAdButton::Describe(Platform::Fields<CurrencyRewardedAdButton>& fields) {
    fields.Add("ContentRoot", &CurrencyRewardedAdButton::ContentRoot)
        .Add("RootDiamonds", &CurrencyRewardedAdButton::RootDiamonds)
        .Add("RootCoins", &CurrencyRewardedAdButton::RootCoins);
}

void CurrencyRewardedAdButton::AwakeComponent() {
    Button::AwakeComponent();
    OnClicked.Subscribe(this, [this](TessaroEngine::Gui::GuiComponent&) { ShowAd(); });
}

void CurrencyRewardedAdButton::OnEnable() {
    Button::OnEnable();
    Ads::VmAdManager::OnCurrencyRewarded->Subscribe(this, &CurrencyRewardedAdButton::OnRewarded);
    AdManager::OnAdOpened->Subscribe(this, &CurrencyRewardedAdButton::OnAdOpened);
    AdManager::OnAdClosed->Subscribe(this, &CurrencyRewardedAdButton::OnAdClosed);
    UpdateUi();
}

void CurrencyRewardedAdButton::OnDisable() {
    Button::OnDisable();
    Ads::VmAdManager::OnCurrencyRewarded->UnsubscribeAll(this);
    AdManager::OnAdOpened->UnsubscribeAll(this);
    AdManager::OnAdClosed->UnsubscribeAll(this);
}

void CurrencyRewardedAdButton::UpdateUi() {
    const Management::PlayerProfile* profile = Management::PlayerProfile::Instance();
    // With 9 diamonds the offer is diamonds, with 10 it is coins; without a profile it is coins
    // too.
    const bool fewDiamonds = profile && profile->GetVCAmount() < FewDiamonds;
    SetCurrencyType(fewDiamonds ? Shop::CurrencyType::VC : Shop::CurrencyType::Dollars);
}

void CurrencyRewardedAdButton::SetCurrencyType(Shop::CurrencyType type) {
    // Set first, because GetAd and GetRoot below both choose by it.
    currentCurrencyType = type;
    // SetVisible reaches only the current currency's root, so both go off first; otherwise the old
    // currency's root would stay on after a switch.
    if (RootDiamonds) RootDiamonds->SetActive(false);
    if (RootCoins) RootCoins->SetActive(false);
    SetVisible(CanShowNow(GetAd()) && !Management::TutorialManager::IsTutorialInProgress());
}

AdPlacement* CurrencyRewardedAdButton::GetAd() const {
    const Ads::VmAdManager* ads = Ads::VmAdManager::Instance();
    if (!ads) return nullptr;
    return currentCurrencyType == Shop::CurrencyType::VC ? ads->GetFreeVcAdPlacement() : ads->GetFreeCoinsAdPlacement();
}

Platform::SceneObject* CurrencyRewardedAdButton::GetRoot() const {
    return currentCurrencyType == Shop::CurrencyType::VC ? RootDiamonds.Get() : RootCoins.Get();
}

void CurrencyRewardedAdButton::SetVisible(bool on) {
    if (Platform::SceneObject* root = GetRoot()) root->SetActive(on);
    if (ContentRoot) ContentRoot->SetActive(on);
    ReceivesPointer = on;
}

void CurrencyRewardedAdButton::ShowAd() {
    AdPlacement* placement = GetAd();
    if (!placement) return;
    AdManager::ShowAd(placement, true);
    Analytics::AnalyticsManager::TrackEvent(OpenedEvent);
}

}  // namespace Velmora::Gui
