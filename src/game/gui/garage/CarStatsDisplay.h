#pragma once

#include "engine/gui/Bar.h"
#include "engine/vehicles/AdvancedCar.h"
#include "game/cars/UpgradeLevels.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarSlot;
class CarUpgrade;
}  // namespace Velmora::Management

namespace Velmora::Gui {

/// Four segmented bars for a car's armour, engine, handling and brakes: the car's own levels plus the slot's
/// upgrades. A preview of an upgrade shows the gain in yellow and the loss in red.
class CarStatsDisplay : public Platform::Component {
public:
    Platform::Ref<TessaroEngine::Gui::SegmentedBar> BarHealth;
    Platform::Ref<TessaroEngine::Gui::SegmentedBar> BarSpeed;
    Platform::Ref<TessaroEngine::Gui::SegmentedBar> BarControl;
    Platform::Ref<TessaroEngine::Gui::SegmentedBar> BarBrakes;
    Platform::Ref<Platform::Sprite> SpriteBarGreen;
    Platform::Ref<Platform::Sprite> SpriteBarYellow;
    Platform::Ref<Platform::Sprite> SpriteBarRed;

    static void Describe(Platform::Fields<CarStatsDisplay>& fields);

    Management::CarSlot* SelectedCarSlot() const { return selectedCarSlot; }
    TessaroEngine::Vehicles::AdvancedCar* Car() const { return car.Get(); }
    const Cars::UpgradeLevels& UpgradeLevels() const { return upgradeLevels; }

    void SetCarSlot(Management::CarSlot* carSlot);
    void SetCar(TessaroEngine::Vehicles::AdvancedCar* newCar);
    void RecalculateUpgradeLevels();
    void ResetBars();
    void ShowUpgradeEffects(const Management::CarUpgrade& carUpgrade);
    void Reset();
    void OnCarSlotSelectionChanged(Management::CarSlot*) { Reset(); }
    void SetBarsSprite(const Platform::Ref<Platform::Sprite>& sprite);

    /// Grows the bar to the new length when longer, then colours the gained segments yellow or the lost red.
    void ShowUpgradeEffects(TessaroEngine::Gui::SegmentedBar& bar, int newLength);

private:
    Management::CarSlot* selectedCarSlot = nullptr;  ///< owned by the garage for the run
    Platform::Ref<TessaroEngine::Vehicles::AdvancedCar> car;
    Cars::UpgradeLevels upgradeLevels;
};

}  // namespace Velmora::Gui
