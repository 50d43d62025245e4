/*
 * Enters the game's interface classes in the platform's type registry, each with its base class as
 * the second template argument. One function does it all behind a flag, so repeated calls return
 * at once. The calls run in loose groups: managers and message boxes, money and progress widgets,
 * HUD, menus, mission map, touch controls and garage. A base that is itself in the list comes
 * before the type built on it, while bases from the engine and the platform are only named here,
 * not registered.
 */
#include "game/gui/Gui.h"

#include "game/gui/VmGuiManager.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/BuyBox.h"
#include "game/gui/garage/CarDisplay.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarSelector.h"
#include "game/gui/garage/CarStatsDisplay.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/garage/CarUpgradeSelector.h"
#include "game/gui/garage/Carousel.h"
#include "game/gui/garage/PaywallTimer.h"
#include "game/gui/garage/PriceBox.h"
#include "game/gui/garage/UpgradeInstalledNotifier.h"
#include "game/gui/hud/CarHealthIndicator.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CollisionFeedbackDisplay.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DataOnlyHudParts.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/hud/MessageHudPart.h"
#include "game/gui/hud/Minimap.h"
#include "game/gui/mainmenu/MainMenuManager.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionDetailsPopupBox.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/map/MissionSelectScrollRect.h"
#include "game/gui/map/MissionSlot.h"
#include "game/gui/map/MissionSlotGroup.h"
#include "game/gui/menus/CarUnlockIndicator.h"
#include "game/gui/menus/CutsceneControlMenu.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GameOverCauseMenu.h"
#include "game/gui/menus/GameOverMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/gui/menus/OptionsMenu.h"
#include "game/gui/menus/QuickGameMenu.h"
#include "game/gui/menus/TouchInputModeOption.h"
#include "game/gui/menus/TouchInputModeSelector.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/gui/messagebox/MessageBox.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/gui/startup/StartupMessageManager.h"
#include "game/gui/startup/StartupMessageMenu.h"
#include "game/gui/startup/TextMeshExtender.h"
#include "game/gui/touch/AccelerationSlider.h"
#include "game/gui/touch/Slider.h"
#include "game/gui/touch/SteeringWheel.h"
#include "game/gui/widgets/BoostBar.h"
#include "game/gui/widgets/CurrencyBox.h"
#include "game/gui/widgets/CurrencyPlate.h"
#include "game/gui/widgets/MultiCurrencyBox.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/gui/widgets/RewardedAdButton.h"
#include "platform/scene/Registry.h"

namespace Velmora::Gui {

void RegisterGuiTypes() {
    // The flag is set before the first registration, so even a call made from within one would
    // return at once. It is a plain bool with no lock, so the first call belongs on a single
    // thread, before anything looks up one of these types by name.
    static bool done = false;
    if (done) return;
    done = true;
    using Platform::Component;
    using Platform::RegisterType;
    using TessaroEngine::Gui::Menus::MessageBoxPanel;
    RegisterType<VmMenuManager, TessaroEngine::Gui::MenuManager>();
    RegisterType<VmGuiManager, TessaroEngine::Gui::GuiManager>();
    // These four, and BoostRewardedMessageBoxContent near the end, share the framework's
    // MessageBoxPanel as base; the content of the game's own box below has a different one.
    RegisterType<BuyConfirmationMessageBoxContent, MessageBoxPanel>();
    RegisterType<RewardReceivedMessageBoxContent, MessageBoxPanel>();
    RegisterType<LevelUpRewardMessageBoxContent, MessageBoxPanel>();
    RegisterType<QuitConfirmationMessageBoxPanel, MessageBoxPanel>();
    // MessageBox is a namespace here that also holds a class of that name, so the qualifier is
    // needed. DefaultMessageBoxContent has MessageBoxContent as its base and therefore follows it.
    RegisterType<MessageBox::MessageBoxContent, Component>();
    RegisterType<MessageBox::DefaultMessageBoxContent, MessageBox::MessageBoxContent>();
    // Menu is spelled out because the using declaration that shortens it takes effect only further
    // down.
    RegisterType<MessageBox::MessageBox, TessaroEngine::Gui::Menu>();
    RegisterType<CurrencyBox, Component>();
    RegisterType<MultiCurrencyBox, Component>();
    RegisterType<CurrencyPlate, Component>();
    RegisterType<BoostBar, Component>();
    RegisterType<LegacyBoostBar, Component>();
    RegisterType<PlayerProfileBar, Component>();
    RegisterType<PlayerProfileBarSmall, Component>();

    using TessaroEngine::Gui::HudPart;
    using TessaroEngine::Gui::Menu;
    RegisterType<DerbyHudPart, HudPart>();
    RegisterType<CarHudPart, HudPart>();
    RegisterType<CountdownHudPart, HudPart>();
    RegisterType<MessageHudPart, HudPart>();
    RegisterType<ArrowHudPart, HudPart>();
    RegisterType<DamageAndTimeHud, HudPart>();
    // The base follows the class, not the place on the screen: these three come from the HUD
    // headers yet are entered as plain components, not as HudPart.
    RegisterType<CollisionFeedbackDisplay, Component>();
    RegisterType<Minimap, Component>();
    RegisterType<CarHealthIndicator, Component>();

    RegisterType<VmPauseMenu, Menu>();
    RegisterType<OptionsMenu, Menu>();
    RegisterType<TouchInputModeOption, Component>();
    RegisterType<TouchInputModeSelector, Component>();
    RegisterType<QuickGameMenu, Menu>();
    RegisterType<GameOverMenu, Menu>();
    // GeneralGameOverMenu builds on GameOverMenu rather than directly on Menu, so this line stays
    // below that one to keep bases first.
    RegisterType<GeneralGameOverMenu, GameOverMenu>();
    RegisterType<EndPositionMenu, Menu>();
    RegisterType<GameOverCauseMenu, Menu>();
    RegisterType<CutsceneControlMenu, Menu>();
    RegisterType<CarUnlockIndicator, Component>();

    // The two managers in this group have ManagerHandle as base, unlike the menu and GUI managers
    // at the top, which name the framework's own MenuManager and GuiManager.
    RegisterType<MainMenuManager, TessaroEngine::Core::ManagerHandle>();
    RegisterType<VmMainMenu, Menu>();
    RegisterType<StartupMessageManager, TessaroEngine::Core::ManagerHandle>();
    RegisterType<StartupMessageMenu, Menu>();
    RegisterType<TextMeshExtender, Component>();
    RegisterType<MissionSelectMenu, Menu>();
    RegisterType<MissionSlotGroup, Component>();
    RegisterType<MissionSlot, Component>();
    RegisterType<MissionDetailsPopupBox, Component>();
    RegisterType<MissionSelectScrollRect, Platform::ScrollRect>();

    using TessaroEngine::Gui::GuiComponent;
    RegisterType<AccelerationSlider, GuiComponent>();
    // DecelerationSlider builds on the slider registered just before it, so the two lines keep
    // this order.
    RegisterType<DecelerationSlider, AccelerationSlider>();
    RegisterType<SteeringWheel, GuiComponent>();
    RegisterType<Slider, GuiComponent>();
    RegisterType<CarSelectionMenu, Menu>();
    RegisterType<CarUpgradeMenu, Menu>();
    RegisterType<BoostShopMenu, Menu>();
    RegisterType<Carousel, Component>();
    RegisterType<CarDisplay, Component>();
    RegisterType<CarStatsDisplay, Component>();
    RegisterType<PriceBox, Component>();
    RegisterType<BuyBox, Component>();
    RegisterType<PaywallTimer, Component>();
    RegisterType<UpgradeInstalledNotifier, Component>();
    RegisterType<CarSelector, Component>();
    RegisterType<CarUpgradeSelector, Component>();
    RegisterType<BoostDisplay, GuiComponent>();
    RegisterType<BoostSlotDisplay, GuiComponent>();
    RegisterType<BoostRewardedMessageBoxContent, MessageBoxPanel>();
    // Both ad buttons name the framework's Button directly; it is qualified because the platform
    // has a Button as well.
    RegisterType<RewardedAdButton, TessaroEngine::Gui::Button>();
    RegisterType<CurrencyRewardedAdButton, TessaroEngine::Gui::Button>();
}

}  // namespace Velmora::Gui
