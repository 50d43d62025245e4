#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "platform/base/Object.h"
#include "platform/base/TypeInfo.h"
#include "platform/math/Math.h"

namespace Velmora::Management {

class TutorialMessage;
class TutorialMessageBox;

/// One step of a tutorial, bound to a menu type: while a menu of that type (or a subclass) is on top of the stack,
/// or right under a framework message box, the step is in context, shows its message and points at what to press.
/// A step without a menu type is always in context. Concrete steps override OnEnteredContext.
class TutorialStep : public Platform::Object {
public:
    static constexpr float DefaultMaxWidth = 900.0f;  ///< canvas units
    static constexpr std::string_view DefaultTitle = "Tutorial";

    std::string Id;
    const Platform::TypeInfo* MenuType = nullptr;  ///< none: always in context
    bool IsInCorrectContext = false;               ///< at the last evaluation

    TutorialStep(std::string id, const Platform::TypeInfo* menuType) : Id(std::move(id)), MenuType(menuType) {}

    virtual bool EvaluateContext();
    /// Brings up the menu of the step's type when another is active; nothing without a template for it.
    virtual void ForceContext();
    virtual void OnEnable() { IsInCorrectContext = false; }
    virtual void OnDisable() {}
    virtual void OnEnteredContext() {}
    virtual void OnLeftContext() {}

    /// Evaluates the context and calls OnEnteredContext or OnLeftContext when it changed.
    void UpdateContext();
    void Update() { UpdateContext(); }
    void OnLeftContextInternal() { OnLeftContext(); }
    bool IsContextMenu(const TessaroEngine::Gui::Menu& menu) const;

    static const std::vector<Platform::Ref<TessaroEngine::Gui::Menu>>* GetMenuStack();
    static TessaroEngine::Gui::Menu* GetActiveMenu();

    /// The step's context menu: the top of the stack when it is one, else the menu under the top when that is one;
    /// null when neither is, or it is not a T.
    template <class T>
    T* GetMenu() const {
        return dynamic_cast<T*>(FindContextMenu());
    }

    /// The running tutorial's text of that ID; empty when no tutorial runs or the ID is unknown.
    static std::string GetText(std::string_view id);
    std::string GetText() const { return GetText(Id); }

    /// The running tutorial's message of the step's ID, where it asks to stand; null (and a warning) without one.
    TutorialMessageBox* ShowMessage();
    TutorialMessageBox* ShowMessage(const TutorialMessage& message);
    TutorialMessageBox* ShowMessage(const std::string& text);
    TutorialMessageBox* ShowMessage(const std::string& text, Platform::Vector2 pivot, Platform::Vector2 position,
                                    float maxWidth);
    TutorialMessageBox* ShowMessage(Platform::Vector2 pivot, Platform::Vector2 position, float maxWidth);
    TutorialMessageBox* ShowMessage(Platform::Vector2 anchors, Platform::Vector2 pivot, Platform::Vector2 position,
                                    float maxWidth);
    TutorialMessageBox* ShowMessage(const std::string& text, Platform::Vector2 anchors, Platform::Vector2 pivot,
                                    Platform::Vector2 position, float maxWidth);
    /// Every form ends here: the shared box is made when none is live, filled, placed, and glides to the position.
    static TutorialMessageBox* ShowMessage(const std::string& title, const std::string& text, Platform::Vector2 anchors,
                                           Platform::Vector2 pivot, Platform::Vector2 position, float maxWidth);

    void GoToStep(TutorialStep& step);
    void GoToNextStep();

    /// The one live tutorial message box, shared by all steps; null when none is live.
    static TutorialMessageBox* MessageBox();
    static void CloseMessageBox();

private:
    TessaroEngine::Gui::Menu* FindContextMenu() const;
    /// Forgets the shared box when it is the one that closed.
    static void OnMessageBoxClosed(const Platform::Ref<TutorialMessageBox>& box);
};

}  // namespace Velmora::Management
