#pragma once

#include "game/shop/CurrencyPlate.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Gui {

/// A 3D plate with an amount of a currency, beside real-money products. A plate placed in a scene or a menu takes
/// the look of the plate template that the shop registered for its currency; a template of its own shows as it is.
/// An amount set by code wins over the amount written in the file, also when it was set before the plate woke.
class CurrencyPlate : public Platform::Component, public Shop::ICurrencyPlate {
public:
    Shop::CurrencyType CurrencyType = Shop::CurrencyType::Dollars;
    Platform::Ref<Platform::SceneObject> Content;  ///< what the plate shows
    Platform::Ref<Platform::TextMesh> TextAmount;
    int InitialAmount = 0;

    static void Describe(Platform::Fields<CurrencyPlate>& fields);

    /// Placed under a parent (a scene's or a menu's), as opposed to a template at the top.
    bool IsPlaceholder() const { return Owner().Parent() != nullptr; }
    int Amount() const { return amount; }
    /// Shows the amount in plain digits; it then wins over InitialAmount.
    void SetAmount(int value) override;
    void ResetAmount();
    /// Takes the registered template's content in place of its own.
    void LoadFromShop();
    Shop::CurrencyType PlateCurrencyType() const override { return CurrencyType; }

protected:
    void OnCreate() override;

private:
    bool overrideInitialAmount = false;
    int amount = 0;
};

}  // namespace Velmora::Gui
