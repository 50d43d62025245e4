#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "game/shop/Currency.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Shop {

/// A duration as a designer writes it.
struct PaywallTimeSpan {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    static void Describe(Platform::Fields<PaywallTimeSpan>& fields);

    /// Hours h + Minutes min + Seconds s.
    std::chrono::seconds ToTimeSpan() const {
        return std::chrono::hours(Hours) + std::chrono::minutes(Minutes) + std::chrono::seconds(Seconds);
    }
};

/// The installation time after a purchase, and what skipping it costs.
struct PaywallConfiguration {
    PaywallTimeSpan InstallationDuration;
    int SkipPriceVC = 0;  ///< diamonds

    static void Describe(Platform::Fields<PaywallConfiguration>& fields);
};

/// Something the player can buy, on a template object. Its ID keys the shop's, the garage's and the purchase
/// records' tables; its name also appears in log lines. Without HasPaywall the paywall settings mean nothing.
class ShopProduct : public Platform::Component {
public:
    std::string ID;
    std::string Name;
    int PriceVC = 0;       ///< diamonds
    int PriceDollars = 0;  ///< coins
    bool HasPaywall = false;
    PaywallConfiguration PaywallSettings;
    Platform::Ref<Platform::Sprite> Icon;

    static void Describe(Platform::Fields<ShopProduct>& fields);

    /// The price in that currency; 0 for a value that names no currency.
    int GetPrice(CurrencyType type) const;
};

/// The products the shop indexes. In this game: one price product per garage car, carrying the car's ID, in the
/// garage's order; the garage has as many slots as the list has entries.
class ShopProductDatabase : public Platform::Object {
public:
    std::vector<Platform::Ref<ShopProduct>> Products;

    static void Describe(Platform::Fields<ShopProductDatabase>& fields);
};

}  // namespace Velmora::Shop
