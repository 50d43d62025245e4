#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "game/shop/Currency.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Management {
class CarSlot;
}
namespace Velmora::Shop {
class ShopProduct;
}

namespace Velmora::Gui {

class CarDisplay;
class CarStatsDisplay;
class Carousel;
class PriceBox;

/// The garage screen that shows one car slot at a time: the car turning with its stat bars, the arrows and dots to
/// browse, a price box for a locked car and the Upgrade button for an owned one. Showing an owned car selects it,
/// so the car on screen when Next goes on to the boost shop is the car the mission spawns.
class CarSelectionMenu : public TessaroEngine::Gui::Menu {
public:
    enum class HeaderType { None = 0, Career = 1, Endless = 2 };

    Platform::Ref<TessaroEngine::Gui::Button> ButtonBack;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonUpgrade;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;
    Platform::Ref<Platform::SpriteRenderer> HeaderCareer;
    Platform::Ref<Platform::SpriteRenderer> HeaderEndless;
    Platform::Ref<Platform::Sprite> PlayerProfileBarSprite;
    Platform::Ref<Gui::CarDisplay> CarDisplay;
    Platform::Ref<Gui::CarStatsDisplay> CarStatsDisplay;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonPreviousCar;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNextCar;
    Platform::Ref<Platform::TextMesh> TextCarName;
    Platform::Ref<Gui::PriceBox> PriceBox;
    Platform::Ref<Gui::Carousel> Carousel;

    static void Describe(Platform::Fields<CarSelectionMenu>& fields);

    int CarSlotIndex() const { return carSlotIndex; }
    bool ShowNextButton() const { return showNextButton; }
    /// The shown slot, read anew from the garage; null when the index names no slot.
    Management::CarSlot* CarSlot() const;

    void SetHeaderType(HeaderType headerType);
    void SetNextButtonVisible(bool enabled);
    /// Shows another slot; an index outside the garage or the shown one is ignored.
    void SetCarSlotIndex(int index);
    void RefreshCarSlot();
    /// Back to the garage's selected car.
    void Reset();
    /// Selects the slot and goes on to the boost shop.
    void OnSlotSelectClicked(int carSlotNumber);
    void SetPriceBox(Gui::PriceBox& priceBox, const Shop::ShopProduct& shopProduct);
    void OnBuyClicked(Shop::CurrencyType currencyType);
    void OnUpgradeClicked();
    void OnButtonNextClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStacked() override;

private:
    int carSlotIndex = 0;
    bool showNextButton = false;
};

}  // namespace Velmora::Gui
