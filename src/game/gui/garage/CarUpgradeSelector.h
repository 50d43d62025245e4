#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/gui/Button.h"
#include "game/gui/garage/UpgradeGroup.h"
#include "game/management/CarUpgrade.h"
#include "platform/base/Event.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace Velmora::Management {
class CarSlot;
}

namespace Velmora::Gui {

class BuyBox;
class CarSelector;
class CarStatsDisplay;
class PaywallTimer;

/// The grid of upgrade buttons of the upgrade screen, one row per kind of upgrade, built in code at start-up. It
/// marks owned and applied upgrades, runs a countdown per group for an installing upgrade, previews the selected
/// upgrade on the car and the stat bars, and buys with coins (installation skips cost diamonds).
class CarUpgradeSelector : public Platform::Component {
public:
    struct UpgradeSlot {
        Platform::Ref<Platform::SceneObject> Transform;
        Platform::Ref<TessaroEngine::Gui::Button> Button;
        Platform::Ref<Platform::SpriteRenderer> IconSpriteRenderer;
        Platform::Ref<Platform::SceneObject> OverlayPurchasable;
        Platform::Ref<Platform::SceneObject> OverlayPurchased;
        Platform::Ref<Management::CarUpgrade> Upgrade;
        Gui::UpgradeGroup* UpgradeGroup = nullptr;
    };

    std::vector<Gui::UpgradeGroup> ButtonRootGroups;
    Platform::Ref<Gui::CarStatsDisplay> CarStatsDisplay;
    Platform::Ref<Gui::CarSelector> CarSelector;
    Platform::Ref<Gui::BuyBox> BuyBox;
    Platform::Ref<Platform::SceneObject> EngineUpgrades;
    Platform::Ref<Platform::SceneObject> WheelUpgrades;
    Platform::Ref<Platform::SceneObject> ArmorUpgrades;
    Platform::Ref<Platform::SceneObject> BrakeUpgrades;
    Platform::Ref<Platform::SceneObject> SkinUpgrades;
    Platform::Ref<Platform::SceneObject> BorderGlow;
    Platform::Ref<Platform::SceneObject> BorderGlowSelected;
    Platform::Ref<Gui::PaywallTimer> PaywallTimer;
    Platform::Ref<Platform::SceneObject> UpgradeSlotPurchasable;
    Platform::Ref<Platform::SceneObject> UpgradeSlotPurchased;

    Platform::Event<Management::CarUpgrade&> OnUpgradePurchased;

    static void Describe(Platform::Fields<CarUpgradeSelector>& fields);

    Management::CarSlot* SelectedCarSlot() const { return selectedCarSlot; }
    Management::CarUpgrade* SelectedUpgrade() const { return selectedUpgrade.Get(); }
    const std::vector<Gui::UpgradeGroup*>& UpgradeGroups() const { return upgradeGroups; }

    void SetCarSlot(Management::CarSlot* carSlot);
    void Reset();
    void SetSelectedUpgrade(Management::CarUpgrade& upgrade);
    void SelectNextAvailableUpgrade();
    void ClearSelection();
    void OnBuyClicked();
    void SetSelectedSkin(Management::CarUpgrade& upgrade);
    void OnPaywallTimeReached(Gui::PaywallTimer& timer);
    void OnPaywallFastBuyClicked(Gui::PaywallTimer& timer);
    /// The button record of the upgrade; null when it has no button.
    UpgradeSlot* GetUpgradeSlot(const Management::CarUpgrade& upgrade);
    /// The group's running countdown; null when none runs.
    Gui::PaywallTimer* GetPaywallTimer(const Gui::UpgradeGroup& upgradeGroup) const;
    void ConfigureUpgradeButtons();
    void ConfigureUpgradeButton(Management::CarUpgrade& upgrade);
    void SetButtonEnabled(TessaroEngine::Gui::Button& button, bool enabled, bool allowSelectNextUpgrade);

protected:
    void OnCreate() override;

private:
    void Initialize();
    void LinkUpgrades(Platform::SceneObject* root, const std::vector<Platform::Ref<Management::CarUpgrade>>& upgrades);
    void PlaceBorderGlow(Platform::SceneObject& frame, const UpgradeSlot& slot);
    Platform::SceneObject* MakeFrame(const Platform::SceneObject& frameTemplate);
    Platform::SceneObject* MakeOverlay(const Platform::SceneObject& overlayTemplate, Platform::SceneObject& parent);
    void RemoveTimer(Gui::PaywallTimer& timer);

    Management::CarSlot* selectedCarSlot = nullptr;  ///< owned by the garage for the run
    Platform::Ref<Management::CarUpgrade> selectedUpgrade;
    std::vector<Platform::Ref<Management::CarUpgrade>> slotOrder;  ///< button records in creation order
    std::map<Management::CarUpgrade*, UpgradeSlot> upgradeSlotsByUpgrade;
    std::map<Platform::SceneObject*, Gui::UpgradeGroup*> upgradeGroupsByTransform;
    std::vector<Gui::UpgradeGroup*> upgradeGroups;
    std::map<const Gui::UpgradeGroup*, Platform::Ref<Gui::PaywallTimer>> paywallTimers;
    Platform::Ref<Platform::SceneObject> borderGlow;
    Platform::Ref<Platform::SceneObject> borderGlowSelectedBody;
    Platform::Ref<Platform::SceneObject> borderGlowSelectedWheels;
    bool initialized = false;
};

}  // namespace Velmora::Gui
