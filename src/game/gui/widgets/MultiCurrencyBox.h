#pragma once

#include <map>
#include <span>
#include <vector>

#include "game/gui/widgets/CurrencyBox.h"

namespace Velmora::Gui {

/// One currency box per currency, filled together from a product's prices. A second box of a currency is
/// reported and left out.
class MultiCurrencyBox : public Platform::Component {
public:
    std::vector<Platform::Ref<CurrencyBox>> CurrencyBoxes;  ///< one a currency; read once, when the widget wakes
    Platform::Event<CurrencyBox&> OnCurrencyBoxClicked;
    Platform::Event<CurrencyBox&> OnCurrencyBoxAmountChanged;

    static void Describe(Platform::Fields<MultiCurrencyBox>& fields);

    CurrencyBox* GetCurrencyBox(Shop::CurrencyType type) const;
    const Shop::IProduct* Product() const { return product; }
    /// Every box shows the product's price in its currency, coins first.
    virtual void SetProduct(const Shop::IProduct& newProduct);
    virtual void SetProduct(const Shop::IProduct& newProduct, CurrencyBox& box);
    void SetAmount(int amount, Shop::CurrencyType type);
    void SetAmount(Shop::CurrencyAmount amount) { SetAmount(amount.Amount, amount.CurrencyType); }
    void SetAmounts(std::span<const Shop::CurrencyAmount> amounts);

protected:
    void OnCreate() override;
    virtual void OnCurrencyBoxAmountChangedInternal(CurrencyBox& box) { OnCurrencyBoxAmountChanged.Raise(box); }
    virtual void OnCurrencyBoxClickedInternal(CurrencyBox& box) { OnCurrencyBoxClicked.Raise(box); }

private:
    void AddCurrencyBoxEntry(CurrencyBox& box);

    std::map<Shop::CurrencyType, Platform::Ref<CurrencyBox>> boxesByType;
    const Shop::IProduct* product = nullptr;
};

}  // namespace Velmora::Gui
