#pragma once

#include <map>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Menu.h"

namespace TessaroEngine::Gui {

/// The menu stack of one scene. Activation by type reuses the live instance of exactly that type or copies the
/// template of exactly that type; events tell when a menu is about to be activated, was activated (or shown again)
/// and was popped. Handlers may change the stack from inside the events: every step reads the stack again.
class MenuManager : public Core::Manager<MenuManager> {
public:
    Platform::Ref<Gui::MenuDatabase> MenuDatabase;
    Platform::Ref<Menu> StartingMenu;
    Platform::Ref<Menu> PauseMenu;

    using MenuEventHandler = Platform::Event<Menu&>;

    MenuEventHandler OnMenuActivated;
    MenuEventHandler OnMenuDeactivated;
    MenuEventHandler OnMenuActivationPending;

    static void Describe(Platform::Fields<MenuManager>& fields);

    bool IsPersistentManager() const override { return false; }

    /// The Escape (back) key may close menus.
    static bool UseHardwareBackButton();
    static void SetUseHardwareBackButton(bool use);

    Menu* ActivateMenu(const Platform::TypeInfo& type);
    template <class T>
    T* ActivateMenu() {
        return dynamic_cast<T*>(ActivateMenu(Platform::TypeOf<T>()));
    }
    /// Pushes and shows any menu; a menu already lower in the stack moves to the top.
    virtual void ActivateMenu(Menu* menu);
    /// Pops and hides the top menu; on an empty stack opens the pause menu and gives null.
    Menu* DeactivateMenu();
    Menu* ActivatePauseMenu();
    Menu* ActiveMenu() const;
    const std::vector<Platform::Ref<Menu>>& MenuStack() const { return menuStack; }

    Menu* GetMenu(const Platform::TypeInfo& type) const;
    template <class T>
    T* GetMenu() const {
        return dynamic_cast<T*>(GetMenu(Platform::TypeOf<T>()));
    }
    Menu* GetMenuTemplate(const Platform::TypeInfo& type) const;
    template <class T>
    T* GetMenuTemplate() const {
        return dynamic_cast<T*>(GetMenuTemplate(Platform::TypeOf<T>()));
    }

    Menu* InstantiateMenu(Menu* menuTemplate);
    void EraseStack();
    Platform::SceneObject* MenuTransform() const { return menuTransform.Get(); }

protected:
    void AwakeManager() override;
    void StartManager() override;
    virtual void FireOnChangedEvent(Menu& menu) { OnMenuActivated.Raise(menu); }
    virtual void OnMenuDeactivatedInternal(Menu& menu);

private:
    struct BackSwitch {
        bool Use = true;
    };
    static inline Platform::PerRun<BackSwitch> useHardwareBackButton;

    void InstanceDestroyed(Menu& menu);
    /// Shown: on top, or under an overlay that is shown itself.
    bool ShouldBeShown(const Menu& menu) const;
    int IndexOf(const Menu& menu) const;

    Platform::Ref<GuiManager> guiManager;
    Platform::Ref<Platform::SceneObject> menuTransform;
    std::vector<Platform::Ref<Menu>> menuStack;
    std::map<const Platform::TypeInfo*, Platform::Ref<Menu>> menuTemplates;
    std::map<const Platform::TypeInfo*, Platform::Ref<Menu>> menuInstances;
};

}  // namespace TessaroEngine::Gui
