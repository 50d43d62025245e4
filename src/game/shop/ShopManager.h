#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Manager.h"
#include "game/shop/Currency.h"
#include "game/shop/PurchaseInformation.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/VirtualProduct.h"
#include "platform/base/Event.h"
#include "platform/math/Color.h"
#include "platform/scene/Fields.h"

namespace Vandor::Billing {
class Product;
enum class PurchaseFailureReason;
}  // namespace Vandor::Billing

namespace Velmora::Shop {

/// The persistent manager of the game's shop. It indexes the products and the real-money products, describes the
/// two currencies, sells products for coins or diamonds and keeps the purchase records per owner, ticks running
/// installations once a second, and is the game's side of the billing layer.
///
/// A sale in game currency charges and records in memory and then flushes once, so the charge and the goods reach
/// the disk together; a caller that adds more goods (an upgrade onto a slot) passes them in and they go with the
/// same flush.
class ShopManager : public TessaroEngine::Core::Manager<ShopManager> {
public:
    static constexpr std::string_view PurchaseInfoKeyPrefix = "SHOP_PURCHASEINFO_";
    static constexpr int CurrencySlotCount = 10;

    Platform::Ref<ShopProductDatabase> ProductDatabase;
    Platform::Ref<Shop::VirtualProductDatabase> VirtualProductDatabase;
    std::vector<Platform::Ref<Currency>> Currencies;
    std::vector<Platform::Ref<Platform::Component>> CurrencyPlates;  ///< templates, each an ICurrencyPlate
    std::string VCName = "diamond";
    std::string VCNamePlural = "diamonds";
    Platform::Color VCColor{0.39607844f, 0.4745098f, 0.9607843f, 1.0f};
    std::string CoinsName = "coin";
    std::string CoinsNamePlural = "coins";
    Platform::Color CoinsColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float PaywallTrackingInterval = 1.0f;  ///< seconds of game time between two checks of the installations

    using InAppPurchaseEventHandler = Platform::Event<VirtualProduct*>;

    PurchaseInformation::PaywallEventHandler OnPaywallRemoved;  ///< a running installation ended
    InAppPurchaseEventHandler OnInAppPurchaseCompleted;         ///< granted
    InAppPurchaseEventHandler OnInAppPurchaseFailed;
    /// The interface is locked (false) while a store purchase is pending, and unlocked (true) after.
    Platform::Event<bool> OnUserControlChanged;

    static void Describe(Platform::Fields<ShopManager>& fields);
    bool IsPersistentManager() const override { return true; }

    // ---- Catalogue and currencies --------------------------------------------------------------------------------
    ShopProduct* GetProductByID(std::string_view id) const;
    bool HasProduct(std::string_view id) const { return GetProductByID(id) != nullptr; }
    VirtualProduct* GetVirtualProduct(std::string_view purchaseID) const;
    Currency* GetCurrencyInfo(CurrencyType type) const;
    std::string GetCurrencyName(CurrencyType type) const;
    std::string GetCurrencyNamePlural(CurrencyType type) const;
    /// The registered plate template of the currency (an ICurrencyPlate), or null.
    Platform::Component* GetCurrencyPlate(CurrencyType type) const;
    static bool IsBillingEnabled();

    // ---- Purchases in game currency ------------------------------------------------------------------------------
    bool CanPlayerAfford(const ShopProduct& product, CurrencyType type) const;
    /// Charges the price, records the purchase, runs addGoods (the caller's part of the goods, written to the
    /// stored preferences) and flushes once. False, changing nothing, when the player cannot pay.
    bool Purchase(ShopProduct& product, std::string_view ownerID, CurrencyType type,
                  const std::function<void(PurchaseInformation&)>& addGoods = {});
    /// Records a purchase without charging; nothing is flushed.
    PurchaseInformation* PurchaseNoCharge(ShopProduct& product, std::string_view ownerID, bool avertPaywall = false);
    bool IsPurchased(const ShopProduct& product, std::string_view ownerID) const;
    /// The record, loaded and cached on first use; null when not purchased.
    PurchaseInformation* GetPurchaseInformation(ShopProduct& product, std::string_view ownerID);
    bool IsAvailable(ShopProduct& product, std::string_view ownerID);
    /// Skips a running installation for its skip price in diamonds and flushes once. False, changing nothing, when
    /// there is no running installation or too few diamonds.
    bool SkipPaywall(PurchaseInformation& record);
    void UndoPurchasesForOwner(std::string_view ownerID);
    static std::string GetPreferencesPurchaseInfoKey(const ShopProduct& product, std::string_view ownerID);
    static std::string GetFullProductID(const ShopProduct& product, std::string_view ownerID);
    /// The records whose installation runs, in the order they started.
    const std::vector<std::shared_ptr<PurchaseInformation>>& RunningPaywalls() const { return running; }

    // ---- Real-money purchases ------------------------------------------------------------------------------------
    /// Locks the interface and asks the store; the answer comes as a billing event. A purchase the store cannot
    /// even start unlocks at once and takes the failed path.
    void Purchase(VirtualProduct& product);
    void SetUserControlEnabled(bool enabled);

protected:
    void AwakeManager() override;
    virtual void LoadCurrencies();
    void OnFrame() override;

private:
    void UpdatePaywalls();
    void CachePurchaseInformation(std::shared_ptr<PurchaseInformation> record);
    void OnBillingPurchaseCompleted(Vandor::Billing::Product* product);
    void OnBillingPurchaseFailed(Vandor::Billing::Product* product, Vandor::Billing::PurchaseFailureReason reason);
    void FailPurchase(VirtualProduct& product);
    void ForgetRunning(const PurchaseInformation& record);

    std::map<std::string, Platform::Ref<ShopProduct>, std::less<>> products;
    std::map<std::string, Platform::Ref<VirtualProduct>, std::less<>> virtualProducts;
    std::map<std::string, std::unique_ptr<OwnerPurchaseHistory>, std::less<>> owners;
    std::array<Platform::Ref<Currency>, CurrencySlotCount> currencySlots;
    std::map<CurrencyType, Platform::Ref<Platform::Component>> plates;
    float trackingTime = 0.0f;  ///< seconds since the last check
    std::vector<std::shared_ptr<PurchaseInformation>> running;
    Platform::Ref<VirtualProduct> pendingPurchase;  ///< the real-money purchase the store is working on
};

}  // namespace Velmora::Shop
