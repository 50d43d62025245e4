/*
 * Wires the main menu's buttons to the other menus and to the advertising, shop and game services.
 * OnCreate subscribes the handlers and hides entries that have nothing to offer; OnEnable and
 * OnDisable bracket what should run only while the menu is enabled, namely the button pulse, the
 * cars' sound and the purchase event. The endless mode and the leaderboard may both pass through
 * an asynchronous sign-in whose result comes back to a matching AuthFinished method. The
 * remove-ads button depends on state that changes elsewhere, so RefreshRemoveAdsButton is called
 * again at each event that can alter it.
 */
#include "game/gui/mainmenu/VmMainMenu.h"

#include <limits>

#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/CoreLink.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/MotionTools.h"
#include "game/ads/VmAdManager.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/ShowcaseAudio.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/map/CarSelectionLink.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/menus/OptionsMenu.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/VirtualProduct.h"
#include "game/social/GameServiceManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/services/Device.h"
#include "platform/services/LinkOpener.h"
#include "publishing/ads/GetMoreGamesAdProvider.h"
#include "publishing/settings/RemoteSettingsManager.h"

namespace Velmora::Gui {

using namespace Platform;
using Management::TutorialManager;
using TessaroEngine::Gui::Menus::MessageBox;
using Options = MessageBox::MessageBoxOptions;

namespace {

constexpr const char* MainTutorialID = "MAIN";
constexpr const char* MissingPrice = "$0.01";
constexpr float RemoveAdsPulseTime = 1.0f;  ///< s a wave

// Null when there is no service. Callers fetch it anew at each step instead of holding it across a
// message box or a sign-in.
Social::GameService* CurrentGameService() { return Social::GameServiceManager::GameService(); }

}  // namespace

void VmMainMenu::Describe(Fields<VmMainMenu>& fields) {
    fields.Add("VersionText", &VmMainMenu::VersionText)
        .Add("QuitConfirmationMessageBoxPanelTemplate", &VmMainMenu::QuitConfirmationMessageBoxPanelTemplate)
        .Add("StartButton", &VmMainMenu::StartButton)
        .Add("EndlessButton", &VmMainMenu::EndlessButton)
        .Add("GarageButton", &VmMainMenu::GarageButton)
        .Add("MoreGamesButton", &VmMainMenu::MoreGamesButton)
        .Add("MultiplayerButton", &VmMainMenu::MultiplayerButton)
        .Add("SettingsButton", &VmMainMenu::SettingsButton)
        .Add("SocialButton", &VmMainMenu::SocialButton)
        .Add("RemoveAdsButton", &VmMainMenu::RemoveAdsButton)
        .Add("RemoveAdsCurrencyText", &VmMainMenu::RemoveAdsCurrencyText)
        .Add("RemoveAdsProduct", &VmMainMenu::RemoveAdsProduct)
        .Add("EndlessMission", &VmMainMenu::EndlessMission)
        .Add("RemoveAdsMessage", &VmMainMenu::RemoveAdsMessage);
}

std::string VmMainMenu::MultiplayerUrl() {
    return Vandor::Settings::RemoteSettingsManager::Settings().GetSetting(MultiplayerUrlSettingName, "");
}

void VmMainMenu::OnCreate() {
    Menu::OnCreate();
    BindEvents();
    if (StartButton) StartButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonStartClicked);
    if (EndlessButton) EndlessButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonEndlessClicked);
    if (GarageButton) GarageButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonGarageClicked);
    if (MoreGamesButton) MoreGamesButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonMoreGamesClicked);
    if (MultiplayerButton) MultiplayerButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonMultiplayerClicked);
    if (SettingsButton) SettingsButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonSettingsClicked);
    if (SocialButton) SocialButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonGameServiceClicked);
    if (RemoveAdsButton) RemoveAdsButton->OnClick.Subscribe(this, &VmMainMenu::OnButtonRemoveAdsClicked);
    Ads::VmAdManager* ads = Ads::VmAdManager::Instance();
    // Without an ad manager, cross promotion counts as off, which hides both the more-games and
    // the multiplayer button.
    bool crossPromotions = ads && ads->CrossPromotionsEnabled;
    // A button switched off in the template stays off, and without a link there are no more games to show.
    bool moreGames = !Vandor::Settings::RemoteSettingsManager::Settings()
                          .GetSetting(Vandor::Ads::GetMoreGamesAdProvider::SettingsKeyUrl, "")
                          .empty();
    if (MoreGamesButton)
        MoreGamesButton->Owner().SetActive(crossPromotions && moreGames && MoreGamesButton->Owner().ActiveSelf());
    // Unlike the more-games button, this one and the social button follow their conditions alone;
    // the template's active state is not consulted.
    if (MultiplayerButton) MultiplayerButton->Owner().SetActive(crossPromotions && !MultiplayerUrl().empty());
    if (SocialButton) SocialButton->Owner().SetActive(CurrentGameService() != nullptr);
    // Entries with nothing behind them in this scene are not offered.
    if (EndlessButton && !EndlessMission) EndlessButton->Owner().SetActive(false);
    if (GarageButton && !HasCarSelection()) GarageButton->Owner().SetActive(false);
    if (VersionText) VersionText->Content = Device::ApplicationVersion();
    // DollarAmount is the number of coins that come with the purchase, the same value the offer's
    // text shows as free coins. It is not the price.
    if (RemoveAdsCurrencyText && RemoveAdsProduct)
        RemoveAdsCurrencyText->Content = Format("{0:N0}", RemoveAdsProduct->DollarAmount);
}

void VmMainMenu::OnStart() {
    Menu::OnStart();
    if (Ads::VmAdManager* ads = Ads::VmAdManager::Instance()) ads->ShowMainMenuAd();
}

void VmMainMenu::OnBackPressed() {
    // The base step has made sure that this menu has focus and that this release was not someone else's.
    if (!TutorialManager::IsTutorialInProgress()) ShowQuitMessage();
}

void VmMainMenu::ShowQuitMessage() {
    if (!QuitConfirmationMessageBoxPanelTemplate) {
        Log::Warning("The main menu has no quit box to show. Ignoring.");
        return;
    }
    MessageBox::Show(*QuitConfirmationMessageBoxPanelTemplate);
}

void VmMainMenu::OnEnable() {
    // Hidden here and shown again by OnTransitionStarted when the menu is left.
    if (PlayerProfileBar* bar = PlayerProfileBar::CreateInstance()) bar->Owner().SetActive(false);
    // Any earlier pulse is stopped first, so that enabling again cannot leave two routines scaling
    // the same button.
    StopRoutine(removeAdsPulse);
    removeAdsPulse = StartRoutine(PulseRemoveAdsButton());
    SetCarsAudioEnabled(true);
    if (auto* shop = Shop::ShopManager::Instance())
        shop->OnInAppPurchaseCompleted.Subscribe(this, &VmMainMenu::OnInAppPurchaseCompleted);
    // The purchase event is not heard while the menu is disabled, so the button's state is brought
    // up to date on every return.
    RefreshRemoveAdsButton();
}

Routine VmMainMenu::PulseRemoveAdsButton() {
    // The routine and its callback hold their own reference, tested at each step, so the callback
    // does not touch the menu itself.
    Ref<DnButton> button = RemoveAdsButton;
    TessaroEngine::Tools::MotionTools::Callback feed = [button](float t) {
        // A t of 0 gives the normal size, 0.5 gives 1.075 and 1 gives the full 1.15.
        if (button) button->Owner().SetLocalScale(glm::mix(Vector3(1.0f), Vector3(RemoveAdsPulseScale), t));
    };
    // The duration is infinite, so the pulse ends only when it is stopped from outside, as
    // OnDisable does.
    co_await TessaroEngine::Tools::MotionTools::Pulsate(RemoveAdsPulseTime, std::numeric_limits<float>::infinity(),
                                                        feed);
}

void VmMainMenu::OnDisable() {
    StopRoutine(removeAdsPulse);
    // The pulse belongs to this menu and is stopped in any case; during shutdown the cars and the
    // shop are left alone.
    if (TessaroEngine::Gui::CoreLink::IsShuttingDown()) return;
    SetCarsAudioEnabled(false);
    if (auto* shop = Shop::ShopManager::Instance())
        shop->OnInAppPurchaseCompleted.Unsubscribe(this, &VmMainMenu::OnInAppPurchaseCompleted);
}

void VmMainMenu::OnTransitionStarted(const TessaroEngine::Gui::TransitionEventArgs& args) {
    // The bar is hidden on the main menu and comes back as soon as another menu covers it.
    if (args.IsOpening) return;
    if (PlayerProfileBar* bar = PlayerProfileBar::Instance()) {
        bar->Owner().SetActive(true);
        bar->UpdateOrder();
    }
}

void VmMainMenu::OnStacked() {
    TutorialManager::StartTutorial(MainTutorialID, true);
    // Follows StartTutorial because the offer is hidden while a tutorial runs; the refresh picks
    // up whether one has begun.
    RefreshRemoveAdsButton();
}

void VmMainMenu::OnDestroyInternal() {
    // The tutorial events are reached through TutorialManager and do not belong to this menu, so
    // its handlers have to be taken off before it goes.
    if (!TessaroEngine::Gui::CoreLink::IsShuttingDown()) UnbindEvents();
}

void VmMainMenu::BindEvents() {
    TutorialManager::OnTutorialStarted().Subscribe(this, &VmMainMenu::OnTutorialStarted);
    TutorialManager::OnTutorialStopped().Subscribe(this, &VmMainMenu::OnTutorialStopped);
}

void VmMainMenu::UnbindEvents() {
    TutorialManager::OnTutorialStarted().Unsubscribe(this, &VmMainMenu::OnTutorialStarted);
    TutorialManager::OnTutorialStopped().Unsubscribe(this, &VmMainMenu::OnTutorialStopped);
}

void VmMainMenu::RefreshRemoveAdsButton() {
    if (!RemoveAdsButton) return;
    // All three must hold: ads not yet removed, billing available and no tutorial running. This
    // sets the active state both ways, so the button also comes back when a tutorial stops.
    bool offer = !Ads::VmAdManager::AdsRemoved() && Shop::ShopManager::IsBillingEnabled() &&
                 !TutorialManager::IsTutorialInProgress();
    RemoveAdsButton->Owner().SetActive(offer);
}

void VmMainMenu::SetCarsAudioEnabled(bool audioEnabled) { SetDerbyCarsAudioEnabled(audioEnabled); }

// ---- Buttons -------------------------------------------------------------------------------------------------------

void VmMainMenu::OnButtonStartClicked() {
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->ActivateMenu<MissionSelectMenu>();
}

void VmMainMenu::OnButtonGarageClicked() {
    // Empty values leave the garage's header and Next button as they are, whereas the endless mode
    // sets both.
    if (!OpenCarSelection(std::nullopt, std::nullopt)) Log::Warning("The menus of this scene have no garage yet.");
}

void VmMainMenu::OnButtonMoreGamesClicked() {
    if (Ads::VmAdManager* ads = Ads::VmAdManager::Instance()) ads->ShowMoreGames();
}

void VmMainMenu::OnButtonMultiplayerClicked() {
    // Read again at the click, since the setting may have changed after OnCreate decided whether
    // to show the button.
    std::string url = MultiplayerUrl();
    if (!url.empty()) OpenLink(url);
}

void VmMainMenu::OnButtonSettingsClicked() {
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->ActivateMenu<OptionsMenu>();
}

// ---- The endless mode ----------------------------------------------------------------------------------------------

void VmMainMenu::ShowGarageForEndlessGameMode() {
    if (!EndlessMission) {
        Log::Warning("The main menu has no endless mission. Ignoring.");
        return;
    }
    // Made current before the garage opens, and it stays current even if there turns out to be no
    // garage to open.
    TessaroEngine::Gameplay::MissionManager::SetMission(EndlessMission.Get(), true);
    if (!OpenCarSelection(CarSelectionMenu::HeaderType::Endless, true))
        Log::Warning("The menus of this scene have no garage yet.");
}

// Signing in is offered but not required. With no service, or when already signed in, the garage
// opens at once. Otherwise No opens it directly and Yes tries to sign in first, going on through
// EndlessAuthFinished.
void VmMainMenu::OnButtonEndlessClicked() {
    Social::GameService* service = CurrentGameService();
    if (!service || service->IsSignedIn()) {
        ShowGarageForEndlessGameMode();
        return;
    }
    MessageBox* box = MessageBox::Show(
        "Would you like to sign in to " + service->ScreenName + " to upload your high-scores?", Options::YesNo);
    if (!box) return;
    box->OnYesClicked.Subscribe(this, &VmMainMenu::OnEndlessSignInAccepted);
    box->OnNoClicked.Subscribe(this, &VmMainMenu::OnEndlessSignInAnswered);
}

void VmMainMenu::OnEndlessSignInAccepted() {
    // The answer may arrive after this menu has been destroyed, so the callback captures a
    // reference it can test instead of a bare this.
    Ref<VmMainMenu> self(this);
    if (Social::GameService* service = CurrentGameService())
        service->Authenticate([self](bool signedIn) {
            if (self) self->EndlessAuthFinished(signedIn);
        });
}

// After a success the garage opens when the confirmation box closes, whichever way that happens.
// After a failure only Yes leads on to the garage; with any other answer the player stays on the
// main menu.
void VmMainMenu::EndlessAuthFinished(bool wasSuccessful) {
    if (wasSuccessful) {
        if (MessageBox* box = MessageBox::Show("Successfully signed in!", Options::Ok))
            box->OnClosed.Subscribe(this, &VmMainMenu::OnEndlessSignInAnswered);
        return;
    }
    if (MessageBox* box = VmMenuManager::ShowGameServiceLoginFailed(true))
        box->OnYesClicked.Subscribe(this, &VmMainMenu::OnEndlessSignInAnswered);
}

// ---- The leaderboard -----------------------------------------------------------------------------------------------

void VmMainMenu::OnButtonGameServiceClicked() {
    Social::GameService* service = CurrentGameService();
    if (!service) {
        Log::Warning("No GameService available for this platform.");
        return;
    }
    if (service->IsSignedIn()) {
        ShowHighScoresImmediate();
        return;
    }
    Ref<VmMainMenu> self(this);
    // As in the endless sign-in, the reference is tested because the menu may be gone when the
    // result arrives.
    service->Authenticate([self](bool signedIn) {
        if (self) self->HighScoreAuthFinished(signedIn);
    });
}

void VmMainMenu::ShowHighScoresImmediate() {
    if (Social::GameService* service = CurrentGameService()) service->ShowLeaderboard(EndlessLeaderboardID);
}

// Failure ends with the message box here: no handler is attached, because without a sign-in there
// is no leaderboard to go on to.
void VmMainMenu::HighScoreAuthFinished(bool wasSuccessful) {
    if (wasSuccessful) {
        ShowHighScoresImmediate();
    } else {
        VmMenuManager::ShowGameServiceLoginFailed(false);
    }
}

void VmMainMenu::TestSignInFailedHighScores() { VmMenuManager::ShowGameServiceLoginFailed(false); }

// ---- Remove ads ----------------------------------------------------------------------------------------------------

void VmMainMenu::OnButtonRemoveAdsClicked() {
    if (!RemoveAdsProduct) {
        Log::Warning("The main menu has no remove-ads product to offer. Ignoring.");
        return;
    }
    std::string price = RemoveAdsProduct->Price();
    // The price fills {0} in the message and the coins fill {1}; when the product reports no
    // price, the text shows $0.01.
    if (price.empty()) price = MissingPrice;
    MessageBox* box =
        MessageBox::Show(RemoveAdsMessage.FormatBody(price, RemoveAdsProduct->DollarAmount), Options::YesNo);
    if (box) box->OnYesClicked.Subscribe(this, &VmMainMenu::OnRemoveAdsAccepted);
}

void VmMainMenu::OnRemoveAdsAccepted() {
    // Only starts the purchase. The button is updated later, when OnInAppPurchaseCompleted
    // arrives.
    if (RemoveAdsProduct) RemoveAdsProduct->Buy();
}

}  // namespace Velmora::Gui
