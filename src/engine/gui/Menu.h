#pragma once

// Every screen that takes the player's attention is a menu: a component derived from Menu on an object copied from
// a template. Each scene's MenuManager keeps the live menus in a stack; the top one is active and alone has focus:
// it gets the back key, and the rest of the game asks it whether it is in front. Menus are addressed by their exact
// run-time type, one template and one live instance per type. Showing and hiding goes through the menu's
// transition handler (TransitionHandler.h), on unscaled time.

#include <string>
#include <vector>

#include "engine/gui/TransitionHandler.h"
#include "platform/base/Event.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Gui {

class MenuManager;

class Menu : public Platform::Component {
public:
    bool SupportsBackButton = true;  ///< the back button is shown and the back key honoured
    bool UseBackToClose = true;      ///< a back press closes the menu
    bool ClearMenuStack = false;     ///< activating this menu first empties the stack
    bool HidePreviousMenu = true;    ///< false: an overlay over the menu below
    bool KeepAlive = false;          ///< stays registered, and is not destroyed, when it leaves the stack
    Platform::Ref<Platform::Button> BackButton;

    using CloseEventHandler = Platform::Event<>;

    CloseEventHandler OnClosed;
    Platform::Event<Menu&> OnDestroyed;

    static void Describe(Platform::Fields<Menu>& fields);

    const std::string& Title() const { return title; }
    void SetTitleText(const std::string& text) { SetTitle(text); }
    bool IsStacked() const { return isStacked; }
    Gui::TransitionHandler* TransitionHandler() const { return transitionHandler.Get(); }
    /// The menu's own rectangle; null for a world-space menu.
    Platform::RectTransform* Rect() const { return rect.Get(); }

    /// Pops the menu when it is the active one; otherwise nothing.
    void Close();
    /// The current scene's menu manager has this menu on top.
    bool HasFocus() const;
    void PressBack();
    virtual void OnBackPressed();
    virtual void Destroy();
    virtual void SetTitle(const std::string& text) { title = text; }

    /// Replaces the transition handler: the old one ends its transition and goes.
    template <class T>
    T& SetTransitionHandler() {
        ReplaceTransitionHandler();
        SceneObject& host = rect ? rect->Owner() : Owner();
        T& handler = host.GetOrAddComponent<T>();
        transitionHandler = &handler;
        return handler;
    }

    void OnStackedInternal();
    void OnUnstackedInternal();

    /// True for the first menu that asks in a frame in which the back key was released: one release is one back.
    static bool ConsumeBackKey();

protected:
    using SceneObject = Platform::SceneObject;
    friend class TransitionHandler;
    friend class MenuManager;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    virtual void OnDestroyInternal() {}
    virtual void OnStacked() {}
    virtual void OnUnstacked() {}
    virtual void OnGainedFocus() {}
    virtual void OnLostFocus() {}
    virtual void OnReEnabled() {}
    virtual void OnTransitionStarted(const TransitionEventArgs&) {}
    virtual void OnTransitionEnded(const TransitionEventArgs&) {}

private:
    void ReplaceTransitionHandler();
    void BackButtonClicked() { OnBackPressed(); }

    std::string title = "Unnamed menu";
    Platform::Ref<Platform::RectTransform> rect;
    Platform::Ref<Gui::TransitionHandler> transitionHandler;
    bool isStacked = false;
};

/// The menu templates of a scene.
class MenuDatabase : public Platform::Component {
public:
    std::vector<Platform::Ref<Menu>> Menus;
    static void Describe(Platform::Fields<MenuDatabase>& fields);
};

}  // namespace TessaroEngine::Gui
