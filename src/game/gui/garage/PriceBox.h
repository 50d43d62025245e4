#pragma once

#include "engine/gui/Button.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Shop {
class ShopProduct;
}

namespace Velmora::Gui {

/// A car's price in coins and in diamonds, each with its own buy button; a currency the car does not cost in is
/// hidden. The owner binds the buttons.
class PriceBox : public Platform::Component {
public:
    struct PriceBoxEntry {
        Platform::Ref<Platform::SceneObject> Root;
        Platform::Ref<Platform::TextMesh> Text;
        Platform::Ref<TessaroEngine::Gui::Button> Button;

        static void Describe(Platform::Fields<PriceBoxEntry>& fields);
        void SetPrice(int price);
    };

    PriceBoxEntry BoxCoins;
    PriceBoxEntry BoxVC;

    static void Describe(Platform::Fields<PriceBox>& fields);

    void SetProduct(const Shop::ShopProduct& shopProduct);
    static void ConfigureBox(PriceBoxEntry& entry, int price, bool enabled);
};

}  // namespace Velmora::Gui
