/*
 * Shows one of several layouts of a purchase box and forwards its button to whichever handler was
 * bound last. SetProductInformation selects the small layout through SetDisplayMode and then fills
 * in its texts. Initialize runs from OnCreate or from the first SetDisplayMode, whichever comes
 * first, and OnFrame does nothing before it.
 */
#include "game/gui/garage/BuyBox.h"

#include <string>

#include "game/gui/garage/PaywallTimer.h"
#include "game/gui/garage/Pulse.h"
#include "game/management/CarUpgrade.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

void BuyBox::BuyBoxDisplay::Describe(Platform::Fields<BuyBoxDisplay>& fields) {
    // The registered name differs from the member: data refers to DisplayMode, the code to Mode.
    fields.Add("DisplayMode", &BuyBoxDisplay::Mode)
        .Add("Root", &BuyBoxDisplay::Root)
        .Add("TextName", &BuyBoxDisplay::TextName)
        .Add("TextPrice", &BuyBoxDisplay::TextPrice)
        .Add("TextPaywall", &BuyBoxDisplay::TextPaywall);
}

void BuyBox::Describe(Platform::Fields<BuyBox>& fields) {
    fields.Add("Displays", &BuyBox::Displays)
        .Add("ButtonBuy", &BuyBox::ButtonBuy)
        .Add("SpriteBuy", &BuyBox::SpriteBuy)
        .Add("PulsateTime", &BuyBox::PulsateTime)
        .Add("PulsateMinimumScale", &BuyBox::PulsateMinimumScale);
}

void BuyBox::OnCreate() { Initialize(); }

void BuyBox::Initialize() {
    // A second run would subscribe the button twice, so one click would raise the event twice, and
    // could take a scale in mid-pulse as the resting one.
    if (initialized) return;
    if (ButtonBuy)
        ButtonBuy->OnClicked.Subscribe(this, [this](TessaroEngine::Gui::GuiComponent&) { OnBuyClicked.Raise(); });
    startScale = Owner().LocalScale();
    currentPulsateTime = 2.0f;
    displaysByMode.clear();
    // The map points into Displays, so that list must not grow or shrink afterwards. If two
    // entries share a mode, the later one is found.
    for (BuyBoxDisplay& display : Displays) displaysByMode[display.Mode] = &display;
    initialized = true;
}

BuyBox::BuyBoxDisplay* BuyBox::GetDisplay(DisplayMode displayMode) {
    auto found = displaysByMode.find(displayMode);
    return found == displaysByMode.end() ? nullptr : found->second;
}

void BuyBox::SetDisplayMode(DisplayMode displayMode) {
    Initialize();
    // Brings back the button and texts that were hidden for an earlier use, before the roots are
    // switched.
    Reset();
    currentMode = displayMode;
    for (const BuyBoxDisplay& display : Displays) {
        if (display.Root) display.Root->SetActive(display.Mode == displayMode);
    }
    Pulsate();
}

void BuyBox::Reset() {
    if (ButtonBuy) ButtonBuy->Owner().SetActive(true);
    for (const BuyBoxDisplay& display : Displays) {
        for (const auto* text : {&display.TextName, &display.TextPrice, &display.TextPaywall}) {
            if (*text) (*text)->Owner().SetActive(true);
        }
    }
}

void BuyBox::SetProductInformation(const Management::CarUpgrade& carUpgrade) {
    // Comes first because it also fills the map that GetDisplay searches.
    SetDisplayMode(DisplayMode::Small);
    BuyBoxDisplay* display = GetDisplay(DisplayMode::Small);
    if (!display) return;
    if (display->TextName) display->TextName->Text = carUpgrade.Name;
    if (display->TextPrice) display->TextPrice->Text = GetPriceString(carUpgrade.PriceDollars);
    if (display->TextPaywall) display->TextPaywall->Text = PaywallTimer::GetTimeString(carUpgrade);
}

// Zero and below give an empty text, so 0 shows nothing and 1500 shows "1500".
std::string BuyBox::GetPriceString(int price) { return price <= 0 ? std::string() : std::to_string(price); }

void BuyBox::BindBuyEvent(std::function<void()> handler) {
    // Handlers of the previous product go first; otherwise one click would run them too.
    OnBuyClicked.Clear();
    OnBuyClicked.Subscribe(this, std::move(handler));
    SetButtonSprite(SpriteBuy);
}

void BuyBox::SetButtonSprite(const Platform::Ref<Platform::Sprite>& sprite) {
    if (ButtonBuy && ButtonBuy->Renderer()) ButtonBuy->Renderer()->Sprite = sprite;
}

void BuyBox::OnFrame() {
    if (!initialized) return;
    currentPulsateTime += GetWorld()->Time.DeltaTime();
    Owner().SetLocalScale(PulseScale(startScale, PulsateMinimumScale, currentPulsateTime, PulsateTime));
}

}  // namespace Velmora::Gui
