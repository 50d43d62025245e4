#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "platform/base/Event.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace Velmora::Management {

enum class TutorialMessageBoxOptions { None = 0, Ok = 1, YesNo = 2, Cancel = 3 };

/// The speech bubble of the tutorials: a title, a text and up to two answers, gliding to wherever each message
/// asks to stand. It is no menu, so it never changes which menu is on top; a full-screen panel under it swallows
/// every press but its own buttons' and the tutorial's overlay buttons', which lie above it. The box sizes itself
/// around its text, within the width kept in MaxSize and at least MinSize.
class TutorialMessageBox : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> RaycastBlockingPanel;
    /// The content: where pointer lines start, and where the minimum size is kept.
    Platform::Ref<Platform::RectTransform> ContentRoot;
    /// Its size is the box's largest; each message writes its width here.
    Platform::Ref<Platform::RectTransform> MaxSizeRectangle;
    Platform::Ref<Platform::Text> TitleText;  ///< may be none: titles are then ignored
    Platform::Ref<Platform::Text> MessageText;
    Platform::Ref<TessaroEngine::Gui::DnButton> ButtonTemplate;  ///< inactive pattern of the first answer
    /// Inactive pattern of the answers after the first (a quieter "No"); none: the first pattern serves all.
    Platform::Ref<TessaroEngine::Gui::DnButton> SecondaryButtonTemplate;
    Platform::Ref<Platform::RectTransform> ButtonRoot;  ///< the row of answers; hidden when empty
    float MovementSpeed = 10.0f;                        ///< share of the way to the target a second
    float ContentPadding = 44.0f;                       ///< canvas units inside the box's edges
    float Spacing = 22.0f;                              ///< canvas units between title, text and answers
    bool CloseAfterSelection = false;
    /// The anchored position the box glides to, canvas units.
    Platform::Vector3 TargetPosition{0.0f};

    Platform::Event<> OnYesClicked;
    Platform::Event<> OnNoClicked;
    Platform::Event<> OnOkClicked;
    Platform::Event<> OnCancelClicked;
    Platform::Event<> OnButtonClicked;
    Platform::Event<> OnClosed;

    /// Where the box waits below the screen before it first glides in, canvas units.
    static constexpr Platform::Vector2 EntryPosition{0.0f, -2000.0f};

    static void Describe(Platform::Fields<TutorialMessageBox>& fields);

    Platform::RectTransform* Rect() const { return rectTransform.Get(); }
    Platform::Vector2 Size() const { return rectTransform ? rectTransform->SizeDelta : Platform::Vector2(0.0f); }
    Platform::Vector2 MinSize() const;
    void SetMinSize(Platform::Vector2 size);
    Platform::Vector2 MaxSize() const;
    void SetMaxSize(Platform::Vector2 size);
    const std::vector<Platform::Ref<TessaroEngine::Gui::DnButton>>& Buttons() const { return buttons; }

    void SetContent(const std::string& title, const std::string& message);
    /// New anchors and pivot with the box's centre kept where it is, and the message's width limit.
    void ConfigureRectTransform(Platform::Vector2 anchors, Platform::Vector2 pivot, float maxWidth);
    /// Replaces the answers; the answer events lose their handlers, so subscribe after this.
    void SetOptions(TutorialMessageBoxOptions options);
    void RemoveButtons();
    TessaroEngine::Gui::DnButton& AddButton(const std::string& text, std::function<void()> callback);
    void FireButtonEvent(const std::function<void()>& callback);
    /// Destroys the box at the end of the frame; its blocking panel goes with it and OnClosed is raised.
    void Close();

    /// Lays the box out around its content now; the frame hook does it every frame.
    void FitLayout();

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnClosedInternal();

    Platform::Ref<Platform::RectTransform> rectTransform;
    Platform::Ref<Platform::LayoutElement> contentLayoutElement;
    std::vector<Platform::Ref<TessaroEngine::Gui::DnButton>> buttons;
};

/// The plain menu that tells of the keyboard's driving keys.
class KeyboardInfoMenu : public TessaroEngine::Gui::Menu {};

}  // namespace Velmora::Management

template <>
struct Platform::EnumNames<Velmora::Management::TutorialMessageBoxOptions> {
    static std::span<const std::pair<std::string_view, Velmora::Management::TutorialMessageBoxOptions>> Values() {
        using O = Velmora::Management::TutorialMessageBoxOptions;
        static constexpr std::pair<std::string_view, O> values[] = {
            {"None", O::None}, {"Ok", O::Ok}, {"YesNo", O::YesNo}, {"Cancel", O::Cancel}};
        return values;
    }
};
