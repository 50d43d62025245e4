/*
 * Shows a currency amount, and lets a placeholder plate borrow its look from the plate registered
 * in the shop. Loading comes before the first ResetAmount, so the number is written into the text
 * that was just taken over.
 */
#include "game/gui/widgets/CurrencyPlate.h"

#include <string>

#include "game/shop/ShopManager.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;

void CurrencyPlate::Describe(Fields<CurrencyPlate>& fields) {
    fields.Add("CurrencyType", &CurrencyPlate::CurrencyType)
        .Add("Content", &CurrencyPlate::Content)
        .Add("TextAmount", &CurrencyPlate::TextAmount)
        .Add("InitialAmount", &CurrencyPlate::InitialAmount);
}

void CurrencyPlate::OnCreate() {
    if (IsPlaceholder()) LoadFromShop();
    ResetAmount();
}

void CurrencyPlate::SetAmount(int value) {
    // From here on ResetAmount keeps this amount, so one set before OnCreate is not replaced by
    // InitialAmount.
    overrideInitialAmount = true;
    amount = value;
    if (TextAmount) TextAmount->Text = std::to_string(value);
}

void CurrencyPlate::ResetAmount() { SetAmount(overrideInitialAmount ? amount : InitialAmount); }

void CurrencyPlate::LoadFromShop() {
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    auto* registered = shop ? dynamic_cast<CurrencyPlate*>(shop->GetCurrencyPlate(CurrencyType)) : nullptr;
    World* world = GetWorld();
    // A plate that is itself the registered one must not copy itself.
    if (!registered || registered == this || !world) return;
    SceneObject& copy = world->Instantiate(registered->Owner(), Owner().Position(), Owner().Rotation());
    auto* made = copy.GetComponent<CurrencyPlate>();
    SceneObject* content = made && made->Content ? made->Content.Get() : nullptr;
    if (!content) {
        world->Destroy(copy);
        return;
    }
    // The template's content, where the template holds it, under this plate; the rest of the copy goes.
    const SceneObject* original = registered->Content.Get();
    // The content leaves the copy before the copy is destroyed, or it would be destroyed with it.
    content->SetParent(&Owner(), false);
    if (original) {
        content->SetLocalPosition(original->LocalPosition());
        content->SetLocalScale(original->LocalScale());
    }
    if (SceneObject* previous = Content.Get(); previous && previous != content) world->Destroy(*previous);
    Content = content;
    // The text reference is read from the copy's component, so this too must come before the copy
    // is destroyed.
    TextAmount = made->TextAmount;
    world->Destroy(copy);
}

}  // namespace Velmora::Gui
