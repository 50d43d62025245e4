#pragma once

#include "engine/gui/Button.h"
#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/presentation/AdvancedCarVisuals.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarSlot;
}

namespace Velmora::Gui {

class CarDisplay;
class CarStatsDisplay;
class CarUpgradeSelector;

/// The car part of the upgrade screen: the turning car with its name and the arrows to the neighbouring slots.
class CarSelector : public Platform::Component {
public:
    Platform::Ref<Gui::CarDisplay> CarDisplay;
    Platform::Ref<Gui::CarStatsDisplay> CarStatsDisplay;
    Platform::Ref<Gui::CarUpgradeSelector> CarUpgradeSelector;
    Platform::Ref<Platform::TextMesh> TextCarName;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonPrevious;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNext;

    static void Describe(Platform::Fields<CarSelector>& fields);

    Management::CarSlot* CarSlot() const { return carSlot; }
    void SetCarSlot(Management::CarSlot* slot);
    /// Puts the slot's own skins back on the shown car, undoing a preview.
    void ResetBodySkin();
    TessaroEngine::Vehicles::AdvancedCarVisuals* GetCarVisuals() const;
    TessaroEngine::Vehicles::AdvancedCar* SpawnedCar() const;
    static void SetCarEnabled(TessaroEngine::Vehicles::AdvancedCar* car, bool enabled);
    /// A coin purchase of a locked slot, asked to be confirmed first.
    void UnlockCarSlot(Management::CarSlot& slot);

private:
    Management::CarSlot* carSlot = nullptr;  ///< owned by the garage for the run
};

}  // namespace Velmora::Gui
