/*
 * Turns a car's upgrade levels into segment counts on four bars and tints segments to preview a
 * purchase. A change of slot or car recomputes one cached set of levels and redraws the bars from
 * it in green. A preview adds or swaps the levels of one upgrade on a copy of that set and
 * repaints only the difference. After a change to the slot's upgrades, Reset has to run before the
 * next preview, or the comparison starts from old levels.
 */
#include "game/gui/garage/CarStatsDisplay.h"

#include <algorithm>

#include "game/cars/CarConfigurator.h"
#include "game/management/CarSlot.h"
#include "game/management/CarUpgrade.h"

namespace Velmora::Gui {

using Management::CarSkinTarget;
using Management::CarUpgrade;
using TessaroEngine::Gui::SegmentedBar;

void CarStatsDisplay::Describe(Platform::Fields<CarStatsDisplay>& fields) {
    fields.Add("BarHealth", &CarStatsDisplay::BarHealth)
        .Add("BarSpeed", &CarStatsDisplay::BarSpeed)
        .Add("BarControl", &CarStatsDisplay::BarControl)
        .Add("BarBrakes", &CarStatsDisplay::BarBrakes)
        .Add("SpriteBarGreen", &CarStatsDisplay::SpriteBarGreen)
        .Add("SpriteBarYellow", &CarStatsDisplay::SpriteBarYellow)
        .Add("SpriteBarRed", &CarStatsDisplay::SpriteBarRed);
}

void CarStatsDisplay::SetCarSlot(Management::CarSlot* carSlot) {
    selectedCarSlot = carSlot;
    // A null slot, or one without a car, leaves the earlier car on display, and only that car's
    // own levels then count.
    if (carSlot && carSlot->Car()) car = carSlot->Car();
    RecalculateUpgradeLevels();
    ResetBars();
}

void CarStatsDisplay::SetCar(TessaroEngine::Vehicles::AdvancedCar* newCar) {
    car = newCar;
    RecalculateUpgradeLevels();
    ResetBars();
}

void CarStatsDisplay::RecalculateUpgradeLevels() {
    TessaroEngine::Vehicles::AdvancedCar* shown = car.Get();
    if (!shown) {
        upgradeLevels = {};
        return;
    }
    const auto* configurator = shown->Owner().GetComponent<Cars::CarConfigurator>();
    upgradeLevels = configurator ? configurator->UpgradeLevels() : Cars::UpgradeLevels{};
    // The slot's upgrades count only while its own car is shown; a different car passed to SetCar
    // is rated by its configurator alone.
    if (selectedCarSlot && selectedCarSlot->Car() == shown) {
        upgradeLevels = upgradeLevels + selectedCarSlot->CalculateCombinedUpgradeLevels();
    }
}

void CarStatsDisplay::Reset() {
    RecalculateUpgradeLevels();
    ResetBars();
}

void CarStatsDisplay::SetBarsSprite(const Platform::Ref<Platform::Sprite>& sprite) {
    for (SegmentedBar* bar : {BarHealth.Get(), BarSpeed.Get(), BarControl.Get(), BarBrakes.Get()}) {
        if (bar) bar->SetSprite(sprite);
    }
}

void CarStatsDisplay::ResetBars() {
    SetBarsSprite(SpriteBarGreen);
    const std::pair<SegmentedBar*, int> bars[] = {{BarHealth.Get(), upgradeLevels.Armor},
                                                  {BarSpeed.Get(), upgradeLevels.Engine},
                                                  {BarControl.Get(), upgradeLevels.Handling},
                                                  {BarBrakes.Get(), upgradeLevels.Brakes}};
    for (const auto& [bar, level] : bars) {
        // Level 1 draws no segment, so level 4 gives 3 segments; max keeps level 0 from asking for
        // -1.
        if (bar) bar->SetSegments(std::max(0, level - 1));
    }
}

void CarStatsDisplay::ShowUpgradeEffects(const CarUpgrade& carUpgrade) {
    Cars::UpgradeLevels preview = upgradeLevels;
    if (carUpgrade.Skin) {
        const CarUpgrade* applied = nullptr;
        if (selectedCarSlot && carUpgrade.SkinTarget == CarSkinTarget::Body)
            applied = selectedCarSlot->SelectedBodySkin();
        if (selectedCarSlot && carUpgrade.SkinTarget == CarSkinTarget::Wheels) {
            applied = selectedCarSlot->SelectedWheelsSkin();
        }
        // The worn skin's levels come off before the new ones go on: level 5 with a worn skin
        // worth 1 and a new one worth 2 previews 6. With no skin worn on that target, or with this
        // one worn already, the preview equals the current levels.
        if (applied && applied != &carUpgrade) preview = (upgradeLevels - applied->Levels) + carUpgrade.Levels;
    } else {
        preview = upgradeLevels + carUpgrade.Levels;
    }
    // Undoes an earlier preview; a bar still lengthened by it would be taken for the current
    // length below.
    ResetBars();
    const std::pair<SegmentedBar*, int> bars[] = {{BarHealth.Get(), preview.Armor},
                                                  {BarSpeed.Get(), preview.Engine},
                                                  {BarControl.Get(), preview.Handling},
                                                  {BarBrakes.Get(), preview.Brakes}};
    for (const auto& [bar, level] : bars) {
        if (bar) ShowUpgradeEffects(*bar, level - 1);
    }
}

void CarStatsDisplay::ShowUpgradeEffects(SegmentedBar& bar, int newLength) {
    const int target = std::clamp(newLength, 0, Cars::UpgradeLevels::MaxLevel);
    const int current = bar.Segments();
    if (target > current) bar.SetSegments(target);
    const auto& slots = bar.Slots();
    auto colour = [&](int index, const Platform::Ref<Platform::Sprite>& sprite) {
        if (index >= 0 && index < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(index)]) {
            slots[static_cast<std::size_t>(index)]->Sprite = sprite;
        }
    };
    // With 3 segments now and a target of 5, indices 3 and 4 turn yellow. With a target of 1,
    // indices 2 and 1 turn red, and the bar keeps its 3 segments so that the loss stays visible.
    for (int i = current; i < target; ++i) colour(i, SpriteBarYellow);
    for (int i = current - 1; i >= target; --i) colour(i, SpriteBarRed);
}

}  // namespace Velmora::Gui
