/*
 * Presents products in boxes and passes a press on a buy button to the product's Buy. A box raises
 * its event with itself as the argument, and the menu then asks it for its current product. While
 * enabled, the menu listens to the shop manager, which tells it when a purchase completes and when
 * to lock or unlock input. Each time it is stacked, it also checks whether prices have arrived and
 * closes after an error message if they have not.
 */
#include "game/gui/shop/ShopMenu.h"

#include "engine/core/TessaroCore.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/ads/VmAdManager.h"
#include "game/shop/ShopManager.h"
#include "platform/scene/World.h"
#include "publishing/billing/BillingManager.h"

namespace Velmora::Gui {

using TessaroEngine::Gui::GuiComponent;

// ---- ShopProductBox --------------------------------------------------------------------------------------------

void ShopProductBox::Describe(Platform::Fields<ShopProductBox>& fields) {
    fields.Add("SpriteRendererBackground", &ShopProductBox::SpriteRendererBackground)
        .Add("SpriteRendererTitle", &ShopProductBox::SpriteRendererTitle)
        .Add("SpriteRendererRemoveAds", &ShopProductBox::SpriteRendererRemoveAds)
        .Add("ButtonBuy", &ShopProductBox::ButtonBuy)
        .Add("TextPrice", &ShopProductBox::TextPrice)
        .Add("ContentRoot", &ShopProductBox::ContentRoot)
        .Add("VirtualProduct", &ShopProductBox::virtualProduct);
}

void ShopProductBox::OnCreate() {
    // The event carries the box and not the product, so a listener sees whichever product the box
    // holds at the moment of the press.
    if (ButtonBuy) ButtonBuy->OnClicked.Subscribe(this, [this](GuiComponent&) { OnBuyClicked.Raise(*this); });
}

void ShopProductBox::SetVirtualProduct(Shop::VirtualProduct* product) {
    // The previous copy goes first, so setting a product again replaces the display and does not
    // stack a second one over it. OnStart relies on this when it passes the box's own product back
    // in.
    if (displayCopy) GetWorld()->Destroy(*displayCopy);
    displayCopy.Reset();
    virtualProduct = product;
    if (!product) return;
    if (ContentRoot) {
        Platform::SceneObject& copy = GetWorld()->Instantiate(product->Owner(), ContentRoot.Get());
        // The copy keeps the product's local position, now relative to ContentRoot. Rotation and
        // scale are set to fixed values, so those of the product's own object do not carry over.
        copy.SetLocalPosition(product->Owner().LocalPosition());
        copy.SetLocalRotation(Platform::Quaternion(1, 0, 0, 0));
        copy.SetLocalScale(Platform::Vector3(1.0f));
        displayCopy = &copy;
    }
    if (SpriteRendererTitle) SpriteRendererTitle->Sprite = product->SpriteTitle;
    if (SpriteRendererRemoveAds) SpriteRendererRemoveAds->Owner().SetActive(product->RemovesAds);
    if (TextPrice) TextPrice->Text = product->Price();
    // Runs last because the badge also depends on whether ads are already removed, which the
    // product alone cannot tell. Refresh leaves title and price as they are; a changed price needs
    // another SetVirtualProduct.
    Refresh();
}

void ShopProductBox::Refresh() {
    if (!SpriteRendererRemoveAds) return;
    const Shop::VirtualProduct* product = virtualProduct.Get();
    // All three conditions must hold: a product is set, it removes ads, and ads have not been
    // removed yet. Buying such a product therefore hides the badge on every box at its next
    // refresh.
    SpriteRendererRemoveAds->Owner().SetActive(product && product->RemovesAds && !Ads::VmAdManager::AdsRemoved());
}

Platform::Bounds ShopProductBox::Bounds() const {
    // Without a background the result is still usable as a position, but it has no extent taken
    // from a picture.
    return SpriteRendererBackground ? SpriteRendererBackground->Bounds() : Platform::Bounds(Owner().Position(), {});
}

// ---- ShopMenu --------------------------------------------------------------------------------------------------

void ShopMenu::Describe(Platform::Fields<ShopMenu>& fields) {
    fields.Add("ButtonBack", &ShopMenu::ButtonBack).Add("BoxesRoot", &ShopMenu::BoxesRoot);
}

void ShopMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonBack) ButtonBack->OnClicked.Subscribe(this, [this](GuiComponent&) { Close(); });
    // The boxes must be collected before the loop below, which subscribes to each one once.
    CacheBoxes();
    for (const auto& box : boxes) {
        box->OnBuyClicked.Subscribe(this, [](ShopProductBox& clicked) {
            if (Shop::VirtualProduct* product = clicked.VirtualProduct()) product->Buy();
        });
    }
}

void ShopMenu::CacheBoxes() {
    // Both OnCreate and UpdateBoxes come through here. Without the flag, a second pass would
    // append every box again. The flag is set before the root is tested, so the search is not
    // repeated when there is no root.
    if (boxesCached) return;
    boxesCached = true;
    if (!BoxesRoot) return;
    for (ShopProductBox* box : BoxesRoot->GetComponentsInChildren<ShopProductBox>(true)) boxes.emplace_back(box);
}

void ShopMenu::OnEnable() {
    UpdateBoxes();
    // The manager is remembered so that OnDisable unsubscribes from the same object that was
    // subscribed to here, even if Instance() has changed by then.
    boundShop = Shop::ShopManager::Instance();
    if (boundShop) {
        boundShop->OnInAppPurchaseCompleted.Subscribe(this, &ShopMenu::OnPurchaseCompleted);
        boundShop->OnUserControlChanged.Subscribe(this, &ShopMenu::SetUserControlEnabled);
    }
}

void ShopMenu::OnDisable() {
    if (TessaroEngine::Core::TessaroCore::IsShuttingDown() || !boundShop) return;
    boundShop->OnInAppPurchaseCompleted.UnsubscribeAll(this);
    boundShop->OnUserControlChanged.UnsubscribeAll(this);
    boundShop.Reset();
}

void ShopMenu::OnPurchaseCompleted(Shop::VirtualProduct*) {
    // One purchase can change the badge of every box, so all are refreshed and the product is
    // ignored. A hidden menu skips this, as OnEnable refreshes the boxes anyway.
    if (Owner().ActiveInHierarchy()) UpdateBoxes();
}

void ShopMenu::OnStacked() {
    const auto* shop = Shop::ShopManager::Instance();
    const auto* database = shop ? shop->VirtualProductDatabase.Get() : nullptr;
    if (!database || database->Products.empty() || !database->Products.front()) return;
    // The first product stands for the whole store: an empty price there means that prices did not
    // load. With no shop, database or first product there is nothing to judge by, and no error is
    // shown.
    if (!database->Products.front()->Price().empty()) return;
    using Box = TessaroEngine::Gui::Menus::MessageBox;
    Box* box = Box::Show(StoreErrorTitle, StoreErrorText, Box::MessageBoxOptions::Ok);
    if (!box) return;
    // The box may close after this menu is gone, so the handler holds a reference it can test and
    // not a bare pointer.
    Platform::Ref<ShopMenu> self(this);
    box->OnClosed.Subscribe(this, [self]() {
        if (self) self->Close();
    });
}

void ShopMenu::SetUserControlEnabled(bool enabled) {
    // This switches the whole GUI manager, not just this menu. The two back-button flags follow
    // the same value, so a lock also covers leaving with the back key.
    if (auto* gui = TessaroEngine::Gui::GuiManager::Instance()) gui->SetEnabled(enabled);
    UseBackToClose = enabled;
    SupportsBackButton = enabled;
}

void ShopMenu::UpdateBoxes() {
    CacheBoxes();
    for (const auto& box : boxes) {
        if (box) box->Refresh();
    }
}

}  // namespace Velmora::Gui
