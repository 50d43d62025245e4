/*
 * Shows a product's coin and diamond prices, passing each through the same helper to its own box.
 */
#include "game/gui/garage/PriceBox.h"

#include <string>

#include "game/shop/ShopProduct.h"

namespace Velmora::Gui {

void PriceBox::PriceBoxEntry::Describe(Platform::Fields<PriceBoxEntry>& fields) {
    fields.Add("Root", &PriceBoxEntry::Root).Add("Text", &PriceBoxEntry::Text).Add("Button", &PriceBoxEntry::Button);
}

void PriceBox::PriceBoxEntry::SetPrice(int price) {
    if (Text) Text->Text = std::to_string(price);
}

void PriceBox::Describe(Platform::Fields<PriceBox>& fields) {
    fields.Add("BoxCoins", &PriceBox::BoxCoins).Add("BoxVC", &PriceBox::BoxVC);
}

void PriceBox::SetProduct(const Shop::ShopProduct& shopProduct) {
    // PriceDollars feeds the coin box; a price of 0 or less hides the box.
    ConfigureBox(BoxCoins, shopProduct.PriceDollars, shopProduct.PriceDollars > 0);
    ConfigureBox(BoxVC, shopProduct.PriceVC, shopProduct.PriceVC > 0);
}

void PriceBox::ConfigureBox(PriceBoxEntry& entry, int price, bool enabled) {
    if (entry.Root) entry.Root->SetActive(enabled);
    // The text is set even when the root is hidden, so no earlier product's price stays in it.
    entry.SetPrice(price);
}

}  // namespace Velmora::Gui
