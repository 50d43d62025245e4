#pragma once

#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/GuiComponent.h"
#include "engine/gui/Menu.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/gameplay/CarBoost.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "publishing/ads/AdManager.h"

namespace Velmora::Gui {

/// One boost on offer: its icon, its explanation and a buy button, which is hidden while the boost is stored.
class BoostDisplay : public TessaroEngine::Gui::GuiComponent {
public:
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererIcon;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererDescription;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBuy;

    Platform::Event<BoostDisplay&> OnBuyClicked;

    static void Describe(Platform::Fields<BoostDisplay>& fields);

    Gameplay::CarBoost* Boost() const { return boost.Get(); }
    void SetCarBoost(Gameplay::CarBoost* value) { boost = value; }
    void RefreshDisplay();

protected:
    void AwakeComponent() override;

private:
    Platform::Ref<Gameplay::CarBoost> boost;
    Platform::Color availableColor = Platform::Color::White();
    Platform::Color unavailableColor = Platform::Color::White();
};

/// One slot of the boost storage; pressing it gives its boost back.
class BoostSlotDisplay : public TessaroEngine::Gui::GuiComponent {
public:
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererTitle;
    Platform::Ref<Platform::SpriteRenderer> SpriteRendererIcon;
    Platform::Ref<TessaroEngine::Gui::Button> Button;
    float PulsateTime = 1.0f;  ///< seconds
    Vector3 PulsateMinimumScale{0.8f, 0.8f, 0.8f};

    static void Describe(Platform::Fields<BoostSlotDisplay>& fields);

    Gameplay::CarBoost* CarBoost() const { return carBoost.Get(); }
    /// Shows the boost's icon; none empties the slot.
    void SetCarBoost(Gameplay::CarBoost* boost);
    void Pulsate() { currentPulsateTime = 0.0f; }

protected:
    void AwakeComponent() override;
    void UpdateComponent() override;

private:
    Platform::Ref<Gameplay::CarBoost> carBoost;
    Vector3 startScale{1.0f};
    float currentPulsateTime = 2.0f;
};

/// The message box content that announces a boost won with a rewarded ad.
class BoostRewardedMessageBoxContent : public TessaroEngine::Gui::Menus::MessageBoxPanel {
public:
    Platform::Ref<Platform::Text> BoostNameText;
    Platform::Ref<Platform::Image> BoostImage;
    Platform::Ref<TessaroEngine::Gui::DnButton> OkButton;
    Platform::Event<> OnOkClicked;

    static void Describe(Platform::Fields<BoostRewardedMessageBoxContent>& fields);
    void SetRewardedBoost(const Gameplay::CarBoost& boost);

protected:
    void OnCreate() override;
};

/// The last screen before a mission: every boost for a fixed price in diamonds, the stored boosts (pressing one
/// refunds it), a free boost for a rewarded ad, and Start, which pays the entry fee and loads the mission.
class BoostShopMenu : public TessaroEngine::Gui::Menu {
public:
    static constexpr int BoostPrice = 10;  ///< diamonds, charged and refunded for every boost
    static constexpr const char* FreeBoostPlacement = "earn_boost";

    Platform::Ref<Platform::SceneObject> BoostsRoot;
    Platform::Ref<Platform::SceneObject> BoostSlotsRoot;
    Platform::Ref<BoostDisplay> BoostDisplayTemplate;
    Platform::Ref<BoostSlotDisplay> BoostSlotDisplayTemplate;
    std::vector<Platform::Ref<Platform::Sprite>> BoostDisplaySlotTitles;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonBack;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonStart;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonFreeBoost;
    Platform::Ref<Platform::Sprite> PlayerBarSprite;
    Platform::Ref<BoostRewardedMessageBoxContent> RewardedMessageBoxContent;
    std::vector<Platform::Ref<BoostDisplay>> BoostDisplays;
    std::vector<Platform::Ref<BoostSlotDisplay>> BoostSlotDisplays;
    float SlotSpacing = 0.1f;

    static void Describe(Platform::Fields<BoostShopMenu>& fields);

    void Refresh();
    void RefreshBoostSlotDisplays();
    void RefreshBoostDisplays();
    void OnButtonBuyClicked(BoostDisplay& display);
    void AddBoost(Gameplay::CarBoost& boost);
    void OnButtonDeleteClicked(BoostSlotDisplay& display);
    void UnlockFreeBoost();
    void OnAdRewarded(Vandor::Ads::AdPlacement* adPlacement, const Vandor::Ads::AdReward& adReward);
    BoostSlotDisplay* FindSlotWithBoost(const Gameplay::CarBoost& boost) const;
    void StartMission();
    /// Spreads the row evenly about its root, the outer centres (width + spacing) × count / 2 from it.
    template <class T>
    static void CenterHorizontally(const std::vector<Platform::Ref<T>>& row, float spacing);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStacked() override;

private:
    static void CenterRow(const std::vector<TessaroEngine::Gui::GuiComponent*>& row, float spacing);
};

template <class T>
void BoostShopMenu::CenterHorizontally(const std::vector<Platform::Ref<T>>& row, float spacing) {
    std::vector<TessaroEngine::Gui::GuiComponent*> components;
    for (const auto& display : row) components.push_back(display.Get());
    CenterRow(components, spacing);
}

}  // namespace Velmora::Gui
