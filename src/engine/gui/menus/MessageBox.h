#pragma once

// The message box: the one modal question of the canvas UI. It lies over the current screen without hiding it, dims
// the background, blocks input to what is below, and offers a title, a text and a row of option buttons (OK, Yes and
// No, Cancel, or none). In place of the text it can host a content panel made from a template, which brings its own
// layout and buttons. It is shown through static calls that return the box or the panel, so callers subscribe to
// the button events after showing it; a press closes the box before the handlers run, and the box closes itself as
// soon as any other menu is about to be activated.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "engine/gui/SlidePanel.h"
#include "platform/base/Format.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"

namespace TessaroEngine::Gui::Menus {

class MessageBox;

/// A header and a body for a message box.
struct DialogMessage {
    std::string HeaderText;
    std::string BodyText;

    DialogMessage() = default;
    DialogMessage(std::string headerText, std::string bodyText)
        : HeaderText(std::move(headerText)), BodyText(std::move(bodyText)) {}

    /// A copy with the body formatted ("{0}"); this one is left as it is.
    template <class... Args>
    DialogMessage FormatBody(const Args&... args) const {
        return {HeaderText, Platform::Format(BodyText, args...)};
    }
    DialogMessage FormatBody(std::span<const Platform::FormatArg> args) const {
        return {HeaderText, Platform::FormatList(BodyText, args)};
    }
    static void Describe(Platform::Fields<DialogMessage>& fields);
};

/// The base of the content panels a message box can host.
class MessageBoxPanel : public Platform::Component {
public:
    bool ShowTitle = false;
    std::string Title;

    static void Describe(Platform::Fields<MessageBoxPanel>& fields);

    Menus::MessageBox* MessageBox() const { return messageBox.Get(); }
    /// Attaches the panel to a box: the box takes the panel's title, then OnMessageBoxSet runs.
    void SetMessageBox(Menus::MessageBox* box);
    Platform::RectTransform* Rect() const { return rect.Get(); }
    void FireButtonEvent(const std::function<void()>& callback);
    void Close();

protected:
    void OnCreate() override;
    virtual void OnMessageBoxSet() {}

private:
    Platform::Ref<Menus::MessageBox> messageBox;
    Platform::Ref<Platform::RectTransform> rect;
};

class MessageBox : public Menu {
public:
    enum class MessageBoxOptions { None = 0, Ok = 1, YesNo = 2, Cancel = 3 };

    Platform::Ref<Platform::RectTransform> BlockingPanel;
    Platform::Ref<Platform::RectTransform> BoxRoot;
    Platform::Ref<Platform::RectTransform> ContentRoot;
    Platform::Ref<Platform::RectTransform> TitleBar;
    Platform::Ref<Platform::RectTransform> TitleTextBackground;
    Platform::Ref<Platform::RectTransform> MaxSizeRectangle;
    Platform::Ref<Gui::SlidePanel> SlidePanel;
    Platform::Ref<Platform::Image> BackgroundFadeImage;
    Platform::Color BackgroundHiddenColor{0.0f, 0.0f, 0.0f, 0.0f};
    Platform::Color BackgroundShowingColor{0.0f, 0.0f, 0.0f, 0.25f};
    Platform::Ref<Platform::Text> TitleText;
    Platform::Ref<Platform::Text> MessageText;
    /// The main option (OK, Yes, Cancel); the other options use SecondaryButtonTemplate when it is set.
    Platform::Ref<DnButton> ButtonTemplate;
    Platform::Ref<DnButton> SecondaryButtonTemplate;
    Platform::Ref<Platform::RectTransform> ButtonsRoot;
    float TitleHeight = 110.0f;    ///< canvas units
    float ButtonsHeight = 170.0f;  ///< canvas units, the row with its margins
    float ContentPadding = 48.0f;  ///< canvas units around the text

    Platform::Event<> OnOkClicked;
    Platform::Event<> OnYesClicked;
    Platform::Event<> OnNoClicked;
    Platform::Event<> OnCancelClicked;

    static void Describe(Platform::Fields<MessageBox>& fields);

    static MessageBox* Show();
    static MessageBox* Show(const std::string& text, MessageBoxOptions options);
    static MessageBox* Show(const std::string& title, const std::string& text, MessageBoxOptions options);
    static MessageBox* Show(const DialogMessage& message, MessageBoxOptions options);
    template <class T>
    static T* Show(const T& panelTemplate) {
        MessageBox* box = Show();
        return box ? &box->SetContent(panelTemplate) : nullptr;
    }

    virtual void SetOptions(MessageBoxOptions options);
    template <class T>
    T& SetContent(const T& panelTemplate) {
        return static_cast<T&>(SetContentPanel(panelTemplate));
    }
    MessageBoxPanel& SetContentPanel(const MessageBoxPanel& panelTemplate);
    /// Removes the content panel; the message text stays, hidden until a text is shown again.
    void ClearContent();
    MessageBoxPanel* Content() const { return content.Get(); }
    Platform::Button& AddButton(const std::string& text, std::function<void()> callback);
    void FireButtonEvent(const std::function<void()>& callback);
    virtual void UnbindButtonEvents();
    void SetTitle(const std::string& title) override;

    bool CloseAfterSelection() const { return closeAfterSelection; }
    void SetCloseAfterSelection(bool close) { closeAfterSelection = close; }
    bool BlocksMenuInput() const { return BlockingPanel && BlockingPanel->Owner().ActiveSelf(); }
    void SetBlocksMenuInput(bool blocks);
    std::string Text() const { return MessageText ? MessageText->Content : std::string(); }
    /// Shows the text, in place of a content panel if there was one.
    void SetText(const std::string& text);
    bool ShowTitle() const { return TitleBar && TitleBar->Owner().ActiveSelf(); }
    void SetShowTitle(bool show);
    Platform::Vector2 MinSize() const { return minSize; }
    void SetMinSize(Platform::Vector2 size) { minSize = size; }
    Platform::Vector2 MaxSize() const;
    void SetMaxSize(Platform::Vector2 size);
    Platform::Vector2 Size() const { return BoxRoot ? BoxRoot->SizeDelta : Platform::Vector2(0.0f); }
    const std::vector<Platform::Ref<Platform::Button>>& Buttons() const { return buttons; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnStacked() override;
    void OnUnstacked() override;

private:
    void OtherMenuPending(Menu& menu);
    /// Sizes the box around its title, content and buttons, inside MaxSize; a content panel asks for its height
    /// with a layout element (MinHeight).
    void FitLayout();

    bool closeAfterSelection = true;
    Platform::Vector2 minSize{0.0f};
    Platform::Vector2 maxSize{1000.0f, 900.0f};
    std::vector<Platform::Ref<Platform::Button>> buttons;
    Platform::Ref<MessageBoxPanel> content;
};

}  // namespace TessaroEngine::Gui::Menus

namespace Platform {
template <>
struct EnumNames<TessaroEngine::Gui::Menus::MessageBox::MessageBoxOptions> {
    static std::span<const std::pair<std::string_view, TessaroEngine::Gui::Menus::MessageBox::MessageBoxOptions>>
    Values() {
        using O = TessaroEngine::Gui::Menus::MessageBox::MessageBoxOptions;
        static constexpr std::pair<std::string_view, O> values[] = {
            {"None", O::None}, {"Ok", O::Ok}, {"YesNo", O::YesNo}, {"Cancel", O::Cancel}};
        return values;
    }
};
}  // namespace Platform
