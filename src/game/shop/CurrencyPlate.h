#pragma once

#include "game/shop/Currency.h"

namespace Velmora::Shop {

/// What the shop needs of a 3D amount plate: its currency and a way to show an amount. The plate widget
/// implements it; the shop registers plate templates by currency and currency packs put their amount on one.
class ICurrencyPlate {
public:
    virtual ~ICurrencyPlate() = default;
    virtual Shop::CurrencyType PlateCurrencyType() const = 0;
    virtual void SetAmount(int amount) = 0;
};

}  // namespace Velmora::Shop
