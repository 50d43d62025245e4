/*
 * Registers the shop's product, currency, database and manager types with the platform in a single
 * call, naming a base type for those that have one; VirtualProduct goes in before CurrencyProduct,
 * which names it as its base.
 */
#include "game/shop/Shop.h"

#include "engine/core/ManagerHandle.h"
#include "game/shop/Currency.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopProduct.h"
#include "game/shop/VirtualProduct.h"
#include "platform/scene/Registry.h"

namespace Velmora::Shop {

void RegisterShopTypes() {
    Platform::RegisterRootType<Currency>();
    Platform::RegisterType<ShopProduct, Platform::Component>();
    Platform::RegisterRootType<ShopProductDatabase>();
    Platform::RegisterType<VirtualProduct, Platform::Component>();
    Platform::RegisterType<CurrencyProduct, VirtualProduct>();
    Platform::RegisterRootType<VirtualProductDatabase>();
    Platform::RegisterType<ShopManager, TessaroEngine::Core::ManagerHandle>();
}

}  // namespace Velmora::Shop
