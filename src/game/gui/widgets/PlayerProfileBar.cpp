/*
 * Keeps two strips of profile figures in step with the player profile. CreateInstance makes the
 * full bar on demand, registers it, lets Initialize subscribe it to profile, menu and tutorial
 * events, and then places it in the interface. Its event handlers each touch one part, while
 * UpdateUi writes everything from the profile. OnDestroy ends the subscriptions and frees the
 * instance slot. The small bar has no shared instance and listens to the profile only between
 * OnEnable and OnDisable.
 */
#include "game/gui/widgets/PlayerProfileBar.h"

#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/Extensions.h"
#include "game/gui/VmMenuManager.h"
#include "game/management/PlayerProfileManager.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/shop/ShopManager.h"
#include "platform/base/Format.h"
#include "platform/scene/World.h"

namespace Velmora::Gui {

using namespace Platform;
using Management::PlayerProfile;
using Management::TutorialManager;

namespace {
std::string Number(int value) { return Format(PlayerProfileBar::NumberFormat, value); }
}  // namespace

void PlayerProfileBar::Describe(Fields<PlayerProfileBar>& fields) {
    fields.Add("TitleImage", &PlayerProfileBar::TitleImage)
        .Add("XpText", &PlayerProfileBar::XpText)
        .Add("DollarsText", &PlayerProfileBar::DollarsText)
        .Add("DiamondsText", &PlayerProfileBar::DiamondsText)
        .Add("BuyCurrencyButton", &PlayerProfileBar::BuyCurrencyButton)
        .Add("BuyCurrencyButtonGlow", &PlayerProfileBar::BuyCurrencyButtonGlow)
        .Add("BoostBar", &PlayerProfileBar::BoostBar)
        .Add("XpProgressImage", &PlayerProfileBar::XpProgressImage);
}

// Only looks the bar up: null until CreateInstance has succeeded, and again after the bar is
// destroyed.
PlayerProfileBar* PlayerProfileBar::Instance() { return instance->Get(); }

PlayerProfileBar* PlayerProfileBar::CreateInstance() {
    // Repeated calls return the same bar as it stands, without moving it to the front or
    // refreshing its texts.
    if (PlayerProfileBar* existing = instance->Get()) return existing;
    auto* profiles = Management::PlayerProfileManager::Instance();
    World* world = World::Current();
    if (!profiles || !profiles->PlayerProfileBarTemplate || !world) return nullptr;
    SceneObject& copy = world->Instantiate(*profiles->PlayerProfileBarTemplate);
    auto* bar = copy.GetComponent<PlayerProfileBar>();
    // A template without this component would leave a useless copy in the scene, so the copy is
    // removed before giving up.
    if (!bar) {
        world->Destroy(copy);
        return nullptr;
    }
    *instance = Ref<PlayerProfileBar>(bar);
    // Has to run before the placement below, because it finds the rect that the stretch needs.
    bar->Initialize();
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    auto* uiRoot = gui ? gui->UiRoot() : nullptr;
    // Without a UI root or a rect the bar is still registered and returned, but it keeps the place
    // Instantiate gave it.
    if (uiRoot && uiRoot->Root && bar->rect) {
        copy.SetParent(&uiRoot->Root->Owner(), false);
        TessaroEngine::Tools::RectTransformExtensions::FullStretch(*bar->rect);
    }
    bar->UpdateOrder();
    return bar;
}

void PlayerProfileBar::Initialize() {
    rect = GetComponent<RectTransform>();
    playerProfile = PlayerProfile::Instance();
    if (playerProfile) {
        playerProfile->OnDollarsChanged.Subscribe(this, &PlayerProfileBar::OnDollarsChanged);
        playerProfile->OnVCChanged.Subscribe(this, &PlayerProfileBar::OnVCChanged);
        playerProfile->OnLeveledUp.Subscribe(this, &PlayerProfileBar::OnLeveledUp);
        playerProfile->OnXpChanged.Subscribe(this, &PlayerProfileBar::OnXpChanged);
    }
    menuManager = TessaroEngine::Gui::MenuManager::Instance();
    if (menuManager) menuManager->OnMenuActivated.Subscribe(this, &PlayerProfileBar::OnMenuActivated);
    TutorialManager::OnTutorialStarted().Subscribe(this, &PlayerProfileBar::OnTutorialStarted);
    TutorialManager::OnTutorialStopped().Subscribe(this, &PlayerProfileBar::OnTutorialStopped);
    if (BuyCurrencyButton) {
        BuyCurrencyButton->OnClick.Subscribe(this, &PlayerProfileBar::OnBuyCurrencyClicked);
        // Billing is asked once, here; a later change does not bring the button back or hide it.
        if (!Shop::ShopManager::IsBillingEnabled()) BuyCurrencyButton->Owner().SetActive(false);
    }
    // The events report changes only, so this first full write gives the texts their starting
    // values and applies a tutorial that is already running.
    UpdateUi();
}

void PlayerProfileBar::OnDestroy() {
    // In a shutdown the profile's owner may already be gone, and playerProfile is a raw pointer
    // that would not show it, so nothing is unsubscribed then.
    if (!TessaroEngine::Gui::CoreLink::IsShuttingDown()) {
        if (playerProfile) {
            playerProfile->OnDollarsChanged.Unsubscribe(this, &PlayerProfileBar::OnDollarsChanged);
            playerProfile->OnVCChanged.Unsubscribe(this, &PlayerProfileBar::OnVCChanged);
            playerProfile->OnLeveledUp.Unsubscribe(this, &PlayerProfileBar::OnLeveledUp);
            playerProfile->OnXpChanged.Unsubscribe(this, &PlayerProfileBar::OnXpChanged);
        }
        TutorialManager::OnTutorialStarted().Unsubscribe(this, &PlayerProfileBar::OnTutorialStarted);
        TutorialManager::OnTutorialStopped().Unsubscribe(this, &PlayerProfileBar::OnTutorialStopped);
        if (menuManager) menuManager->OnMenuActivated.Unsubscribe(this, &PlayerProfileBar::OnMenuActivated);
    }
    // Frees the slot only when it holds this bar; destroying some other copy must not make the
    // registered one unreachable.
    if (*instance == this) instance->Reset();
}

void PlayerProfileBar::SetTitleSprite(Sprite* sprite) {
    if (!TitleImage) return;
    TitleImage->Sprite = sprite;
    // An image without a sprite draws a plain white box: no title picture hides it.
    TitleImage->SetEnabled(sprite != nullptr);
}

// Leaves the sprite alone. Enable the image only when a title sprite is set, or the white box that
// SetTitleSprite hides comes up.
void PlayerProfileBar::SetTitleSpriteEnabled(bool enabled) {
    if (TitleImage) TitleImage->SetEnabled(enabled);
}

void PlayerProfileBar::SetInteractable(bool interactable) {
    // Stored even when there is no button, so IsInteractable answers for the bar itself.
    isInteractable = interactable;
    if (BuyCurrencyButton) BuyCurrencyButton->Interactable = interactable;
    if (BuyCurrencyButtonGlow) BuyCurrencyButtonGlow->SetActive(interactable);
}

void PlayerProfileBar::UpdateOrder() { Owner().SetAsLastSibling(); }

void PlayerProfileBar::UpdateUi() {
    if (playerProfile) {
        if (XpText) XpText->Content = Number(playerProfile->Level());
        if (DollarsText) DollarsText->Content = Number(playerProfile->Dollars());
        if (DiamondsText) DiamondsText->Content = Number(playerProfile->GetVCAmount());
        WriteProgress();
    }
    // Replaces any earlier SetInteractable choice: a button switched off by a caller outside a
    // tutorial comes back on here, as it does when a tutorial stops.
    SetInteractable(!TutorialManager::IsTutorialInProgress());
}

void PlayerProfileBar::WriteProgress() {
    if (XpProgressImage && playerProfile) XpProgressImage->FillAmount = playerProfile->GetLevelProgress();
}

// Writes the value the event carries instead of asking the profile, so it does not depend on when
// the profile stores it.
void PlayerProfileBar::OnDollarsChanged(int dollars) {
    if (DollarsText) DollarsText->Content = Number(dollars);
}

void PlayerProfileBar::OnVCChanged(int diamonds) {
    if (DiamondsText) DiamondsText->Content = Number(diamonds);
}

// Writes the level alone; the progress image follows through OnXpChanged.
void PlayerProfileBar::OnLeveledUp(int, int newLevel) {
    if (XpText) XpText->Content = Number(newLevel);
}

void PlayerProfileBar::OnXpChanged(int) { WriteProgress(); }

void PlayerProfileBar::OnMenuActivated(TessaroEngine::Gui::Menu&) { UpdateOrder(); }

void PlayerProfileBar::OnTutorialStarted(Management::Tutorial&) { SetInteractable(false); }

void PlayerProfileBar::OnTutorialStopped(Management::Tutorial&) { SetInteractable(true); }

void PlayerProfileBar::OnBuyCurrencyClicked() { VmMenuManager::ActivateShopMenu(); }

// ---- The small bar -------------------------------------------------------------------------------------------------

void PlayerProfileBarSmall::Describe(Fields<PlayerProfileBarSmall>& fields) {
    fields.Add("LevelText", &PlayerProfileBarSmall::LevelText)
        .Add("SoftCurrencyText", &PlayerProfileBarSmall::SoftCurrencyText)
        .Add("HardCurrencyText", &PlayerProfileBarSmall::HardCurrencyText)
        .Add("ShopButton", &PlayerProfileBarSmall::ShopButton)
        .Add("ShopButtonRoot", &PlayerProfileBarSmall::ShopButtonRoot);
}

void PlayerProfileBarSmall::OnCreate() {
    // Looked up once. If there is no profile yet at this point, OnEnable neither subscribes nor
    // fills the texts, however often the bar is enabled later.
    playerProfile = PlayerProfile::Instance();
    if (ShopButtonRoot) ShopButtonRoot->SetActive(Shop::ShopManager::IsBillingEnabled());
    if (ShopButton) ShopButton->OnClick.Subscribe(this, &PlayerProfileBarSmall::OnShopClicked);
}

void PlayerProfileBarSmall::OnShopClicked() {
    // Asked again at the click: the visibility was settled at creation, and ShopButton is a
    // separate reference that need not lie under ShopButtonRoot.
    if (Shop::ShopManager::IsBillingEnabled()) VmMenuManager::ActivateShopMenu();
}

void PlayerProfileBarSmall::OnEnable() {
    if (!playerProfile) return;
    playerProfile->OnDollarsChanged.Subscribe(this, &PlayerProfileBarSmall::OnDollarsChanged);
    playerProfile->OnVCChanged.Subscribe(this, &PlayerProfileBarSmall::OnVCChanged);
    playerProfile->OnLeveledUp.Subscribe(this, &PlayerProfileBarSmall::OnLeveledUp);
    // Changes made while the bar was disabled were not heard, so every text is read again.
    UpdateUi();
}

void PlayerProfileBarSmall::OnDisable() {
    // Mirrors OnEnable: an event added there needs its counterpart here, or a disabled bar goes on
    // receiving it.
    if (!playerProfile || TessaroEngine::Gui::CoreLink::IsShuttingDown()) return;
    playerProfile->OnDollarsChanged.Unsubscribe(this, &PlayerProfileBarSmall::OnDollarsChanged);
    playerProfile->OnVCChanged.Unsubscribe(this, &PlayerProfileBarSmall::OnVCChanged);
    playerProfile->OnLeveledUp.Unsubscribe(this, &PlayerProfileBarSmall::OnLeveledUp);
}

// The event handlers ignore the values they are handed and come here, so this relies on the
// profile already holding the new value when it raises an event.
void PlayerProfileBarSmall::UpdateUi() {
    if (!playerProfile) return;
    if (LevelText) LevelText->Content = Number(playerProfile->Level());
    if (SoftCurrencyText) SoftCurrencyText->Content = Number(playerProfile->Dollars());
    if (HardCurrencyText) HardCurrencyText->Content = Number(playerProfile->GetVCAmount());
}

}  // namespace Velmora::Gui
