/*
 * Lists the serialized fields of the product types, with the duration nested in the paywall
 * settings and those nested in the product, and picks a product's price by currency.
 */
#include "game/shop/ShopProduct.h"

namespace Velmora::Shop {

void PaywallTimeSpan::Describe(Platform::Fields<PaywallTimeSpan>& fields) {
    fields.Add("Hours", &PaywallTimeSpan::Hours)
        .Add("Minutes", &PaywallTimeSpan::Minutes)
        .Add("Seconds", &PaywallTimeSpan::Seconds);
}

void PaywallConfiguration::Describe(Platform::Fields<PaywallConfiguration>& fields) {
    fields.Add("InstallationDuration", &PaywallConfiguration::InstallationDuration)
        .Add("SkipPriceVC", &PaywallConfiguration::SkipPriceVC);
}

void ShopProduct::Describe(Platform::Fields<ShopProduct>& fields) {
    fields.Add("ID", &ShopProduct::ID)
        .Add("Name", &ShopProduct::Name)
        .Add("PriceVC", &ShopProduct::PriceVC)
        .Add("PriceDollars", &ShopProduct::PriceDollars)
        .Add("HasPaywall", &ShopProduct::HasPaywall)
        .Add("PaywallSettings", &ShopProduct::PaywallSettings)
        .Add("Icon", &ShopProduct::Icon);
}

int ShopProduct::GetPrice(CurrencyType type) const {
    switch (type) {
        case CurrencyType::VC:
            return PriceVC;
        case CurrencyType::Dollars:
            return PriceDollars;
    }
    // An enum variable can hold a value outside its named ones. The 0 does not mean free:
    // ShopManager::Purchase turns such a type away before it asks for the price.
    return 0;
}

void ShopProductDatabase::Describe(Platform::Fields<ShopProductDatabase>& fields) {
    fields.Add("Products", &ShopProductDatabase::Products);
}

}  // namespace Velmora::Shop
