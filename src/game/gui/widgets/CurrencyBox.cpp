/*
 * Displays an amount in one currency, with pictures looked up in the shop, and passes button
 * clicks on as its own event. SetProduct leads into SetAmount, which stores the amount, changes
 * the currency, writes the text and raises the change event last, so listeners find the box up to
 * date.
 */
#include "game/gui/widgets/CurrencyBox.h"

#include "game/shop/ShopManager.h"
#include "platform/base/Format.h"

namespace Velmora::Gui {

using namespace Platform;

void CurrencyBox::Describe(Fields<CurrencyBox>& fields) {
    fields.Add("CurrencyAmountText", &CurrencyBox::CurrencyAmountText)
        .Add("CurrencyIconImage", &CurrencyBox::CurrencyIconImage)
        .Add("PlateImage", &CurrencyBox::PlateImage)
        .Add("Button", &CurrencyBox::Button)
        .Add("AmountFormat", &CurrencyBox::AmountFormat)
        .Add("CurrencyAmount", &CurrencyBox::CurrencyAmount)
        .Add("CurrencyType", &CurrencyBox::currencyType);
}

void CurrencyBox::OnCreate() {
    if (Button) Button->OnClick.Subscribe(this, &CurrencyBox::OnClickedInternal);
}

void CurrencyBox::UpdateUi() {
    if (CurrencyAmountText) CurrencyAmountText->Content = Format(AmountFormat, CurrencyAmount);
}

void CurrencyBox::SetCurrencyType(Shop::CurrencyType type) {
    // The type is kept even when the shop or its currency entry is missing; the icon and plate
    // then stay as they were.
    currencyType = type;
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    const Shop::Currency* currency = shop ? shop->GetCurrencyInfo(type) : nullptr;
    if (!currency) return;
    if (CurrencyIconImage) CurrencyIconImage->Sprite = currency->MediumIcon;
    if (PlateImage) PlateImage->Sprite = currency->PlateSprite;
}

void CurrencyBox::SetAmount(int amount, Shop::CurrencyType type) {
    CurrencyAmount = amount;
    SetCurrencyType(type);
    UpdateUi();
    OnAmountUpdatedInternal();
}

void CurrencyBox::SetProduct(const Shop::IProduct& product, Shop::CurrencyType type) {
    // Only a pointer is kept, so the product must outlive its use through this box.
    Product = &product;
    SetAmount(product.GetPrice(type), type);
}

}  // namespace Velmora::Gui
