#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "game/shop/Currency.h"
#include "game/shop/IProduct.h"
#include "platform/base/Event.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Component.h"

namespace Velmora::Gui {

/// An amount of one currency on the canvas: the amount in grouped thousands, the currency's icon and plate, and
/// optionally a button. Purchase confirmations and rewards show their prices with it.
class CurrencyBox : public Platform::Component {
public:
    Platform::Ref<Platform::Text> CurrencyAmountText;
    Platform::Ref<Platform::Image> CurrencyIconImage;    ///< gets the currency's medium icon; may be none
    Platform::Ref<Platform::Image> PlateImage;           ///< gets the currency's plate; may be none
    Platform::Ref<TessaroEngine::Gui::DnButton> Button;  ///< makes the box clickable; may be none
    std::string AmountFormat = "{0:N0}";
    int CurrencyAmount = 0;
    /// The product whose price is shown; a product asset lives for the run.
    const Shop::IProduct* Product = nullptr;

    Platform::Event<CurrencyBox&> OnClicked;
    Platform::Event<CurrencyBox&> OnAmountChanged;

    static void Describe(Platform::Fields<CurrencyBox>& fields);

    Shop::CurrencyType CurrencyType() const { return currencyType; }
    /// Takes the currency's icon and plate from the shop.
    virtual void SetCurrencyType(Shop::CurrencyType type);
    /// Writes the amount with the format.
    virtual void UpdateUi();
    void SetAmount(int amount, Shop::CurrencyType type);
    void SetAmount(Shop::CurrencyAmount price) { SetAmount(price.Amount, price.CurrencyType); }
    void SetAmount(int amount) { SetAmount(amount, currencyType); }
    virtual void SetProduct(const Shop::IProduct& product, Shop::CurrencyType type);
    void SetProduct(const Shop::IProduct& product) { SetProduct(product, currencyType); }

protected:
    void OnCreate() override;
    virtual void OnClickedInternal() { OnClicked.Raise(*this); }
    virtual void OnAmountUpdatedInternal() { OnAmountChanged.Raise(*this); }

private:
    Shop::CurrencyType currencyType = Shop::CurrencyType::Dollars;
};

}  // namespace Velmora::Gui
