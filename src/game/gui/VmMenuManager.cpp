/*
 * Composes the game's standard message boxes and fits the framework's menu stack around them. The
 * static Show functions display either plain text or a content template held by the current
 * manager, and return what they showed, or null when nothing came up. On waking, the manager
 * installs some of these functions as the shop's prompts, so purchase code reaches them by
 * callback. Every frame it also compares the current save problem with the one last told, and
 * shows a box when a new one appears.
 */
#include "game/gui/VmMenuManager.h"

#include "engine/tools/Extensions.h"
#include "game/gui/messagebox/MessageBox.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopPrompts.h"
#include "game/shop/Storage.h"
#include "game/social/GameServiceManager.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gui::Menu;
using Box = TessaroEngine::Gui::Menus::MessageBox;

namespace {
// The leading newline puts the question on a line of its own under the sentence it is appended to.
constexpr std::string_view ShopQuestion = "\nWould you like to go to the shop?";
}

void VmMenuManager::Describe(Fields<VmMenuManager>& fields) {
    fields.Add("UpgradeInstallerNotifier", &VmMenuManager::UpgradeInstallerNotifier)
        .Add("BuyConfirmationContent", &VmMenuManager::BuyConfirmationContent)
        .Add("RewardReceivedContent", &VmMenuManager::RewardReceivedContent)
        .Add("LevelUpRewardContent", &VmMenuManager::LevelUpRewardContent)
        .Add("ShopMenuName", &VmMenuManager::ShopMenuName);
}

VmMenuManager* VmMenuManager::Instance() {
    // A reference that has gone null falls through to a new lookup. A failed cast stores null as
    // well, so the search, and its warning, repeat at each call until the right manager is found.
    if (VmMenuManager* cached = instance->Get()) return cached;
    MenuManager* manager = MenuManager::Instance();
    auto* game = dynamic_cast<VmMenuManager*>(manager);
    if (manager && !game) Log::Warning("The scene's menu manager is not the game's menu manager.");
    *instance = Ref<VmMenuManager>(game);
    return game;
}

void VmMenuManager::AwakeManager() {
    MenuManager::AwakeManager();
    if (UpgradeInstallerNotifier) {
        if (World* world = GetWorld()) world->Instantiate(*UpgradeInstallerNotifier);
    }
    // Runs at each wake, so the prompts are assigned again with every new manager.
    ProvideShopPrompts();
}

// The told text changes only after a box was really shown. For example, "disk full" is told once
// and then stays equal; when saving works again the told text is emptied, so a later "disk full"
// is told anew.
void VmMenuManager::OnFrame() {
    const std::string& problem = Shop::Prefs().SaveProblem();
    std::string& told = *toldSaveProblem;
    if (problem == told) return;
    if (problem.empty()) {
        told.clear();
        return;
    }
    // On a screen, not over the play, and not over another box.
    Menu* active = ActiveMenu();
    if (!active || dynamic_cast<Box*>(active)) return;
    // When no box comes up, the told text stays as it was and the next frame tries again.
    if (!Box::Show(problem, Box::MessageBoxOptions::Ok)) return;
    told = problem;
    Log::Info("Told the player: " + problem);
}

// The callbacks capture nothing and call static functions, which look up what they need when they
// run. They therefore hold no pointer to the manager that installed them.
void VmMenuManager::ProvideShopPrompts() {
    Shop::ShopPrompts& prompts = *Shop::ShopPrompts::Current;
    prompts.ShowPurchaseConfirmation = [](Shop::CurrencyType type, int price, std::function<void()> onYes) {
        BuyConfirmationMessageBoxContent* content = ShowPurchaseConfirmation(type, price);
        // The handler can be bound after the box is shown because the content is returned at once
        // and the answer comes later as an event. With an empty callback, Yes has no handler from
        // here.
        if (content && onYes) content->OnYesClicked.Subscribe(content, std::move(onYes));
    };
    prompts.ShowInsufficientCurrency = [](Shop::CurrencyType type) { ShowInsufficientCurrency(type); };
    prompts.ShowInsufficientCurrencyForFee = [] { ShowInsufficientCurrencyForFee(); };
    prompts.ShowRewardReceived = [](Shop::CurrencyType type, int amount) { ShowRewardReceived(type, amount); };
}

void VmMenuManager::ActivateMenu(Menu* menu) {
    // The full name is needed: inside this class, plain MessageBox means the framework's box.
    auto* own = Velmora::Gui::MessageBox::MessageBox::Instance();
    // The comparison with the menu being activated keeps the box from closing itself when it is
    // the one coming up. Closing comes before the base call, so the new menu is activated after
    // the box has been told to leave.
    if (own && own != menu && own->HasFocus()) own->Close();
    MenuManager::ActivateMenu(menu);
}

void VmMenuManager::FireOnChangedEvent(Menu& menu) {
    auto* own = Velmora::Gui::MessageBox::MessageBox::Instance();
    if (own && own == &menu) return;
    MenuManager::FireOnChangedEvent(menu);
}

// Turns the configured name into a registered type and then asks the manager for a menu of that
// type. Either an existing menu or a template for one is enough to go on.
Menu* VmMenuManager::ActivateShopMenu() {
    VmMenuManager* manager = Instance();
    const TypeInfo* shop = manager ? FindType(manager->ShopMenuName) : nullptr;
    // A scene without the shop among its menus has no shop screen either.
    if (!manager || !shop || (!manager->GetMenu(*shop) && !manager->GetMenuTemplate(*shop))) {
        Log::Warning("Could not open the shop because the game has no shop screen.");
        return nullptr;
    }
    // This overload takes a type. It is visible here only through the using declaration in the
    // class, since the override for a menu pointer would otherwise hide it.
    return manager->ActivateMenu(*shop);
}

// ---- Plain boxes ---------------------------------------------------------------------------------------------------

Box* VmMenuManager::ShowInsufficientCurrency(Shop::CurrencyType type) {
    // Without a shop manager or an entry for the currency the box still appears, in white and with
    // a built-in name. For VC the text then reads "Insufficient diamonds.", with the name inside
    // the colour tag; for any other type it says "coins".
    Shop::ShopManager* shop = Shop::ShopManager::Instance();
    const Shop::Currency* currency = shop ? shop->GetCurrencyInfo(type) : nullptr;
    std::string color = TessaroEngine::Tools::ColorExtensions::ToHex(currency ? currency->TextColor : Color::White());
    std::string name = currency ? currency->NamePlural : (type == Shop::CurrencyType::VC ? "diamonds" : "coins");
    std::string text = Format("Insufficient <color={0}>{1}</color>.", color, name);
    // The question is added under the same condition by which the text overload picks its buttons,
    // so a question comes with Yes and No and a plain statement with OK.
    if (Shop::ShopManager::IsBillingEnabled()) text += ShopQuestion;
    return ShowInsufficientCurrency(text);
}

Box* VmMenuManager::ShowInsufficientCurrencyForFee() {
    std::string text = "<color=orange>Insufficient funds</color> to pay for the entry fee.";
    if (Shop::ShopManager::IsBillingEnabled()) text += ShopQuestion;
    return ShowInsufficientCurrency(text);
}

// Does not add the question itself: a caller passing its own text has to ask it when billing is
// on, because the buttons are then Yes and No.
Box* VmMenuManager::ShowInsufficientCurrency(const std::string& text) {
    bool billing = Shop::ShopManager::IsBillingEnabled();
    Box* box = Box::Show(text, billing ? Box::MessageBoxOptions::YesNo : Box::MessageBoxOptions::Ok);
    // Runs after the box has left the stack, so the shop goes on the menu that lay under it.
    if (box && billing) box->OnYesClicked.Subscribe(box, [] { ActivateShopMenu(); });
    return box;
}

// Binds no answers. With the offline option, the caller has to subscribe to the returned box to
// learn whether the player chose Yes.
Box* VmMenuManager::ShowGameServiceLoginFailed(bool showContinueOffline) {
    Social::GameService* service = Social::GameServiceManager::GameService();
    std::string name = service ? service->ScreenName : "game service";
    if (showContinueOffline)
        return Box::Show(Format("There was a problem signing in to {0}.\n\nContinue offline?", name),
                         Box::MessageBoxOptions::YesNo);
    return Box::Show(Format("There was a problem signing in to {0}.\n\nPlease try again later.", name),
                     Box::MessageBoxOptions::Ok);
}

// ---- Boxes with content --------------------------------------------------------------------------------------------

namespace {
// Returns the content that was shown, not the box around it; callers reach the box through the
// content. The second argument completes the warning, as in "Could not show the reward notice".
template <class T>
T* ShowContent(const Ref<T>& contentTemplate, std::string_view what) {
    if (!contentTemplate) {
        Log::Warning(Format("Could not show the {0} because the menu manager has no template for it.", what));
        return nullptr;
    }
    return Box::Show(*contentTemplate);
}
}  // namespace

BuyConfirmationMessageBoxContent* VmMenuManager::ShowPurchaseConfirmation(Shop::CurrencyType currencyType, int price) {
    VmMenuManager* manager = Instance();
    if (!manager) return nullptr;
    // The template belongs to the manager, so no manager means no confirmation, and the caller
    // gets null.
    BuyConfirmationMessageBoxContent* content = ShowContent(manager->BuyConfirmationContent, "purchase confirmation");
    if (!content) return nullptr;
    if (Box* box = content->MessageBox()) box->SetShowTitle(false);
    content->Configure(currencyType, price);
    return content;
}

RewardReceivedMessageBoxContent* VmMenuManager::ShowRewardReceived(Shop::CurrencyType currencyType,
                                                                   int rewardedAmount) {
    VmMenuManager* manager = Instance();
    if (!manager) return nullptr;
    RewardReceivedMessageBoxContent* content = ShowContent(manager->RewardReceivedContent, "reward notice");
    if (!content) return nullptr;
    // The values are written to the content returned by the box, not to the manager's template.
    content->SetRewardedAmount(currencyType, rewardedAmount);
    if (Box* box = content->MessageBox()) box->SetShowTitle(false);
    return content;
}

LevelUpRewardMessageBoxContent* VmMenuManager::ShowLevelUpReward(int currentLevel, int nextRewardLevel,
                                                                 int rewardAmount) {
    VmMenuManager* manager = Instance();
    if (!manager) return nullptr;
    LevelUpRewardMessageBoxContent* content = ShowContent(manager->LevelUpRewardContent, "level-up notice");
    // Unlike the other two notices, this one leaves the box's title setting alone and hands its
    // three numbers over in one call.
    if (content) content->Show(currentLevel, nextRewardLevel, rewardAmount);
    return content;
}

}  // namespace Velmora::Gui
