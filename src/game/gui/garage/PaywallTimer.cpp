/*
 * Shows the time left on a purchase record and reports when it has run out. SetUpgrade has to
 * supply the record first; until then the frame update does nothing. From then on the time is read
 * from the record again each frame, and clicks on the skip button are passed on as
 * OnFastBuyClicked.
 */
#include "game/gui/garage/PaywallTimer.h"

#include <cmath>
#include <string>

#include "game/gui/garage/UpgradeGroup.h"
#include "game/management/CarUpgrade.h"
#include "game/shop/PurchaseInformation.h"

namespace Velmora::Gui {

void PaywallTimer::Describe(Platform::Fields<PaywallTimer>& fields) {
    fields.Add("TextTimeLeft", &PaywallTimer::TextTimeLeft)
        .Add("ButtonAvertPaywall", &PaywallTimer::ButtonAvertPaywall)
        .Add("IconRenderer", &PaywallTimer::IconRenderer);
}

Management::CarUpgrade* PaywallTimer::Upgrade() const {
    return purchaseInformation ? dynamic_cast<Management::CarUpgrade*>(purchaseInformation->Product.Get()) : nullptr;
}

void PaywallTimer::SetUpgrade(Shop::PurchaseInformation& purchaseInfo, Gui::UpgradeGroup& group,
                              TessaroEngine::Gui::Button* button) {
    upgradeButton = button;
    purchaseInformation = &purchaseInfo;
    // The flag keeps a second SetUpgrade from subscribing again, which would raise
    // OnFastBuyClicked twice for one click.
    if (ButtonAvertPaywall && !subscribedFastBuy) {
        ButtonAvertPaywall->OnClicked.Subscribe(
            this, [this](TessaroEngine::Gui::GuiComponent&) { OnFastBuyClicked.Raise(*this); });
        subscribedFastBuy = true;
    }
    if (IconRenderer) {
        const Management::CarUpgrade* upgrade = Upgrade();
        IconRenderer->Sprite = upgrade ? upgrade->Icon : Platform::Ref<Platform::Sprite>();
    }
    upgradeGroup = &group;
    // This can raise OnTimeReached at once if the time is already over, so record, group and
    // button must be set before it.
    UpdateText();
}

void PaywallTimer::OnFrame() { UpdateText(); }

void PaywallTimer::UpdateText() {
    if (!purchaseInformation) return;
    const std::chrono::seconds remaining = purchaseInformation->GetTimeTillAvailable();
    if (TextTimeLeft) TextTimeLeft->Text = GetTimeString(remaining);
    // While nobody listens the timer stays enabled and checks again next frame, so an owner may
    // subscribe after SetUpgrade without losing the expiry.
    if (remaining.count() <= 0 && OnTimeReached.HasSubscribers()) {
        // Disabling comes before the event, so a handler may enable the timer again without this
        // method undoing it.
        SetEnabled(false);
        OnTimeReached.Raise(*this);
    }
}

std::string PaywallTimer::GetTimeString(std::chrono::seconds timeSpan) {
    const auto total = timeSpan.count();
    const float hours = static_cast<float>(total) / 3600.0f;
    // Hours are rounded down: 7199 seconds give "1 hrs". Below an hour, 125 seconds give "2:05
    // min", and a negative span shows as "0:00 min".
    if (hours >= 1.0f) return std::to_string(static_cast<long long>(std::floor(hours))) + " hrs";
    const long long seconds = total < 0 ? 0 : total;
    const long long minutes = seconds / 60 % 60;
    const long long rest = seconds % 60;
    return std::to_string(minutes) + (rest >= 10 ? ":" : ":0") + std::to_string(rest) + " min";
}

std::string PaywallTimer::GetTimeString(const Management::CarUpgrade& carUpgrade) {
    return GetTimeString(carUpgrade.PaywallSettings.InstallationDuration.ToTimeSpan());
}

}  // namespace Velmora::Gui
