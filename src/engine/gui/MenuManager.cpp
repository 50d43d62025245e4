/*
 * Keeps a scene's menus in a stack and starts their show and hide transitions as the stack
 * changes. Activation by type takes the live instance or copies the template registered at awake,
 * then pushes the menu; deactivation pops the top menu and brings back the one below. The stack
 * and the two maps keyed by type hold references that can go empty, and a menu's destroyed event
 * clears its entries. Callbacks run in the middle of both paths, so references and stack positions
 * are checked again after them.
 */
#include "engine/gui/MenuManager.h"

#include <algorithm>

#include "engine/gui/CoreLink.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float MenuDepth = 5.0f;  ///< local z of the world-space menu node, in front of the GUI camera
}

void MenuManager::Describe(Fields<MenuManager>& fields) {
    fields.Add("MenuDatabase", &MenuManager::MenuDatabase)
        .Add("StartingMenu", &MenuManager::StartingMenu)
        .Add("PauseMenu", &MenuManager::PauseMenu);
}

bool MenuManager::UseHardwareBackButton() { return useHardwareBackButton->Use; }
void MenuManager::SetUseHardwareBackButton(bool use) { useHardwareBackButton->Use = use; }

void MenuManager::AwakeManager() {
    guiManager = GuiManager::Instance();
    SceneObject* found = VerifyTransformChild(Core::CoreTransforms::UI, "Menu");
    SceneObject& node = found ? *found : CoreLink::UiRootChild("Menu");
    Vector3 local = node.LocalPosition();
    node.SetLocalPosition({local.x, local.y, MenuDepth});
    menuTransform = &node;
    if (!MenuDatabase) return;
    // When the database lists two menus of one exact type, the later one replaces the earlier in
    // the map.
    for (const Ref<Menu>& entry : MenuDatabase->Menus) {
        if (Menu* menu = entry.Get()) menuTemplates[&menu->Type()] = menu;
    }
}

void MenuManager::StartManager() {
    if (StartingMenu) ActivateMenu(StartingMenu->Type());
}

// Skips references that have gone empty, so a destroyed menu still in the list does not mask the
// live one below it.
Menu* MenuManager::ActiveMenu() const {
    for (auto it = menuStack.rbegin(); it != menuStack.rend(); ++it) {
        if (Menu* menu = it->Get()) return menu;
    }
    return nullptr;
}

Menu* MenuManager::GetMenu(const TypeInfo& type) const {
    auto found = menuInstances.find(&type);
    return found == menuInstances.end() ? nullptr : found->second.Get();
}

Menu* MenuManager::GetMenuTemplate(const TypeInfo& type) const {
    auto found = menuTemplates.find(&type);
    return found == menuTemplates.end() ? nullptr : found->second.Get();
}

Menu* MenuManager::ActivateMenu(const TypeInfo& type) {
    Menu* menu = GetMenu(type);
    if (!menu) {
        if (Menu* menuTemplate = GetMenuTemplate(type)) menu = InstantiateMenu(menuTemplate);
    }
    if (!menu) {
        LogWarningFormat("Unable to show menu {0} because its prefab could not be found.", type.Name());
        return nullptr;
    }
    ActivateMenu(menu);
    return menu;
}

// Hands the copy back switched off; ActivateMenu(Menu*) switches it on after the pending event. A
// template with a RectTransform goes under the UI root's menu root, any other under the
// world-space menu node.
Menu* MenuManager::InstantiateMenu(Menu* menuTemplate) {
    if (!menuTemplate) return nullptr;
    World& world = *GetWorld();
    SceneObject* parent = nullptr;
    bool canvasMenu = menuTemplate->Owner().GetComponent<RectTransform>() != nullptr;
    GuiManager* gui = guiManager ? guiManager.Get() : GuiManager::Instance();
    if (canvasMenu && gui && gui->UiRoot() && gui->UiRoot()->MenuRoot) parent = &gui->UiRoot()->MenuRoot->Owner();
    if (!canvasMenu) parent = menuTransform.Get();
    SceneObject& copy = world.Instantiate(menuTemplate->Owner(), parent, false);
    if (!canvasMenu && parent) copy.SetPose(parent->Position(), parent->Rotation());
    copy.SetActive(false);
    Menu* menu = copy.GetComponent<Menu>();
    if (!menu) return nullptr;
    // Through this event the menu leaves the map and the stack when it is destroyed.
    menu->OnDestroyed.Subscribe(this, &MenuManager::InstanceDestroyed);
    menuInstances[&menu->Type()] = menu;
    return menu;
}

void MenuManager::InstanceDestroyed(Menu& menu) {
    // Only its own entry: a newer instance of the same type may have taken its place.
    auto found = menuInstances.find(&menu.Type());
    if (found != menuInstances.end() && found->second == &menu) menuInstances.erase(found);
    std::erase_if(menuStack, [&](const Ref<Menu>& entry) { return entry == &menu || !entry; });
}

int MenuManager::IndexOf(const Menu& menu) const {
    for (std::size_t i = 0; i < menuStack.size(); ++i) {
        if (menuStack[i] == &menu) return static_cast<int>(i);
    }
    return -1;
}

// Looks upwards one entry at a time. In a stack A, B, C where B and C are overlays, A is shown
// because B and C both are; if C hides its previous menu, B is not shown and so neither is A. A
// menu outside the stack, or one under an emptied reference, counts as not shown.
bool MenuManager::ShouldBeShown(const Menu& menu) const {
    int index = IndexOf(menu);
    if (index < 0) return false;
    if (static_cast<std::size_t>(index) + 1 == menuStack.size()) return true;
    const Menu* above = menuStack[static_cast<std::size_t>(index) + 1].Get();
    return above && !above->HidePreviousMenu && ShouldBeShown(*above);
}

void MenuManager::ActivateMenu(Menu* menu) {
    if (!menu) {
        LogWarningFormat("Unable to activate menu because it is null.");
        return;
    }
    if (ActiveMenu() == menu) return;
    // A handler of the pending event may destroy the menu, and the raw pointer could not tell.
    Ref<Menu> handle(menu);
    OnMenuActivationPending.Raise(*menu);
    if (!handle) return;
    if (menu->ClearMenuStack) EraseStack();
    // The pending handlers, or those run while the stack was emptied, may have activated this menu
    // already; going on would start its transition and raise its event a second time.
    if (ActiveMenu() == menu) return;
    if (!menu->Owner().ActiveSelf()) menu->Owner().SetActive(true);

    // Read before the push, because afterwards the active menu is the new one.
    Ref<Menu> previous(ActiveMenu());
    // With a stack A, B, C, activating A finds index 0 and leaves B, C, A.
    int lower = IndexOf(*menu);
    if (lower >= 0) {
        // Already in the stack below: it moves to the top instead of being listed twice; it stays stacked.
        menuStack.erase(menuStack.begin() + lower);
        menuStack.push_back(handle);
    } else {
        menuStack.push_back(handle);
        menu->OnStackedInternal();
    }
    // OnStacked may have covered or closed the menu: it is shown only where it should be.
    if (handle && ShouldBeShown(*menu) && menu->TransitionHandler())
        menu->TransitionHandler()->StartTransition(true, false);
    // The previous menu is hidden last, and only if it still exists, is still stacked and was not
    // brought back into view by a callback.
    Menu* before = previous.Get();
    if (before && menu->HidePreviousMenu && before->IsStacked() && !ShouldBeShown(*before) &&
        before->TransitionHandler())
        before->TransitionHandler()->StartTransition(false, true);
    if (handle) FireOnChangedEvent(*menu);
}

Menu* MenuManager::DeactivateMenu() {
    Menu* top = ActiveMenu();
    if (!top) {
        ActivatePauseMenu();
        return nullptr;
    }
    Ref<Menu> menu(top);
    // Taken off the list before the menu is told, so that a callback reading the stack finds the
    // menu below as the active one.
    menuStack.erase(menuStack.begin() + IndexOf(*top));
    top->OnUnstackedInternal();
    if (!menu) return nullptr;
    OnMenuDeactivatedInternal(*top);
    if (!menu) return nullptr;
    // Reopened from its own close: it is on the stack again and already shown there.
    if (top->IsStacked()) return top;

    // An overlay never hid the menu below on its own account, so popping one starts no show
    // transition there and raises no activated event.
    Menu* below = ActiveMenu();
    if (below && top->HidePreviousMenu && below->TransitionHandler()) {
        below->TransitionHandler()->StartTransition(true, false);
        OnMenuActivated.Raise(*below);
    }
    if (menu && top->TransitionHandler()) top->TransitionHandler()->StartTransition(false, true);
    return menu.Get();
}

// Unregisters a popped menu that is not kept alive, so the next activation of its type copies the
// template afresh. A handler that reopened the menu leaves it stacked, and it then keeps its
// entry.
void MenuManager::OnMenuDeactivatedInternal(Menu& menu) {
    Hooks::Guard(*this, "a menu deactivated handler", [&] { OnMenuDeactivated.Raise(menu); });
    if (menu.KeepAlive || menu.IsStacked()) return;
    auto found = menuInstances.find(&menu.Type());
    if (found != menuInstances.end() && found->second == &menu) menuInstances.erase(found);
}

Menu* MenuManager::ActivatePauseMenu() {
    if (!PauseMenu) return nullptr;
    return ActivateMenu(PauseMenu->Type());
}

// The top menu goes through the full DeactivateMenu path; the others just get their unstacked
// call. The empty check matters because DeactivateMenu would open the pause menu.
void MenuManager::EraseStack() {
    if (menuStack.empty()) return;
    DeactivateMenu();
    // The loop runs over a copy, since an unstacked callback may push menus and change the real
    // list.
    std::vector<Ref<Menu>> rest = menuStack;
    menuStack.clear();
    for (const Ref<Menu>& entry : rest) {
        if (Menu* menu = entry.Get()) menu->OnUnstackedInternal();
    }
}

}  // namespace TessaroEngine::Gui
