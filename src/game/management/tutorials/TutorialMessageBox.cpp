/*
 * Runs a tutorial bubble on the canvas: OnCreate puts the box and its blocking panel under the UI
 * root, and each frame glides the box toward TargetPosition and refits it to its text. Answer
 * buttons are cloned from hidden patterns, and a press travels from the button through
 * FireButtonEvent to the matching answer event and then to OnButtonClicked. The panel sits beside
 * the box rather than inside it, so teardown removes it separately before raising OnClosed.
 */
#include "game/management/tutorials/TutorialMessageBox.h"

#include <algorithm>

#include "engine/core/TessaroCore.h"
#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiManager.h"
#include "engine/tools/Extensions.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

using namespace Platform;
using TessaroEngine::Gui::DnButton;

namespace {

/// The canvas root that every tutorial element lives under; null without a GUI manager or UI root.
SceneObject* UiRootObject() {
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    auto* root = gui ? gui->UiRoot() : nullptr;
    return root && root->Root ? &root->Root->Owner() : nullptr;
}

/// A band across the top of its parent, inset from the sides, at a distance from the top.
void PlaceRow(RectTransform& rect, float inset, float fromTop, float height) {
    // Stretched anchors make SizeDelta.x a difference from the parent's width: an inset of 44 in a
    // parent 600 wide gives -88, so the row is 512 wide. The top pivot makes AnchoredPosition.y
    // the row's upper edge.
    rect.AnchorMin = {0.0f, 1.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    rect.Pivot = {0.5f, 1.0f};
    rect.SizeDelta = {-2.0f * inset, height};
    rect.AnchoredPosition = {0.0f, -fromTop};
}

}  // namespace

void TutorialMessageBox::Describe(Fields<TutorialMessageBox>& fields) {
    fields.Add("RaycastBlockingPanel", &TutorialMessageBox::RaycastBlockingPanel)
        .Add("ContentRoot", &TutorialMessageBox::ContentRoot)
        .Add("MaxSizeRectangle", &TutorialMessageBox::MaxSizeRectangle)
        .Add("TitleText", &TutorialMessageBox::TitleText)
        .Add("MessageText", &TutorialMessageBox::MessageText)
        .Add("ButtonTemplate", &TutorialMessageBox::ButtonTemplate)
        .Add("SecondaryButtonTemplate", &TutorialMessageBox::SecondaryButtonTemplate)
        .Add("ButtonRoot", &TutorialMessageBox::ButtonRoot)
        .Add("MovementSpeed", &TutorialMessageBox::MovementSpeed)
        .Add("ContentPadding", &TutorialMessageBox::ContentPadding)
        .Add("Spacing", &TutorialMessageBox::Spacing);
}

void TutorialMessageBox::OnCreate() {
    rectTransform = GetComponent<RectTransform>();
    if (ContentRoot) contentLayoutElement = &ContentRoot->Owner().GetOrAddComponent<LayoutElement>();
    buttons.clear();
    if (ButtonTemplate) ButtonTemplate->Owner().SetActive(false);
    if (SecondaryButtonTemplate) SecondaryButtonTemplate->Owner().SetActive(false);

    if (SceneObject* root = UiRootObject()) {
        if (RaycastBlockingPanel) {
            SceneObject& panel = RaycastBlockingPanel->Owner();
            panel.SetParent(root, false);
            // The panel is moved to the end first and the box after it, so the box lies above the
            // panel and its buttons can be pressed.
            panel.SetAsLastSibling();
            TessaroEngine::Tools::RectTransformExtensions::FullStretch(*RaycastBlockingPanel);
        }
        if (rectTransform) {
            Owner().SetParent(root, false);
            Owner().SetAsLastSibling();
        }
    }
    Owner().SetLocalScale(Vector3(1.0f));
    if (rectTransform) rectTransform->AnchoredPosition = EntryPosition;
    // AddButton throws DeadReference when ButtonTemplate is unset, so a box without one fails
    // here.
    SetOptions(TutorialMessageBoxOptions::Ok);
}

void TutorialMessageBox::OnFrame() {
    if (rectTransform) {
        Vector2 current = rectTransform->AnchoredPosition;
        Vector2 goal(TargetPosition.x, TargetPosition.y);
        // The step is a share of the remaining way, so the glide slows near the goal. At speed 10
        // a frame of 0.016 s takes y from -2000 to -1680 for a goal of 0; from 0.1 s up the clamp
        // lands it exactly instead of overshooting.
        float t = Math::Clamp01(Time().DeltaTime() * MovementSpeed);
        rectTransform->AnchoredPosition = Math::Lerp(current, goal, t);
    }
    FitLayout();
}

void TutorialMessageBox::OnDestroy() {
    // During shutdown the panel is left alone and OnClosed is not raised.
    if (TessaroEngine::Gui::CoreLink::IsShuttingDown()) return;
    OnClosedInternal();
}

void TutorialMessageBox::OnClosedInternal() {
    if (RaycastBlockingPanel) {
        if (World* world = GetWorld()) world->Destroy(RaycastBlockingPanel->Owner());
    }
    OnClosed.Raise();
}

// The minimum lives in the content's LayoutElement, found in OnCreate; without it this reads zero
// and SetMinSize does nothing.
Vector2 TutorialMessageBox::MinSize() const {
    return contentLayoutElement ? contentLayoutElement->MinSize() : Vector2(0.0f);
}

void TutorialMessageBox::SetMinSize(Vector2 size) {
    if (!contentLayoutElement) return;
    contentLayoutElement->MinWidth = size.x;
    contentLayoutElement->MinHeight = size.y;
}

Vector2 TutorialMessageBox::MaxSize() const { return MaxSizeRectangle ? MaxSizeRectangle->SizeDelta : Vector2(0.0f); }

void TutorialMessageBox::SetMaxSize(Vector2 size) {
    if (MaxSizeRectangle) MaxSizeRectangle->SizeDelta = size;
}

void TutorialMessageBox::SetContent(const std::string& title, const std::string& message) {
    if (TitleText) TitleText->Content = title;
    if (MessageText) MessageText->Content = message;
}

void TutorialMessageBox::ConfigureRectTransform(Vector2 anchors, Vector2 pivot, float maxWidth) {
    if (rectTransform)
        TessaroEngine::Tools::RectTransformExtensions::SetAnchors(*rectTransform, anchors, anchors, pivot);
    // Only the width limit changes; the height is written back as it was, and FitLayout does not
    // read it.
    SetMaxSize({maxWidth, MaxSize().y});
}

void TutorialMessageBox::SetOptions(TutorialMessageBoxOptions options) {
    RemoveButtons();
    switch (options) {
        case TutorialMessageBoxOptions::Ok:
            AddButton("Ok", [this] { OnOkClicked.Raise(); });
            break;
        case TutorialMessageBoxOptions::YesNo:
            AddButton("Yes", [this] { OnYesClicked.Raise(); });
            AddButton("No", [this] { OnNoClicked.Raise(); });
            break;
        case TutorialMessageBoxOptions::Cancel:
            AddButton("Cancel", [this] { OnCancelClicked.Raise(); });
            break;
        case TutorialMessageBoxOptions::None:
            break;
    }
}

void TutorialMessageBox::RemoveButtons() {
    World* world = GetWorld();
    for (const auto& button : buttons) {
        if (button && world) world->Destroy(button->Owner());
    }
    buttons.clear();
    if (ButtonRoot) ButtonRoot->Owner().SetActive(false);
    // The answer events are emptied together with their buttons, so a handler for one question
    // can't answer the next. OnButtonClicked and OnClosed keep their subscribers.
    OnYesClicked.Clear();
    OnNoClicked.Clear();
    OnOkClicked.Clear();
    OnCancelClicked.Clear();
}

DnButton& TutorialMessageBox::AddButton(const std::string& text, std::function<void()> callback) {
    if (!ButtonTemplate) throw DeadReference("The tutorial message box has no button template");
    const DnButton* pattern = ButtonTemplate.Get();
    // The list holds just the earlier answers here, so for YesNo "Yes" copies ButtonTemplate and
    // "No" the secondary pattern.
    if (!buttons.empty() && SecondaryButtonTemplate) pattern = SecondaryButtonTemplate.Get();
    SceneObject* parent = ButtonRoot ? &ButtonRoot->Owner() : &Owner();
    SceneObject& copy = GetWorld()->Instantiate(pattern->Owner(), parent, false);
    copy.SetLocalPose(Vector3(0.0f), Math::Identity());
    copy.SetLocalScale(Vector3(1.0f));
    auto* button = copy.GetComponent<DnButton>();
    if (button->Text) button->Text->Content = text;
    // The Ref is checked at click time because the callbacks from SetOptions capture a bare this
    // and may run only while the box lives.
    Ref<TutorialMessageBox> self(this);
    button->OnClick.Subscribe(this, [self, callback = std::move(callback)] {
        if (TutorialMessageBox* box = self.Get()) box->FireButtonEvent(callback);
    });
    copy.SetActive(true);
    buttons.emplace_back(button);
    if (ButtonRoot) ButtonRoot->Owner().SetActive(true);
    return *button;
}

void TutorialMessageBox::FireButtonEvent(const std::function<void()>& callback) {
    // Close takes effect at the end of the frame, so the callback and OnButtonClicked still run on
    // a living box, and OnClosed follows them.
    if (CloseAfterSelection) Close();
    if (callback) callback();
    OnButtonClicked.Raise();
}

void TutorialMessageBox::Close() {
    if (World* world = GetWorld()) world->Destroy(Owner());
}

void TutorialMessageBox::FitLayout() {
    // A box on its way out (its parts already going) is left as it is.
    if (!rectTransform || Owner().IsDestroying()) return;
    RectTransform* title = TitleText ? TitleText->Rect() : nullptr;
    RectTransform* message = MessageText ? MessageText->Rect() : nullptr;
    Vector2 minimum = MinSize();
    // Raising the limit to at least the minimum keeps the bounds of std::clamp in order, which it
    // requires; a minimum wider than the message's limit therefore wins.
    float widest = std::max(MaxSize().x, minimum.x);
    bool hasTitle = title && !TitleText->Content.empty();
    bool hasButtons = ButtonRoot && ButtonRoot->Owner().ActiveSelf() && !buttons.empty();
    if (TitleText) TitleText->Owner().SetActive(hasTitle);

    // As wide as the longest unwrapped line asks, within the limits; the text then wraps to that width.
    float natural = 0.0f;
    if (hasTitle) natural = std::max(natural, TitleText->PreferredSize().x);
    if (message) natural = std::max(natural, MessageText->PreferredSize().x);
    Vector2 row(0.0f);
    if (hasButtons) {
        if (auto* group = ButtonRoot->Owner().GetComponent<LayoutGroup>())
            row = group->PreferredSize();
        else
            row = ButtonRoot->SizeDelta;
        natural = std::max(natural, row.x);
    }
    // A widest line of 500 with padding 44 asks for 588; a limit of 560 cuts that to 560. The
    // width is settled before the rows because wrapped heights depend on it.
    rectTransform->SizeDelta.x = std::clamp(natural + 2.0f * ContentPadding, minimum.x, widest);

    float y = ContentPadding;
    if (hasTitle) {
        // The row gets its new width first, with the old height passed through, and only then is
        // the wrapped height measured.
        PlaceRow(*title, ContentPadding, y, title->SizeDelta.y);
        title->SizeDelta.y = TitleText->PreferredSize().y;
        y += title->SizeDelta.y + Spacing;
    }
    if (message) {
        PlaceRow(*message, ContentPadding, y, message->SizeDelta.y);
        message->SizeDelta.y = MessageText->PreferredSize().y;
        y += message->SizeDelta.y;
    }
    if (hasButtons) {
        y += Spacing;
        PlaceRow(*ButtonRoot, ContentPadding, y, row.y);
        y += row.y;
    }
    // With padding 44, spacing 22, a title of 40, a message of 120 and answers of 60, y runs 44,
    // 106, 226, 248, 308 and the box is 352 high.
    rectTransform->SizeDelta.y = std::max(y + ContentPadding, minimum.y);
}

}  // namespace Velmora::Management
