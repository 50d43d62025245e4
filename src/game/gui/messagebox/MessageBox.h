#pragma once

// The game's older message box for the world-space GUI: a menu that hosts one content at a time (a 3D text with OK,
// Yes and No by default). No screen opens it today; the game's menu manager closes it before other menus come up
// and leaves it out of its activation event. Unlike the framework box, a content's button runs its handler first
// and closes the box after.

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "engine/gui/MenuManager.h"
#include "platform/base/Event.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/PerRun.h"

namespace Velmora::Gui {
class RewardReceivedMessageBoxContent;
}

namespace Velmora::Gui::MessageBox {

class MessageBox;

/// The base of the world-space contents of the game's box.
class MessageBoxContent : public Platform::Component {
public:
    using ButtonClickedHandler = Platform::Event<>;

    /// The box that hosts the content.
    Platform::Ref<Velmora::Gui::MessageBox::MessageBox> MessageBox;
    Platform::Event<> OnClosed;

    /// Raises the handler's event, then closes the box when this is still its content.
    void FireButtonEvent(ButtonClickedHandler& handler);
    /// Raises OnClosed and drops its handlers.
    void FireClosedEvent();
    virtual void UnbindEvents() {}

protected:
    void OnDisable() override;
    void OnApplicationQuit() override { isShuttingDown = true; }

private:
    bool isShuttingDown = false;
};

/// A 3D text with OK, or Yes and No, or no button.
class DefaultMessageBoxContent : public MessageBoxContent {
public:
    enum class MessageBoxOptions { OK = 0, YesNo = 1, None = 2 };

    Platform::Ref<Platform::TextMesh> TextMessage;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonOK;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonYes;
    Platform::Ref<TessaroEngine::Gui::Button> ButtonNo;
    Platform::Event<> OnOKClicked;
    Platform::Event<> OnYesClicked;
    Platform::Event<> OnNoClicked;

    static void Describe(Platform::Fields<DefaultMessageBoxContent>& fields);

    void Show(MessageBoxOptions options) { Show(std::string(), options); }
    /// Writes the text when one is given and shows the buttons of the options.
    void Show(const std::string& text, MessageBoxOptions options);
    void UnbindEvents() override;

protected:
    void OnCreate() override;

private:
    void OkPressed(TessaroEngine::Gui::GuiComponent&) { FireButtonEvent(OnOKClicked); }
    void YesPressed(TessaroEngine::Gui::GuiComponent&) { FireButtonEvent(OnYesClicked); }
    void NoPressed(TessaroEngine::Gui::GuiComponent&) { FireButtonEvent(OnNoClicked); }
};

/// The box: an overlay menu over the one below. It names itself as the instance while it is on the stack.
class MessageBox : public TessaroEngine::Gui::Menu {
public:
    Platform::Ref<Platform::SceneObject> ContentRoot;
    Platform::Ref<DefaultMessageBoxContent> DefaultContent;
    Platform::Ref<Velmora::Gui::RewardReceivedMessageBoxContent> RewardReceivedContent;  ///< kept; the box uses none
    /// The current content, or none.
    Platform::Ref<Velmora::Gui::MessageBox::MessageBoxContent> MessageBoxContent;

    static void Describe(Platform::Fields<Velmora::Gui::MessageBox::MessageBox>& fields);

    /// The box while it exists and has not left the stack; null otherwise.
    static Velmora::Gui::MessageBox::MessageBox* Instance();
    /// The box on top when it is one; otherwise the scene's box, activated.
    static Velmora::Gui::MessageBox::MessageBox* Show();
    static DefaultMessageBoxContent* Show(const std::string& text, DefaultMessageBoxContent::MessageBoxOptions options);
    template <class T>
    static T* Show(const T& contentTemplate) {
        Velmora::Gui::MessageBox::MessageBox* box = Show();
        return box ? &box->SetContent(contentTemplate) : nullptr;
    }

    /// Replaces the content (the old one's closed event is raised) with a copy of the template.
    template <class T>
    T& SetContent(const T& contentTemplate) {
        return static_cast<T&>(SetContentFrom(contentTemplate));
    }
    Velmora::Gui::MessageBox::MessageBoxContent& SetContentFrom(
        const Velmora::Gui::MessageBox::MessageBoxContent& contentTemplate);
    void DestroyContent(bool fireClosedEvent);

protected:
    void OnCreate() override;
    void OnStacked() override;
    void OnUnstacked() override;
    void OnDestroyInternal() override;

private:
    static inline Platform::PerRun<Platform::Ref<Velmora::Gui::MessageBox::MessageBox>> instance;
};

}  // namespace Velmora::Gui::MessageBox

template <>
struct Platform::EnumNames<Velmora::Gui::MessageBox::DefaultMessageBoxContent::MessageBoxOptions> {
    static std::span<
        const std::pair<std::string_view, Velmora::Gui::MessageBox::DefaultMessageBoxContent::MessageBoxOptions>>
    Values() {
        using O = Velmora::Gui::MessageBox::DefaultMessageBoxContent::MessageBoxOptions;
        static constexpr std::pair<std::string_view, O> values[] = {
            {"OK", O::OK}, {"YesNo", O::YesNo}, {"None", O::None}};
        return values;
    }
};
