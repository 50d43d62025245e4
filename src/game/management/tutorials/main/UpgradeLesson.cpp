// The lesson on the upgrade screen: the engine upgrade is chosen and bought with coins, its installation skipped
// for diamonds (or waited out), and the player goes back to the car selection.
#include "game/gui/garage/BuyBox.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/garage/CarUpgradeSelector.h"
#include "game/gui/garage/PaywallTimer.h"
#include "game/management/CarUpgrade.h"
#include "game/management/GarageManager.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorialSteps.h"
#include "game/shop/ShopManager.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

using namespace Platform;
using TessaroEngine::Gui::GuiComponent;

namespace {

// Must name an upgrade the garage knows; otherwise CacheButtons fails and the step is abandoned.
constexpr std::string_view EngineUpgradeID = "ENGINE_001";

void DestroyPointers() {
    if (TutorialManager* manager = TutorialManager::Instance()) manager->DestroyPointers();
}

}  // namespace

Step010::Step010() : MainTutorialStep("MAIN_010", &TypeOf<Gui::CarUpgradeMenu>()) {}

// Starts a chain in which each handler attaches the next: slot pressed, upgrade bought,
// installation skipped or run out, Back pressed. The completed flag is cleared so that entering
// the step again can run the chain to its end.
void Step010::OnEnteredContext() {
    carUpgradeMenu = GetMenu<Gui::CarUpgradeMenu>();
    paywallLessonCompleted = false;
    Say("MAIN_010_1");
    if (!CacheButtons()) {
        Abandon("The upgrade screen has no button for the engine upgrade.");
        return;
    }
    PointAndPress(*engineUpgradeSlot);
}

// Goes from the upgrade ID to the garage's upgrade, then to its slot and its button. The old
// button is dropped first, so a failed lookup leaves none behind; on success the click handler is
// already attached.
bool Step010::CacheButtons() {
    engineUpgradeSlot.Reset();
    Gui::CarUpgradeSelector* selector = carUpgradeMenu ? carUpgradeMenu->CarUpgradeSelector.Get() : nullptr;
    GarageManager* garage = GarageManager::Instance();
    CarUpgrade* engine = garage ? garage->GetCarUpgradeByID(EngineUpgradeID) : nullptr;
    if (!selector || !engine) return false;
    Gui::CarUpgradeSelector::UpgradeSlot* slot = selector->GetUpgradeSlot(*engine);
    if (!slot || !slot->Button) return false;
    engineUpgradeSlot = slot->Button.Get();
    engineUpgradeSlot->OnClicked.Subscribe(this, &Step010::OnEngineUpgradeButtonClicked);
    return true;
}

void Step010::OnEngineUpgradeButtonClicked(GuiComponent& sender) {
    sender.OnClicked.Unsubscribe(this, &Step010::OnEngineUpgradeButtonClicked);
    if (!IsCurrent()) return;
    DestroyPointers();
    Gui::CarUpgradeSelector* selector = carUpgradeMenu ? carUpgradeMenu->CarUpgradeSelector.Get() : nullptr;
    Gui::BuyBox* buyBox = carUpgradeMenu ? carUpgradeMenu->BuyBox.Get() : nullptr;
    // Checked before subscribing, so an abandoned step leaves no purchase listener on the
    // selector.
    if (!selector || !buyBox || !buyBox->ButtonBuy) {
        Abandon("The upgrade screen has no buy button.");
        return;
    }
    buyButton = buyBox->ButtonBuy.Get();
    // The lesson goes on when the purchase is reported, not when the buy button is pressed,
    // because a press need not end in a purchase.
    selector->OnUpgradePurchased.Subscribe(this, &Step010::OnEngineUpgradePurchased);
    Say("MAIN_010_2");
    PointAndPress(*buyButton);
}

void Step010::OnEngineUpgradePurchased(CarUpgrade& upgrade) {
    (void)upgrade;
    Gui::CarUpgradeSelector* selector = carUpgradeMenu ? carUpgradeMenu->CarUpgradeSelector.Get() : nullptr;
    // Unsubscribed before the IsCurrent test, so a step that is no longer current also lets go of
    // the selector.
    if (selector) selector->OnUpgradePurchased.Unsubscribe(this, &Step010::OnEngineUpgradePurchased);
    if (!IsCurrent()) return;
    DestroyPointers();
    GarageManager* garage = GarageManager::Instance();
    CarUpgrade* engine = garage ? garage->GetCarUpgradeByID(EngineUpgradeID) : nullptr;
    Gui::CarUpgradeSelector::UpgradeSlot* slot = selector && engine ? selector->GetUpgradeSlot(*engine) : nullptr;
    // A slot is found only through a selector, so a non-null slot means the selector can be used
    // here.
    Gui::PaywallTimer* timer = slot && slot->UpgradeGroup ? selector->GetPaywallTimer(*slot->UpgradeGroup) : nullptr;
    // With no timer there is nothing to skip, so the lesson jumps to its last part and the player
    // can still go back.
    if (!timer || !timer->ButtonAvertPaywall) {
        Log::Warning("No paywall timer found. Skipping paywall lesson.");
        EndPaywallLesson();
        return;
    }
    paywallTimerButton = timer->ButtonAvertPaywall.Get();
    paywallTimerButton->OnClicked.Subscribe(this, &Step010::OnPaywallButtonClicked);
    Say("MAIN_010_3");
    // Once the pointer is set, the wait can end in two ways: the button is pressed, or the shop
    // reports the paywall removed. Both lead to EndPaywallLesson.
    if (!PointAndPress(*paywallTimerButton)) return;
    if (Shop::ShopManager* shop = Shop::ShopManager::Instance())
        shop->OnPaywallRemoved.Subscribe(this, &Step010::OnPaywallExpired);
}

void Step010::OnPaywallButtonClicked(GuiComponent& sender) {
    sender.OnClicked.Unsubscribe(this, &Step010::OnPaywallButtonClicked);
    if (!IsCurrent()) return;
    DestroyPointers();
    EndPaywallLesson();
}

// The record is ignored: a removed paywall ends the wait whichever purchase it belonged to.
void Step010::OnPaywallExpired(Shop::PurchaseInformation* purchaseInfo) {
    (void)purchaseInfo;
    if (Shop::ShopManager* shop = Shop::ShopManager::Instance())
        shop->OnPaywallRemoved.Unsubscribe(this, &Step010::OnPaywallExpired);
    if (!IsCurrent()) return;
    EndPaywallLesson();
}

// Takes back the subscriptions made along the chain, whichever stage was reached; a button,
// selector or shop that is missing is passed over.
void Step010::StopListening() {
    if (Shop::ShopManager* shop = Shop::ShopManager::Instance())
        shop->OnPaywallRemoved.Unsubscribe(this, &Step010::OnPaywallExpired);
    if (paywallTimerButton) paywallTimerButton->OnClicked.Unsubscribe(this, &Step010::OnPaywallButtonClicked);
    Gui::CarUpgradeSelector* selector = carUpgradeMenu ? carUpgradeMenu->CarUpgradeSelector.Get() : nullptr;
    if (selector) selector->OnUpgradePurchased.Unsubscribe(this, &Step010::OnEngineUpgradePurchased);
    if (engineUpgradeSlot) engineUpgradeSlot->OnClicked.Unsubscribe(this, &Step010::OnEngineUpgradeButtonClicked);
}

// A press and an expiry can both arrive here. The first sets the flag before doing anything else,
// so the second returns at once and the closing message and Back pointer are not repeated.
void Step010::EndPaywallLesson() {
    if (paywallLessonCompleted || !IsCurrent()) return;
    paywallLessonCompleted = true;
    StopListening();
    DestroyPointers();
    Say("MAIN_010_4");
    PointAndPress(carUpgradeMenu ? carUpgradeMenu->ButtonBack.Get() : nullptr, "The upgrade screen has no Back button.",
                  [this] {
                      if (Opened<Gui::CarSelectionMenu>("The car selection")) GoToNextStep();
                  });
}

}  // namespace Velmora::Management
