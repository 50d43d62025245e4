/*
 * Names product types, maps a product's fields for content files, and fetches its title and price
 * through the billing manager on first request, answering from the cached text afterwards.
 */
#include "publishing/billing/Product.h"

#include "publishing/billing/BillingManager.h"

namespace Vandor::Billing {

std::string_view ProductTypeName(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "Consumable";
        case ProductType::NonConsumable:
            return "NonConsumable";
        case ProductType::Subscription:
            return "Subscription";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

void Product::Describe(Platform::Fields<Product>& fields) {
    fields.Add("Name", &Product::Name);
    fields.Add("Id", &Product::Id);
    fields.Add("Type", &Product::Kind);
    fields.Add("Icon", &Product::Icon);
}

std::string Product::GetTitle() {
    // The optional separates "not asked yet" from "asked, and empty", so an empty answer given
    // while there is no manager is final too.
    if (!cachedTitle) {
        BillingManager* manager = BillingManager::Instance();
        cachedTitle = manager ? manager->GetProductTitle(this) : std::string();
    }
    return *cachedTitle;
}

std::string Product::GetPrice() {
    if (!cachedPrice) {
        BillingManager* manager = BillingManager::Instance();
        cachedPrice = manager ? manager->GetProductPrice(this) : std::string();
    }
    return *cachedPrice;
}

}  // namespace Vandor::Billing
