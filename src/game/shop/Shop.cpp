#include "game/shop/Shop.h"

#include "game/shop/Currency.h"
#include "game/shop/ShopProduct.h"
#include "platform/scene/Registry.h"

namespace Velmora::Shop {

void RegisterShopTypes() {
    Platform::RegisterRootType<Currency>();
    Platform::RegisterType<ShopProduct, Platform::Component>();
    Platform::RegisterRootType<ShopProductDatabase>();
}

}  // namespace Velmora::Shop
