#pragma once

#include <string>
#include <vector>

#include "game/shop/Currency.h"
#include "platform/render/Sprite.h"

namespace Velmora::Shop {

/// Something a currency box can show a price for. The currency widgets take it; shop products do not need it.
class IProduct {
public:
    virtual ~IProduct() = default;
    virtual std::string Id() const = 0;
    virtual std::string Name() const = 0;
    virtual Platform::Ref<Platform::Sprite> Icon() const = 0;
    virtual int GetPrice(CurrencyType type) const = 0;
    virtual std::vector<CurrencyAmount> GetPrices() const = 0;
};

}  // namespace Velmora::Shop
