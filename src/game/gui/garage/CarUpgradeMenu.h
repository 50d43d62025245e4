#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "game/shop/Currency.h"
#include "platform/render/Sprite.h"

namespace Velmora::Management {
class CarSlot;
}

namespace Velmora::Gui {

class BuyBox;
class CarSelector;
class CarStatsDisplay;
class CarUpgradeSelector;
class PriceBox;

/// The garage screen of one car slot: the car turning, its stat bars and the grid of upgrades to buy, install and
/// apply. A locked slot shows the buy-car overlay instead. Browsing here leaves the garage's selected slot alone.
class CarUpgradeMenu : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<Gui::CarSelector> CarSelector;
    Platform::Ref<Gui::CarUpgradeSelector> CarUpgradeSelector;
    Platform::Ref<Gui::CarStatsDisplay> CarStatsDisplay;
    Platform::Ref<Gui::BuyBox> BuyBox;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBack;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonShop;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;
    Platform::Ref<Platform::Sprite> PlayerProfileBarSprite;
    Platform::Ref<Platform::SceneObject> BuyCarOverlay;
    Platform::Ref<Gui::PriceBox> BuyCarPriceBox;

    static void Describe(Platform::Fields<CarUpgradeMenu>& fields);

    int CarSlotIndex() const { return carSlotIndex; }
    /// The shown slot; null when the garage has none at the index.
    Management::CarSlot* CarSlot() const;
    /// Shows the slot at a 0-based index; an index outside the garage is ignored.
    void SetCarSlot(int index);
    void SetCarSlot(const Management::CarSlot& carSlot);
    void ShowNextButton();
    void BuyCarSlot(Shop::CurrencyType currencyType);
    void DeveloperTestCarSlot();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStacked() override;
    void OnUnstacked() override;

private:
    int carSlotIndex = 0;
};

}  // namespace Velmora::Gui
