#pragma once

#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "game/shop/ShopManager.h"
#include "game/shop/VirtualProduct.h"
#include "platform/base/Event.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Gui {

/// One real-money product of the shop screen: its title picture, a copy of its display, the badge of a product
/// that removes ads (while ads are on), the store's price and a buy button.
class ShopProductBox : public Platform::Component {
public:
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererBackground;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererTitle;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererRemoveAds;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBuy;
    Platform::Ref<Platform::TextMesh> TextPrice;
    Platform::Ref<Platform::SceneObject> ContentRoot;

    Platform::Event<ShopProductBox&> OnBuyClicked;

    static void Describe(Platform::Fields<ShopProductBox>& fields);

    Shop::VirtualProduct* VirtualProduct() const { return virtualProduct.Get(); }
    void SetVirtualProduct(Shop::VirtualProduct* product);
    void Refresh();
    Platform::Bounds Bounds() const;

protected:
    void OnCreate() override;
    void OnStart() override { SetVirtualProduct(virtualProduct.Get()); }

private:
    Platform::Ref<Shop::VirtualProduct> virtualProduct;
    Platform::Ref<Platform::SceneObject> displayCopy;
};

/// The shop screen: one box per real-money product. A purchase locks the screen, back key included, until the
/// store answers; a store that cannot name its prices is reported and the screen closes.
class ShopMenu : public TessaroEngine::Gui::Menu {
public:
    static constexpr const char* StoreErrorTitle = "Error";
    static constexpr const char* StoreErrorText = "Could not load store products.\nPlease try again later.";

    Platform::Ref<TessaroEngine::Gui::Button> ButtonBack;
    Platform::Ref<Platform::SceneObject> BoxesRoot;

    static void Describe(Platform::Fields<ShopMenu>& fields);

    const std::vector<Platform::Ref<ShopProductBox>>& Boxes() const { return boxes; }
    void SetUserControlEnabled(bool enabled);
    void UpdateBoxes();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStacked() override;

private:
    void CacheBoxes();
    void OnPurchaseCompleted(Shop::VirtualProduct*);

    std::vector<Platform::Ref<ShopProductBox>> boxes;
    bool boxesCached = false;
    Platform::Ref<Shop::ShopManager> boundShop;
};

}  // namespace Velmora::Gui
