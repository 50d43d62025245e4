// The lesson in the boost shop: the stored boosts are refunded, a nitro boost is bought, and the mission starts.
#include "game/gameplay/CarBoost.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorialSteps.h"
#include "game/shop/ShopManager.h"
#include "platform/base/Log.h"

namespace Velmora::Management {

using namespace Platform;

namespace {
constexpr std::string_view NitroBoostID = "NITRO_001";
}

Step005::Step005() : MainTutorialStep("MAIN_005", &TypeOf<Gui::BoostShopMenu>()) {}

// The order matters: the menu is fetched first because both helpers use it, and the refund comes
// before the pointer so that the coins are there when Buy is pressed.
void Step005::OnEnteredContext() {
    boostShopMenu = GetMenu<Gui::BoostShopMenu>();
    CacheComponents();
    RefundStoredBoosts();
    Say(Id);
    // No follow-up is passed, because the lesson goes on from the button's own click, through the
    // listener added in CacheComponents.
    PointAndPress(buttonBuyNitro.Get(), "The boost shop offers no nitro boost.");
}

// Leaves the button null when the garage, the boost, the menu or its Buy button is missing;
// PointAndPress then stops the tutorial.
void Step005::CacheComponents() {
    buttonBuyNitro.Reset();
    GarageManager* garage = GarageManager::Instance();
    Gameplay::CarBoost* nitro = garage ? garage->GetCarBoostByID(NitroBoostID) : nullptr;
    if (!nitro || !boostShopMenu) return;
    for (const auto& display : boostShopMenu->BoostDisplays) {
        // Matches the boost object itself, not its ID.
        if (!display || display->Boost() != nitro) continue;
        if (!display->ButtonBuy) return;
        buttonBuyNitro = display->ButtonBuy.Get();
        buttonBuyNitro->OnClicked.Subscribe(this, &Step005::OnBuyNitroButtonClicked);
        return;
    }
}

void Step005::RefundStoredBoosts() {
    GarageManager* garage = GarageManager::Instance();
    CarBoostStorage* storage = garage ? garage->BoostStorage() : nullptr;
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return;
    if (storage && storage->BoostCount() > 0) {
        // Worked out before Clear, which empties the count it depends on. Three stored boosts give
        // back three times BoostPrice.
        const int refund = Gui::BoostShopMenu::BoostPrice * storage->BoostCount();
        Shop::ShopManager* shop = Shop::ShopManager::Instance();
        Log::Info("Refunding " + std::to_string(refund) + " " + (shop ? shop->VCNamePlural : "diamonds") +
                  " for clearing boosts.");
        storage->Clear();
        storage->SaveToPreferences();
        profile->AddVCAmount(refund);
        profile->Save();
        if (boostShopMenu) boostShopMenu->Refresh();
    }
    // The nitro boost is always affordable here.
    if (profile->GetVCAmount() < Gui::BoostShopMenu::BoostPrice) {
        // Adds a whole price, not just the shortfall: a balance one below the price ends at twice
        // the price minus one.
        profile->AddVCAmount(Gui::BoostShopMenu::BoostPrice);
        profile->Save();
    }
}

void Step005::OnDisable() {
    // Covers a step that ends before the button was clicked.
    if (buttonBuyNitro) buttonBuyNitro->OnClicked.Unsubscribe(this, &Step005::OnBuyNitroButtonClicked);
}

void Step005::OnBuyNitroButtonClicked(TessaroEngine::Gui::GuiComponent& sender) {
    // The listener serves one click only; another purchase must not start the second half again.
    sender.OnClicked.Unsubscribe(this, &Step005::OnBuyNitroButtonClicked);
    if (!IsCurrent()) return;
    // Removes the pointer to the Buy button before the one to Start is made.
    if (TutorialManager* manager = TutorialManager::Instance()) manager->DestroyPointers();
    Say("MAIN_005_CONT");
    // The next step follows only if the press on Start is not answered by a message box.
    PointAndPress(boostShopMenu ? boostShopMenu->ButtonStart.Get() : nullptr, "The boost shop has no Start button.",
                  [this] { GoToNextStep(); });
}

}  // namespace Velmora::Management
