#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "platform/base/Event.h"
#include "platform/render/Sprite.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarUpgrade;
}

namespace Velmora::Gui {

/// The product panel of the upgrade screen: the selected upgrade's name, coin price and installation time in one
/// of several layouts, and one buy button. It pulses briefly whenever its content changes.
class BuyBox : public Platform::Component {
public:
    enum class DisplayMode { None = 0, LargeHorizontal = 1, LargeVertical = 2, Small = 3 };

    struct BuyBoxDisplay {
        DisplayMode Mode = DisplayMode::None;
        Platform::Ref<Platform::SceneObject> Root;
        Platform::Ref<Platform::TextMesh> TextName;
        Platform::Ref<Platform::TextMesh> TextPrice;
        Platform::Ref<Platform::TextMesh> TextPaywall;

        static void Describe(Platform::Fields<BuyBoxDisplay>& fields);
    };

    std::vector<BuyBoxDisplay> Displays;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBuy;
    Platform::Ref<Platform::Sprite> SpriteBuy;
    float PulsateTime = 1.0f;  ///< seconds
    Platform::Vector3 PulsateMinimumScale{0.8f, 0.8f, 0.8f};

    Platform::Event<> OnBuyClicked;

    static void Describe(Platform::Fields<BuyBox>& fields);

    void Initialize();
    DisplayMode CurrentMode() const { return currentMode; }
    void SetDisplayMode(DisplayMode displayMode);
    /// The layout of the mode; null when the box has none.
    BuyBoxDisplay* GetDisplay(DisplayMode displayMode);
    void Clear() { SetDisplayMode(DisplayMode::None); }
    /// Shows the buy button and every text of every layout again.
    void Reset();
    /// The small layout with the upgrade's name, coin price and installation time.
    void SetProductInformation(const Management::CarUpgrade& carUpgrade);
    /// Empty for no price, else the digits without grouping.
    static std::string GetPriceString(int price);
    /// The buy button then calls only this handler.
    void BindBuyEvent(std::function<void()> handler);
    void SetButtonSprite(const Platform::Ref<Platform::Sprite>& sprite);
    void Pulsate() { currentPulsateTime = 0.0f; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::map<DisplayMode, BuyBoxDisplay*> displaysByMode;
    DisplayMode currentMode = DisplayMode::None;
    Platform::Vector3 startScale{1.0f};
    float currentPulsateTime = 2.0f;
    bool initialized = false;
};

}  // namespace Velmora::Gui

template <>
struct Platform::EnumNames<Velmora::Gui::BuyBox::DisplayMode> {
    static std::span<const std::pair<std::string_view, Velmora::Gui::BuyBox::DisplayMode>> Values() {
        using Mode = Velmora::Gui::BuyBox::DisplayMode;
        static constexpr std::pair<std::string_view, Mode> values[] = {{"None", Mode::None},
                                                                       {"LargeHorizontal", Mode::LargeHorizontal},
                                                                       {"LargeVertical", Mode::LargeVertical},
                                                                       {"Small", Mode::Small}};
        return values;
    }
};
