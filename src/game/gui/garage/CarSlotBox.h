#pragma once

#include "engine/gui/Button.h"
#include "engine/vehicles/AdvancedCar.h"
#include "platform/base/Event.h"
#include "platform/math/Geometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarSlot;
}

namespace Velmora::Gui {

class CarDisplay;
class CarStatsDisplay;

/// One garage slot as a panel: its car turning with its stat bars and name, and a button to buy the slot while it
/// is locked or to choose it once it is owned. A number past the garage's slots shows the car of the database at
/// that place, to be bought.
class CarSlotBox : public Platform::Component {
public:
    using ButtonClickedHandler = Platform::Event<int>;  ///< the 1-based slot number

    static constexpr const char* EmptyHeader = "Empty";

    Platform::Ref<Platform::TextMesh> TextHeader;
    Platform::Ref<Gui::CarDisplay> CarDisplay;
    Platform::Ref<Gui::CarStatsDisplay> CarStatsDisplay;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBuy;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonSelect;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererBackground;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererPrice;

    ButtonClickedHandler OnUpgradeClicked;  ///< no button of the box raises it
    ButtonClickedHandler OnSelectClicked;
    ButtonClickedHandler OnBuyClicked;

    static void Describe(Platform::Fields<CarSlotBox>& fields);

    int CarSlotNumber() const { return carSlotNumber; }
    /// The garage's slot of this box's number, or null past the garage's slots.
    Management::CarSlot* CarSlot() const;
    Platform::Bounds Bounds() const;

    void SetCarSlot(int slotNumber);
    void Refresh();
    /// Buy while there is no slot or it is locked; select once it is owned and someone listens.
    void UpdateButtons();
    void RaiseUpgradeClicked() { OnUpgradeClicked.Raise(carSlotNumber); }

protected:
    void OnCreate() override;

private:
    /// The database's car at this box's place, for a number past the garage's slots; null past the database.
    TessaroEngine::Vehicles::AdvancedCar* DatabaseCar() const;

    int carSlotNumber = 1;
};

}  // namespace Velmora::Gui
