/*
 * Gives a menu its life cycle, its back handling and its notices of being stacked and unstacked.
 * The menu manager decides which menu is active; a menu compares itself with that one before it
 * reads the back key or closes. The frame of the last back press is shared by all menus, so one
 * press is answered once.
 */
#include "engine/gui/Menu.h"

#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "platform/input/Input.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
struct BackKey {
    // -1 equals no real frame number, so the first press of a run is accepted.
    std::int64_t ConsumedFrame = -1;
};
PerRun<BackKey> backKey;
}  // namespace

void Menu::Describe(Fields<Menu>& fields) {
    fields.Property("Title", &Menu::Title, &Menu::SetTitleText)
        .Add("SupportsBackButton", &Menu::SupportsBackButton)
        .Add("UseBackToClose", &Menu::UseBackToClose)
        .Add("ClearMenuStack", &Menu::ClearMenuStack)
        .Add("HidePreviousMenu", &Menu::HidePreviousMenu)
        .Add("KeepAlive", &Menu::KeepAlive)
        .Add("BackButton", &Menu::BackButton);
}

void MenuDatabase::Describe(Fields<MenuDatabase>& fields) { fields.Add("Menus", &MenuDatabase::Menus); }

bool Menu::ConsumeBackKey() {
    World* world = World::Current();
    Input* input = world ? world->Service<Input>() : nullptr;
    if (!input || !input->GetKeyUp(Key::Escape)) return false;
    std::int64_t frame = world->Time.FrameCount();
    // If a menu takes the key in frame 120 and closes, the menu beneath may gain focus and ask in
    // the same frame; 120 equals 120, so it gets false and stays open.
    if (backKey->ConsumedFrame == frame) return false;
    backKey->ConsumedFrame = frame;
    return true;
}

void Menu::OnCreate() {
    rect = GetComponent<RectTransform>();
    transitionHandler = GetComponent<Gui::TransitionHandler>();
    if (!transitionHandler) transitionHandler = &Owner().AddComponent<DefaultTransitionHandler>();
    if (BackButton) BackButton->OnClick.Subscribe(this, &Menu::BackButtonClicked);
}

void Menu::OnStart() {
    // A back button that is already inactive stays so, even if SupportsBackButton is set.
    if (BackButton && BackButton->Owner().ActiveSelf()) BackButton->Owner().SetActive(SupportsBackButton);
}

void Menu::OnFrame() {
    // Focus is tested before the key is consumed, otherwise a menu in the background could use up
    // the press.
    if (!GuiManager::EnableInput() || !HasFocus() || !MenuManager::UseHardwareBackButton()) return;
    if (ConsumeBackKey()) OnBackPressed();
}

void Menu::OnDestroy() {
    Hooks::Guard(*this, "the destruction of a menu", [this] { OnDestroyInternal(); });
    OnDestroyed.Raise(*this);
}

// Does nothing unless this menu is the active one, so a covered menu cannot close the one above
// it.
void Menu::Close() {
    MenuManager* manager = MenuManager::Instance();
    if (manager && manager->ActiveMenu() == this) manager->DeactivateMenu();
}

bool Menu::HasFocus() const {
    MenuManager* manager = MenuManager::Instance();
    return manager && manager->ActiveMenu() == this;
}

void Menu::PressBack() {
    if (SupportsBackButton) OnBackPressed();
}

void Menu::OnBackPressed() {
    // With UseBackToClose off the menu stays open, yet the key press has already been consumed for
    // this frame.
    if (SupportsBackButton && UseBackToClose) Close();
}

void Menu::Destroy() {
    if (World* world = GetWorld()) world->Destroy(Owner());
}

// Ends the transition before its handler is destroyed, and leaves the menu without a handler until
// another is assigned.
void Menu::ReplaceTransitionHandler() {
    if (Gui::TransitionHandler* current = transitionHandler.Get()) {
        current->EndTransition();
        if (World* world = GetWorld()) world->Destroy(*current);
    }
    transitionHandler.Reset();
}

void Menu::OnStackedInternal() {
    isStacked = true;
    OnStacked();
}

// The flag changes before the hook runs, and OnClosed listeners hear of it last.
void Menu::OnUnstackedInternal() {
    isStacked = false;
    OnUnstacked();
    OnClosed.Raise();
}

}  // namespace TessaroEngine::Gui
