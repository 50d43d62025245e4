#pragma once

#include <string>
#include <string_view>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/shop/Currency.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Gui {

/// The game's menu manager: the framework's menu stack, plus the upgrade-installed notice copied into every scene
/// with menus, the game's own message box kept out of the way of other menus, and the one place where the game's
/// standard message boxes are composed. The boxes are the framework's; each Show call returns the box or its
/// content so that the caller can bind the answers. When the player's progress stops reaching the disk (a read-only
/// folder, a full disk), the first screen that comes up says so in a box, once for each new reason.
class VmMenuManager : public TessaroEngine::Gui::MenuManager {
public:
    using MessageBox = TessaroEngine::Gui::Menus::MessageBox;

    /// The upgrade-installed notice, copied to the top of the scene when the manager wakes; may be none.
    Platform::Ref<Platform::SceneObject> UpgradeInstallerNotifier;
    Platform::Ref<BuyConfirmationMessageBoxContent> BuyConfirmationContent;
    Platform::Ref<RewardReceivedMessageBoxContent> RewardReceivedContent;
    Platform::Ref<LevelUpRewardMessageBoxContent> LevelUpRewardContent;

    /// The shop screen's registered type name: the boxes and the profile bar open it by name.
    std::string ShopMenuName = "ShopMenu";

    static void Describe(Platform::Fields<VmMenuManager>& fields);

    /// The current scene's menu manager; null (and a warning) when it is not the game's.
    static VmMenuManager* Instance();

    static MessageBox* ShowInsufficientCurrency(Shop::CurrencyType type);
    /// With billing on, Yes opens the shop; OK and No only close.
    static MessageBox* ShowInsufficientCurrency(const std::string& text);
    static MessageBox* ShowInsufficientCurrencyForFee();
    static BuyConfirmationMessageBoxContent* ShowPurchaseConfirmation(Shop::CurrencyType currencyType, int price);
    static MessageBox* ShowGameServiceLoginFailed(bool showContinueOffline);
    static RewardReceivedMessageBoxContent* ShowRewardReceived(Shop::CurrencyType currencyType, int rewardedAmount);
    static LevelUpRewardMessageBoxContent* ShowLevelUpReward(int currentLevel, int nextRewardLevel, int rewardAmount);
    /// Opens the shop screen of the scene's menus; null without one.
    static TessaroEngine::Gui::Menu* ActivateShopMenu();

    void ShowTestReward() { ShowRewardReceived(Shop::CurrencyType::Dollars, 1337); }
    void ShowTestLevelUp() { ShowLevelUpReward(5, 10, 200); }

    using MenuManager::ActivateMenu;
    /// Closes the game's own message box first when it has focus.
    void ActivateMenu(TessaroEngine::Gui::Menu* menu) override;

protected:
    void AwakeManager() override;
    void OnFrame() override;
    /// Every menu but the game's own message box is announced.
    void FireOnChangedEvent(TessaroEngine::Gui::Menu& menu) override;

private:
    /// Lets the economy ask its questions through this scene's boxes.
    static void ProvideShopPrompts();

    static inline Platform::PerRun<Platform::Ref<VmMenuManager>> instance;
    /// The save problem last told to the player in this run; cleared once saving works again.
    static inline Platform::PerRun<std::string> toldSaveProblem;
};

}  // namespace Velmora::Gui
