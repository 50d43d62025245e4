#pragma once

// Every menu shows and hides itself through one transition handler on its object. The menu manager asks for a show,
// or for a hide followed by deactivation; the handler activates the menu's object, tells the menu about focus and
// the start, waits its delay, animates, tells the menu that the transition ended and, after a hide, deactivates
// the menu and destroys it when nothing needs it any more. Everything runs on unscaled time, so menus come and go
// while the game is paused. At most one step a frame.

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/SlidePanel.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Gui {

class Menu;
class TransitionHandler;

/// The transition in progress: who runs it and whether it opens the menu.
struct TransitionEventArgs {
    Gui::TransitionHandler* TransitionHandler = nullptr;
    bool IsOpening = false;
};

class TransitionHandler : public Platform::Component {
public:
    float ShowDelay = 0.0f;  ///< seconds of unscaled time before a show animates
    float HideDelay = 0.0f;  ///< seconds of unscaled time before a hide animates
    TransitionEventArgs EventArgs;

    static void Describe(Platform::Fields<TransitionHandler>& fields);

    /// Starts a show or a hide; a running transition is replaced without ending.
    void StartTransition(bool show, bool shouldHideOnFinish);
    /// Finishes the running transition at once; nothing when none runs.
    virtual void EndTransition();
    bool IsTransitioning() const { return isTransitioning; }
    Gui::Menu* Menu() const { return menu.Get(); }

    void ActivateMenu();
    virtual void DeactivateMenu(bool destroyMenu);

protected:
    void OnCreate() override;
    void OnFrame() override { Step(); }

    virtual void PrepareForTransition();
    virtual void FinalizeTransition();
    virtual void StartTransitionInternal() = 0;
    virtual void UpdateTransition() = 0;

    Platform::RectTransform* Rect() const { return rect.Get(); }
    void TakeMenu();

private:
    void Step();

    Platform::Ref<Gui::Menu> menu;
    Platform::Ref<Platform::RectTransform> rect;
    bool hideOnFinish = false;
    bool isUpdatingTransition = false;
    bool isTransitioning = false;
    double transitionStartTime = 0.0;  ///< unscaled seconds
    bool isStartPending = false;
    std::int64_t lastFrame = -1;
};

/// Shows and hides at once.
class DefaultTransitionHandler : public TransitionHandler {
protected:
    void PrepareForTransition() override;
    void StartTransitionInternal() override { EndTransition(); }
    void UpdateTransition() override {}
};

/// Fades the whole menu in and out through one group alpha.
class FadeTransitionHandler : public TransitionHandler {
public:
    float Speed = 15.0f;  ///< share of the remaining way a second
    static void Describe(Platform::Fields<FadeTransitionHandler>& fields);
    Platform::CanvasGroup* Group() const { return group.Get(); }

protected:
    void OnCreate() override;
    void PrepareForTransition() override;
    void FinalizeTransition() override;
    void StartTransitionInternal() override {}
    void UpdateTransition() override;

private:
    Platform::Ref<Platform::CanvasGroup> group;
};

enum class SlideTransitionDirection { Left = 0, Right = 1, Up = 2, Down = 3 };

/// Slides the menu in from one side of the screen and back out to it.
class SlideTransitionHandler : public TransitionHandler {
public:
    SlideTransitionDirection Direction = SlideTransitionDirection::Right;
    float Speed = 15.0f;  ///< share of the remaining way a second
    static void Describe(Platform::Fields<SlideTransitionHandler>& fields);

protected:
    void PrepareForTransition() override;
    void FinalizeTransition() override;
    void StartTransitionInternal() override {}
    void UpdateTransition() override;
    virtual Platform::Vector2 GetStartPosition();
    virtual Platform::Vector2 GetEndPosition();
    virtual bool IsSlideDone();

private:
    static constexpr std::array<Platform::Vector2, 4> directions{
        {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, -1.0f}}};
    Platform::Vector2 OffScreen() const;
    Platform::Vector2 startPosition{0.0f};
    Platform::Vector2 endPosition{0.0f};
};

/// Drives the menu's slide panels and ends when they all stopped.
class SlidePanelTransitionHandler : public TransitionHandler {
public:
    std::vector<Platform::Ref<SlidePanel>> SlidePanels;
    static void Describe(Platform::Fields<SlidePanelTransitionHandler>& fields);

protected:
    void PrepareForTransition() override;
    void StartTransitionInternal() override;
    void UpdateTransition() override;
};

}  // namespace TessaroEngine::Gui

namespace Platform {
template <>
struct EnumNames<TessaroEngine::Gui::SlideTransitionDirection> {
    static std::span<const std::pair<std::string_view, TessaroEngine::Gui::SlideTransitionDirection>> Values() {
        using D = TessaroEngine::Gui::SlideTransitionDirection;
        static constexpr std::pair<std::string_view, D> values[] = {
            {"Left", D::Left}, {"Right", D::Right}, {"Up", D::Up}, {"Down", D::Down}};
        return values;
    }
};
}  // namespace Platform
