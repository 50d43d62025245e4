#pragma once

#include <chrono>
#include <string>

#include "engine/gui/Button.h"
#include "platform/base/Event.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarUpgrade;
}
namespace Velmora::Shop {
class PurchaseInformation;
}

namespace Velmora::Gui {

struct UpgradeGroup;

/// The countdown of an installing upgrade: the time left, the upgrade's icon and a skip button. It says once when
/// the time is over and then stops.
class PaywallTimer : public Platform::Component {
public:
    Platform::Ref<Platform::TextMesh> TextTimeLeft;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonAvertPaywall;
    Platform::Ref<Platform::SpriteRenderer> IconRenderer;

    Platform::Event<PaywallTimer&> OnTimeReached;
    Platform::Event<PaywallTimer&> OnFastBuyClicked;

    static void Describe(Platform::Fields<PaywallTimer>& fields);

    /// The record's product as a car upgrade; null when it is none.
    Management::CarUpgrade* Upgrade() const;
    Shop::PurchaseInformation* PurchaseInformation() const { return purchaseInformation; }
    TessaroEngine::Gui::Button* UpgradeButton() const { return upgradeButton.Get(); }
    void SetUpgradeButton(TessaroEngine::Gui::Button* button) { upgradeButton = button; }
    Gui::UpgradeGroup* UpgradeGroup() const { return upgradeGroup; }
    void SetUpgradeGroup(Gui::UpgradeGroup* group) { upgradeGroup = group; }

    void SetUpgrade(Shop::PurchaseInformation& purchaseInfo, Gui::UpgradeGroup& group,
                    TessaroEngine::Gui::Button* button);
    void UpdateText();
    /// "N hrs" from an hour on, else "M:SS min".
    static std::string GetTimeString(std::chrono::seconds timeSpan);
    static std::string GetTimeString(const Management::CarUpgrade& carUpgrade);

protected:
    void OnFrame() override;

private:
    Shop::PurchaseInformation* purchaseInformation = nullptr;  ///< cached by the shop manager for the run
    Gui::UpgradeGroup* upgradeGroup = nullptr;                 ///< owned by the upgrade selector
    Platform::Ref<TessaroEngine::Gui::Button> upgradeButton;
    bool subscribedFastBuy = false;
};

}  // namespace Velmora::Gui
