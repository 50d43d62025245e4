/*
 * Implements the real-money products: Buy passes the product to ShopManager, which calls back
 * OnPurchaseCompleted or OnPurchaseFailed once the billing layer has answered. The base product
 * grants at most ad removal; CurrencyProduct also credits coins and diamonds to the player profile
 * and shows a summary. GrantAdRemoval leaves its result in removedAds, which SummaryText reads, so
 * the grant has to run before the text is built.
 */
#include "game/shop/VirtualProduct.h"

#include "engine/gui/menus/MessageBox.h"
#include "engine/tools/Extensions.h"
#include "game/ads/VmAdManager.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/CurrencyPlate.h"
#include "game/shop/ShopManager.h"
#include "platform/app/Application.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/storage/Preferences.h"
#include "publishing/billing/BillingManager.h"

namespace Velmora::Shop {

using TessaroEngine::Gui::Menus::MessageBox;

void VirtualProduct::Describe(Platform::Fields<VirtualProduct>& fields) {
    fields.Add("ID", &VirtualProduct::ID)
        .Add("SpriteTitle", &VirtualProduct::SpriteTitle)
        .Add("RemovesAds", &VirtualProduct::RemovesAds);
}

// Gives an empty text when there is no billing manager, so a caller showing the price must cope
// with that.
std::string VirtualProduct::GetPrice() const {
    auto* billing = Vandor::Billing::BillingManager::Instance();
    return billing ? billing->GetProductPrice(ID) : std::string();
}

void VirtualProduct::Buy() {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->Purchase(*this);
    } else {
        Platform::Log::Warning("Could not purchase VirtualProduct with ID \"" + ID +
                               "\" because Zephrin could not be found.");
    }
}

// Sets removedAds only if this purchase is what turned the ads off; it is cleared first because
// the same product object can be bought again. Pass false for flush when a later save will write
// everything together.
void VirtualProduct::GrantAdRemoval(bool flush) {
    removedAds = false;
    if (RemovesAds && !Ads::VmAdManager::AdsRemoved()) {
        Ads::VmAdManager::SetAdsRemoved(true, flush);
        removedAds = true;
    }
}

void VirtualProduct::OnPurchaseCompleted() { GrantAdRemoval(true); }

void VirtualProduct::OnPurchaseFailed() { MessageBox::Show("Purchase failed.", MessageBox::MessageBoxOptions::Ok); }

void VirtualProduct::OnPurchaseCancelled() {
    MessageBox::Show("Purchase cancelled.", MessageBox::MessageBoxOptions::Ok);
}

// ---- Currency packs ------------------------------------------------------------------------------------------------

void CurrencyProduct::Describe(Platform::Fields<CurrencyProduct>& fields) {
    fields.Add("CurrencyPlate", &CurrencyProduct::CurrencyPlate)
        .Add("DollarAmount", &CurrencyProduct::DollarAmount)
        .Add("VCAmount", &CurrencyProduct::VCAmount);
}

void CurrencyProduct::OnCreate() {
    VirtualProduct::OnCreate();
    // An empty reference or a component that is not a currency plate casts to null and is left as
    // it is.
    if (auto* plate = dynamic_cast<ICurrencyPlate*>(CurrencyPlate.Get())) plate->SetAmount(VCAmount);
}

void CurrencyProduct::OnPurchaseCompleted() {
    // Everything the pack grants is written first and reaches the disk in the profile's one flush.
    GrantAdRemoval(false);
    Management::PlayerProfile* profile = Management::PlayerProfile::Instance();
    if (!profile) {
        Platform::Log::Error("Purchase of \"" + ID + "\" completed but there is no player profile to credit.");
        Platform::Application* app = Platform::Application::Current();
        // GrantAdRemoval was told not to flush and no profile save will follow on this path, so
        // the ad removal is written out here.
        if (app) app->Prefs().Flush();
        return;
    }
    // Amounts of zero or less are not credited, so a faulty entry cannot take currency away.
    if (DollarAmount > 0) profile->AddDollars(DollarAmount);
    if (VCAmount > 0) profile->AddVCAmount(VCAmount);
    profile->Save();
    Platform::Log::Info(Platform::Format("Added {0:N0} coins and {1:N0} diamonds.", DollarAmount, VCAmount));
    MessageBox::Show(SummaryText(), MessageBox::MessageBoxOptions::Ok);
}

std::string CurrencyProduct::SummaryText() const {
    ShopManager* shop = ShopManager::Instance();
    std::string text = "Purchase completed!\n\n";
    auto line = [&](int amount, const Platform::Color& color, const std::string& plural) {
        text += Platform::Format("Added {0:N0} <color=\"{1}\">{2}</color>\n", amount,
                                 TessaroEngine::Tools::ColorExtensions::ToHex(color), plural);
    };
    if (DollarAmount != 0) {
        // The fallback colours and names repeat ShopManager's defaults, so the text reads the same
        // without a shop; keep the two in step.
        line(DollarAmount, shop ? shop->CoinsColor : Platform::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f},
             shop ? shop->CoinsNamePlural : "coins");
    }
    if (VCAmount != 0) {
        line(VCAmount, shop ? shop->VCColor : Platform::Color{0.39607844f, 0.4745098f, 0.9607843f, 1.0f},
             shop ? shop->VCNamePlural : "diamonds");
    }
    if (removedAds) text += "+Removed ads!";
    return text;
}

void VirtualProductDatabase::Describe(Platform::Fields<VirtualProductDatabase>& fields) {
    fields.Add("Products", &VirtualProductDatabase::Products);
}

}  // namespace Velmora::Shop
