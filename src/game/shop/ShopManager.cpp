/*
 * Builds lookup tables from the manager's configured lists when it awakes, then serves two kinds
 * of sale from them. A sale in game currency goes from Purchase through PurchaseNoCharge to
 * CachePurchaseInformation, which files the record under its owner and, while an installation
 * runs, in running as well; UpdatePaywalls later takes it off again. A real-money sale locks the
 * interface, hands the product's ID to BillingManager and is answered through the two billing
 * handlers, with pendingPurchase as the link. Records are shared between owners and running, so a
 * change to one must keep the other in step.
 */
#include "game/shop/ShopManager.h"

#include <algorithm>

#include "engine/gui/GuiManager.h"
#include "engine/tools/Extensions.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/CurrencyPlate.h"
#include "game/shop/Storage.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "publishing/billing/BillingManager.h"

namespace Velmora::Shop {

using Management::PlayerProfile;

namespace {

// A value without a registered name comes back as its number, so the warning about a duplicate
// plate can still tell which type it was.
std::string CurrencyTypeName(CurrencyType type) {
    for (const auto& [name, value] : Platform::EnumNames<CurrencyType>::Values()) {
        if (value == type) return std::string(name);
    }
    return std::to_string(static_cast<int>(type));
}

}  // namespace

void ShopManager::Describe(Platform::Fields<ShopManager>& fields) {
    fields.Add("ProductDatabase", &ShopManager::ProductDatabase)
        .Add("VirtualProductDatabase", &ShopManager::VirtualProductDatabase)
        .Add("Currencies", &ShopManager::Currencies)
        .Add("CurrencyPlates", &ShopManager::CurrencyPlates)
        .Add("VCName", &ShopManager::VCName)
        .Add("VCNamePlural", &ShopManager::VCNamePlural)
        .Add("VCColor", &ShopManager::VCColor)
        .Add("CoinsName", &ShopManager::CoinsName)
        .Add("CoinsNamePlural", &ShopManager::CoinsNamePlural)
        .Add("CoinsColor", &ShopManager::CoinsColor)
        .Add("PaywallTrackingInterval", &ShopManager::PaywallTrackingInterval);
}

// ---- Start-up ------------------------------------------------------------------------------------------------------

void ShopManager::AwakeManager() {
    Manager::AwakeManager();
    currencySlots = {};
    LoadCurrencies();
    owners.clear();
    running.clear();

    products.clear();
    if (!ProductDatabase) {
        LogWarning("No ShopProductDatabase provided. Please provide one.");
    } else {
        for (const auto& product : ProductDatabase->Products) {
            // Two products with the same ID do not raise a warning: the later one in the list
            // replaces the earlier.
            if (product) products[product->ID] = product;
        }
    }

    plates.clear();
    for (const auto& plate : CurrencyPlates) {
        auto* currencyPlate = dynamic_cast<ICurrencyPlate*>(plate.Get());
        // The cast also gives null for an empty entry, so empty entries are skipped quietly and
        // only a component of the wrong kind is reported.
        if (!currencyPlate) {
            if (plate) LogWarning("CurrencyPlate \"" + plate->Owner().Name + "\" is not a currency plate. Skipping.");
            continue;
        }
        CurrencyType type = currencyPlate->PlateCurrencyType();
        if (plates.contains(type)) {
            LogWarning("CurrencyPlate \"" + plate->Owner().Name + "\" has the same CurrencyType (\"" +
                       CurrencyTypeName(type) + "\") as a previously registered CurrencyPlate.");
        }
        // Reached after the duplicate warning too, so the last plate listed for a currency is the
        // one GetCurrencyPlate returns.
        plates[type] = plate;
    }

    virtualProducts.clear();
    if (VirtualProductDatabase) {
        for (const auto& product : VirtualProductDatabase->Products) {
            if (product) virtualProducts[product->ID] = product;
        }
    }

    // Subscribed once the virtual products are indexed, because both handlers look up the billed
    // product in that table.
    Vandor::Billing::BillingManager::OnPurchaseCompleted->Subscribe(this, &ShopManager::OnBillingPurchaseCompleted);
    Vandor::Billing::BillingManager::OnPurchaseFailed->Subscribe(this, &ShopManager::OnBillingPurchaseFailed);
}

void ShopManager::LoadCurrencies() {
    for (const auto& currency : Currencies) {
        if (!currency) continue;
        int slot = static_cast<int>(currency->CurrencyType);
        // The enum value is the array index, so with 10 slots only 0 to 9 pass; a value of 10
        // would write past the end. Two currencies of one type share a slot and the later one
        // stays.
        if (slot < 0 || slot >= CurrencySlotCount) {
            LogWarning("Currency \"" + currency->Name + "\" has no valid currency type. Skipping.");
            continue;
        }
        currencySlots[static_cast<std::size_t>(slot)] = currency;
    }
}

// ---- Catalogue -----------------------------------------------------------------------------------------------------

ShopProduct* ShopManager::GetProductByID(std::string_view id) const {
    // The map's std::less<> comparator lets a string_view be looked up without first building a
    // std::string.
    auto found = products.find(id);
    return found == products.end() ? nullptr : found->second.Get();
}

VirtualProduct* ShopManager::GetVirtualProduct(std::string_view purchaseID) const {
    auto found = virtualProducts.find(purchaseID);
    return found == virtualProducts.end() ? nullptr : found->second.Get();
}

Currency* ShopManager::GetCurrencyInfo(CurrencyType type) const {
    int slot = static_cast<int>(type);
    if (slot < 0 || slot >= CurrencySlotCount) return nullptr;
    return currencySlots[static_cast<std::size_t>(slot)].Get();
}

std::string ShopManager::GetCurrencyName(CurrencyType type) const {
    Currency* currency = GetCurrencyInfo(type);
    return currency ? currency->Name : std::string();
}

std::string ShopManager::GetCurrencyNamePlural(CurrencyType type) const {
    Currency* currency = GetCurrencyInfo(type);
    return currency ? currency->NamePlural : std::string();
}

Platform::Component* ShopManager::GetCurrencyPlate(CurrencyType type) const {
    auto found = plates.find(type);
    return found == plates.end() ? nullptr : found->second.Get();
}

bool ShopManager::IsBillingEnabled() { return Vandor::Billing::BillingManager::IsBillingEnabled(); }

// ---- Purchases in game currency ------------------------------------------------------------------------------------

bool ShopManager::CanPlayerAfford(const ShopProduct& product, CurrencyType type) const {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile) return false;
    switch (type) {
        case CurrencyType::Dollars:
            // A balance equal to the price is enough: 500 coins buy a product priced at 500.
            return profile->Dollars() >= product.PriceDollars;
        case CurrencyType::VC:
            return profile->GetVCAmount() >= product.PriceVC;
    }
    return false;
}

// Every check that can refuse the sale comes before DeductCurrency, so a false result leaves
// balance and records untouched. Ownership is not among the checks: buying a product the owner
// already has charges again and replaces the record.
bool ShopManager::Purchase(ShopProduct& product, std::string_view ownerID, CurrencyType type,
                           const std::function<void(PurchaseInformation&)>& addGoods) {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile || !profile->IsLoaded()) {
        LogWarning("Can't purchase \"" + product.Name + "\" without a loaded player profile.");
        return false;
    }
    if (type != CurrencyType::Dollars && type != CurrencyType::VC) return false;
    if (!CanPlayerAfford(product, type)) return false;
    // Charge, record and goods are written first and flushed together: a stop at any point keeps either the
    // money or the goods, never neither.
    profile->DeductCurrency(product.GetPrice(type), type);
    PurchaseInformation* record = PurchaseNoCharge(product, ownerID, false);
    // Runs between the charge and the save, so what the callback writes to the preferences is
    // covered by the same flush.
    if (addGoods && record) addGoods(*record);
    profile->Save();
    return true;
}

PurchaseInformation* ShopManager::PurchaseNoCharge(ShopProduct& product, std::string_view ownerID, bool avertPaywall) {
    auto record = std::make_shared<PurchaseInformation>(product, std::string(ownerID));
    // Must come before caching: CachePurchaseInformation asks HasActivePaywall only once, when it
    // decides whether the record joins running.
    record->SetPaywallAverted(avertPaywall);  // also saves the flags, the main key and the date
    // Taken before the move below, which leaves record empty. The caller gets a borrowed pointer
    // and must not delete it.
    PurchaseInformation* result = record.get();
    CachePurchaseInformation(std::move(record));
    return result;
}

// The one place where records enter owners and running, used for new sales and for records loaded
// from the preferences. Needs a non-null record with its Product set, since both are dereferenced.
void ShopManager::CachePurchaseInformation(std::shared_ptr<PurchaseInformation> record) {
    auto& history = owners[record->OwnerID];
    if (!history) history = std::make_unique<OwnerPurchaseHistory>(record->OwnerID);
    // A repeated purchase replaces the earlier record, which must not keep ticking.
    if (PurchaseInformation* earlier = history->GetPurchaseInformation(*record->Product)) ForgetRunning(*earlier);
    history->SavePurchaseInformation(record);
    if (record->HasActivePaywall()) running.push_back(std::move(record));
}

// Matches by address, not by product, so dropping a replaced record cannot take its successor for
// the same product with it. A record that is not in the list is simply ignored.
void ShopManager::ForgetRunning(const PurchaseInformation& record) {
    std::erase_if(running, [&](const auto& entry) { return entry.get() == &record; });
}

// The cached history answers first; the stored key then covers purchases whose record has not been
// loaded yet.
bool ShopManager::IsPurchased(const ShopProduct& product, std::string_view ownerID) const {
    auto found = owners.find(ownerID);
    if (found != owners.end() && found->second->HasPurchaseInformation(product)) return true;
    return Prefs().HasKey(GetPreferencesPurchaseInfoKey(product, ownerID));
}

PurchaseInformation* ShopManager::GetPurchaseInformation(ShopProduct& product, std::string_view ownerID) {
    if (!IsPurchased(product, ownerID)) return nullptr;
    auto found = owners.find(ownerID);
    if (found != owners.end()) {
        if (PurchaseInformation* cached = found->second->GetPurchaseInformation(product)) return cached;
    }
    std::shared_ptr<PurchaseInformation> loaded =
        PurchaseInformation::LoadFromPreferences(product, std::string(ownerID));
    PurchaseInformation* result = loaded.get();
    // Caching also puts a loaded record with an active installation into running. An installation
    // known only from the preferences is therefore not checked by UpdatePaywalls until its record
    // has been asked for here.
    CachePurchaseInformation(std::move(loaded));
    return result;
}

bool ShopManager::IsAvailable(ShopProduct& product, std::string_view ownerID) {
    if (!IsPurchased(product, ownerID)) return false;
    // Without a paywall the purchase alone decides, which spares loading the record.
    if (!product.HasPaywall) return true;
    PurchaseInformation* record = GetPurchaseInformation(product, ownerID);
    return record && record->IsAvailable();
}

// Leaves running alone: the record goes at the next UpdatePaywalls check that finds its paywall
// inactive, and OnPaywallRemoved is raised there, so listeners may hear of a skip up to about one
// tracking interval later.
bool ShopManager::SkipPaywall(PurchaseInformation& record) {
    PlayerProfile* profile = PlayerProfile::Instance();
    if (!profile || !profile->IsLoaded() || !record.HasActivePaywall() || !record.Product) return false;
    int price = record.Product->PaywallSettings.SkipPriceVC;
    if (!profile->CanAfford(price, CurrencyType::VC)) return false;
    profile->DeductCurrency(price, CurrencyType::VC);
    record.SetPaywallAverted(true);
    profile->Save();
    return true;
}

void ShopManager::UndoPurchasesForOwner(std::string_view ownerID) {
    auto found = owners.find(ownerID);
    if (found == owners.end()) return;
    Log("Undoing purchases for owner ID " + std::string(ownerID) + "...");
    // Done while the history still lists its records. The shared pointers in running would
    // otherwise keep them alive and ticking after the owner's entry is erased.
    for (const auto& [product, record] : found->second->History()) ForgetRunning(*record);
    found->second->UndoPurchases();
    owners.erase(found);
}

// For owner "car1" and product ID "engine2" the key is "SHOP_PURCHASEINFO_car1:engine2". Stored
// purchases are found by this exact text, so changing the prefix, the order or the colon loses
// sight of them.
std::string ShopManager::GetPreferencesPurchaseInfoKey(const ShopProduct& product, std::string_view ownerID) {
    return std::string(PurchaseInfoKeyPrefix) + GetFullProductID(product, ownerID);
}

std::string ShopManager::GetFullProductID(const ShopProduct& product, std::string_view ownerID) {
    return std::string(ownerID) + ":" + product.ID;
}

// ---- Installation timer --------------------------------------------------------------------------------------------

void ShopManager::OnFrame() { UpdatePaywalls(); }

// Collects frame time until the interval is reached, then starts again from zero and drops the
// excess. With an interval of 1.0 and frames of 0.4 seconds, the sums 0.4 and 0.8 return early,
// 1.2 runs the check, and the extra 0.2 is not carried over.
void ShopManager::UpdatePaywalls() {
    trackingTime += GetWorld()->Time.DeltaTime();
    if (trackingTime < PaywallTrackingInterval) return;
    trackingTime = 0.0f;
    std::vector<std::shared_ptr<PurchaseInformation>> ended;
    // A snapshot: a handler of OnPaywallRemoved may buy or undo.
    std::vector<std::shared_ptr<PurchaseInformation>> checking = running;
    for (const auto& record : checking) {
        // Updated before the test below, so an installation that has just run out is noticed in
        // this same pass.
        record->UpdatePaywallTimer();
        // An undone record, perhaps undone by a handler called earlier in this loop, is dropped
        // without announcing an installation as finished.
        if (record->IsUndone()) {
            ended.push_back(record);
            continue;
        }
        if (!record->HasActivePaywall()) {
            ended.push_back(record);
            OnPaywallRemoved.Raise(record.get());
        }
    }
    // The records in ended are kept alive by their shared pointers, so this works even when a
    // handler has already removed one from running.
    for (const auto& record : ended) ForgetRunning(*record);
}

// ---- Real-money purchases ------------------------------------------------------------------------------------------

void ShopManager::SetUserControlEnabled(bool enabled) {
    if (auto* gui = TessaroEngine::Gui::GuiManager::Instance()) gui->SetEnabled(enabled);
    OnUserControlChanged.Raise(enabled);
}

void ShopManager::Purchase(VirtualProduct& product) {
    SetUserControlEnabled(false);
    // Set before the store is called, because an event raised inside InitiatePurchase already
    // relies on it. The handlers reset it, which is how the test below knows the purchase has been
    // answered.
    pendingPurchase = &product;
    auto* billing = Vandor::Billing::BillingManager::Instance();
    bool started = billing && billing->InitiatePurchase(product.ID);
    // A purchase that could not start may already have had its failure event; if not, fail it here, so the
    // controls never stay locked.
    if (!started && pendingPurchase) {
        LogWarning("Purchase of \"" + product.ID + "\" could not be started.");
        SetUserControlEnabled(true);
        // Cleared before FailPurchase, so that a listener starting another purchase from the
        // failure event does not have its new pending entry wiped.
        pendingPurchase.Reset();
        FailPurchase(product);
    }
}

// Finds the product by the billed ID and not through pendingPurchase, so a completion that arrives
// with no purchase pending is still granted. The interface is unlocked first, so an unknown ID
// cannot leave it locked.
void ShopManager::OnBillingPurchaseCompleted(Vandor::Billing::Product* billingProduct) {
    SetUserControlEnabled(true);
    pendingPurchase.Reset();
    std::string id = billingProduct ? billingProduct->Id : std::string();
    VirtualProduct* product = GetVirtualProduct(id);
    if (!product) {
        LogWarningFormat("Purchase completed but no VirtualProduct with purchase ID \"{0}\" could be found.", id);
        return;
    }
    // The product grants its goods before the event goes out, so listeners already see the new
    // balances.
    product->OnPurchaseCompleted();
    OnInAppPurchaseCompleted.Raise(product);
}

void ShopManager::OnBillingPurchaseFailed(Vandor::Billing::Product* billingProduct,
                                          Vandor::Billing::PurchaseFailureReason /*reason*/) {
    SetUserControlEnabled(true);
    std::string id = billingProduct ? billingProduct->Id : std::string();
    VirtualProduct* product = GetVirtualProduct(id);
    // The store names no product when it did not know the ID; the failure is then the pending purchase's.
    if (!product && !billingProduct) product = pendingPurchase.Get();
    pendingPurchase.Reset();
    // Also reached when the store names a product the table lacks; that failure is only logged and
    // not pinned on the pending purchase.
    if (!product) {
        LogWarningFormat("Purchase failed but no VirtualProduct with purchase ID \"{0}\" could be found.", id);
        return;
    }
    FailPurchase(*product);
}

// Shared end of both failure paths: the product reacts first, then the listeners are told.
void ShopManager::FailPurchase(VirtualProduct& product) {
    product.OnPurchaseFailed();
    OnInAppPurchaseFailed.Raise(&product);
}

}  // namespace Velmora::Shop
