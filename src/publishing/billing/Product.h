#pragma once

// Billing: real-money products sold through a store back-end behind the Biller interface. The BillingManager loads
// the product assets of "Vandor/Products" and the biller templates of "Vandor/Billers", initialises the first
// biller whose back-end is available, and passes purchases to it; each purchase ends with one completed or failed
// event, also when it cannot even start. The build information can switch billing off. This build's only biller is
// the TestBiller: it completes (or, when told, fails) every purchase at once, and no money is taken.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/Object.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Fields.h"

namespace Vandor::Billing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class PurchaseFailureReason {
    Unknown = 0,
    PurchasingUnavailable = 1,
    ExistingPurchasePending = 2,
    ProductUnavailable = 3,
    SignatureInvalid = 4,
    UserCancelled = 5,
    PaymentDeclined = 6
};

enum class BillerInitializationResult { None = 0, Success = 1, SuccessWithErrors = 2, CriticalError = 3 };

/// The type's name, as messages give it: "Subscription".
std::string_view ProductTypeName(ProductType type);

/// One sellable item: a data asset ("asset: Product") with the store's id.
class Product : public Platform::Object {
public:
    std::string Name;                            ///< the asset's name
    std::string Id;                              ///< the store's product id
    ProductType Kind = ProductType::Consumable;  ///< "Type" in content files
    Platform::Ref<Platform::Sprite> Icon;

    static void Describe(Platform::Fields<Product>& fields);

    virtual const std::string& GetId() const { return Id; }
    /// Non-consumables and subscriptions.
    bool IsManaged() const { return Kind == ProductType::NonConsumable || Kind == ProductType::Subscription; }
    /// The store's title; the first answer is kept for the run, even when it is empty.
    std::string Title() { return GetTitle(); }
    /// The store's price text; the first answer is kept for the run, even when it is empty.
    std::string Price() { return GetPrice(); }
    virtual std::string GetTitle();
    virtual std::string GetPrice();
    /// Called when a purchase of it completed, before the completed event.
    virtual void OnPurchased() {}

private:
    std::optional<std::string> cachedTitle;
    std::optional<std::string> cachedPrice;
};

}  // namespace Vandor::Billing

namespace Platform {
template <>
struct EnumNames<Vandor::Billing::ProductType> {
    static std::span<const std::pair<std::string_view, Vandor::Billing::ProductType>> Values() {
        using Vandor::Billing::ProductType;
        static constexpr std::pair<std::string_view, ProductType> values[] = {
            {"Consumable", ProductType::Consumable},
            {"NonConsumable", ProductType::NonConsumable},
            {"Subscription", ProductType::Subscription}};
        return values;
    }
};
template <>
struct EnumNames<Vandor::Billing::PurchaseFailureReason> {
    static std::span<const std::pair<std::string_view, Vandor::Billing::PurchaseFailureReason>> Values() {
        using Vandor::Billing::PurchaseFailureReason;
        static constexpr std::pair<std::string_view, PurchaseFailureReason> values[] = {
            {"Unknown", PurchaseFailureReason::Unknown},
            {"PurchasingUnavailable", PurchaseFailureReason::PurchasingUnavailable},
            {"ExistingPurchasePending", PurchaseFailureReason::ExistingPurchasePending},
            {"ProductUnavailable", PurchaseFailureReason::ProductUnavailable},
            {"SignatureInvalid", PurchaseFailureReason::SignatureInvalid},
            {"UserCancelled", PurchaseFailureReason::UserCancelled},
            {"PaymentDeclined", PurchaseFailureReason::PaymentDeclined}};
        return values;
    }
};
}  // namespace Platform
