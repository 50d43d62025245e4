#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSlot.h"
#include "game/management/tutorials/main/MainTutorialStep.h"
#include "platform/base/Object.h"

namespace Velmora::Shop {
class PurchaseInformation;
}

namespace Velmora::Management {

class CarUpgrade;

// The steps of the main tutorial, in the order they run. Each enters when its menu comes to the front.

/// The welcome on the main menu: Yes goes on, No ends the tutorial.
class Step001 : public MainTutorialStep {
public:
    Step001();
    void OnEnteredContext() override;
    void OnNoButtonClicked();
};

/// Play on the main menu opens the map, which then leaves the choice of slot to the tutorial.
class Step002 : public MainTutorialStep {
public:
    Platform::Ref<Gui::VmMainMenu> mainMenu;
    Step002();
    void OnEnteredContext() override;
};

/// On the map: press a slot, then the Start of its details.
class MissionLessonStep : public MainTutorialStep {
public:
    MissionLessonStep(std::string id, int slotIndex, std::string messageId, std::string continueMessageId);
    void OnEnteredContext() override;
    void OnDisable() override;
    void OnMissionSlotClicked(Gui::MissionSlot& slot);

protected:
    Platform::Ref<Gui::MissionSlot> slot;

private:
    int slotIndex;
    std::string messageId;
    std::string continueMessageId;
};

/// The first derby's slot.
class Step003 : public MissionLessonStep {
public:
    Step003();
    Gui::MissionSlot* firstMissionSlot() const { return slot.Get(); }
};

/// Next on the car selection goes on to the boost shop.
class Step004 : public MainTutorialStep {
public:
    Step004();
    void OnEnteredContext() override;
};

/// The boost shop: a nitro boost on the house, then Start.
class Step005 : public MainTutorialStep {
public:
    Platform::Ref<Gui::BoostShopMenu> boostShopMenu;
    Platform::Ref<TessaroEngine::Gui::Button> buttonBuyNitro;
    Step005();
    void OnEnteredContext() override;
    void OnDisable() override;
    void OnBuyNitroButtonClicked(TessaroEngine::Gui::GuiComponent& sender);

private:
    void CacheComponents();
    void RefundStoredBoosts();
};

/// The driving keys, shown over a derby; not one of the tutorial's steps.
class Step006 : public MainTutorialStep {
public:
    Step006();
    bool EvaluateContext() override;
    void OnEnteredContext() override;
};

/// The first result screen: Next goes back to the map.
class Step007 : public MainTutorialStep {
public:
    Step007();
    void OnEnteredContext() override;
};

/// The oval's slot on the map.
class Step008 : public MissionLessonStep {
public:
    Step008();
    Gui::MissionSlot* ovalMissionSlot() const { return slot.Get(); }
};

/// Upgrade on the car selection opens the upgrade screen.
class Step009 : public MainTutorialStep {
public:
    Step009();
    void OnEnteredContext() override;
};

/// The upgrade screen: the engine upgrade, its purchase with coins and the skip of its installation.
class Step010 : public MainTutorialStep {
public:
    Platform::Ref<Gui::CarUpgradeMenu> carUpgradeMenu;
    Platform::Ref<TessaroEngine::Gui::Button> engineUpgradeSlot;
    Platform::Ref<TessaroEngine::Gui::Button> buyButton;
    Platform::Ref<TessaroEngine::Gui::Button> paywallTimerButton;
    bool paywallLessonCompleted = false;
    Step010();
    void OnEnteredContext() override;
    void OnDisable() override { StopListening(); }
    void OnEngineUpgradeButtonClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OnEngineUpgradePurchased(CarUpgrade& upgrade);
    void OnPaywallButtonClicked(TessaroEngine::Gui::GuiComponent& sender);
    void OnPaywallExpired(Shop::PurchaseInformation* purchaseInfo);

private:
    bool CacheButtons();
    void StopListening();
    void EndPaywallLesson();
};

/// The car selection again: two cars further, then back to the map.
class Step011 : public MainTutorialStep {
public:
    Platform::Ref<Gui::CarSelectionMenu> carSelectionMenu;
    Step011();
    void OnEnteredContext() override;

private:
    TessaroEngine::Gui::Button* NextCarButton() const;
    void OnButtonNextCarClickedFirst();
    void OnButtonNextCarClickedSecond();
};

/// The farewell on the map; Close ends the tutorial as completed.
class Step012 : public MainTutorialStep {
public:
    Step012();
    void OnEnteredContext() override;
};

}  // namespace Velmora::Management
