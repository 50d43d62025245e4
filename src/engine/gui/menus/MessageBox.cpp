/*
 * Opens the box through MenuManager, fills it, and fits its size to what it holds on each frame.
 * The setters write to the scene objects and a few private fields, and FitLayout reads these back,
 * so a changed text or title gets its room on the next frame. Buttons are copies of a template
 * whose presses pass through FireButtonEvent, which closes the box if closeAfterSelection is set
 * and then raises the matching event. SetText removes a hosted panel, while SetContentPanel hides
 * the text and drops the buttons. SetOptions clears the four click events, so handlers must be
 * subscribed after it.
 */
#include "engine/gui/menus/MessageBox.h"

#include "engine/gui/MenuManager.h"
#include "engine/tools/Extensions.h"
#include "platform/base/Log.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui::Menus {

using namespace Platform;

namespace {
/// A rectangle along the top or bottom of its parent, full width, of a height, at an offset from that edge.
void PlaceBand(RectTransform& rect, bool top, float height, float offset) {
    // Both vertical anchors sit on one edge and the horizontal ones span the parent, so a
    // SizeDelta of {0, height} means full width and exactly that height.
    rect.AnchorMin = {0.0f, top ? 1.0f : 0.0f};
    rect.AnchorMax = {1.0f, top ? 1.0f : 0.0f};
    rect.Pivot = {0.5f, top ? 1.0f : 0.0f};
    rect.SizeDelta = {0.0f, height};
    // Y grows upward, so a band at the top moves down by a negative offset. With height 396 and
    // offset 110 it covers 110 to 506 units below the parent's top.
    rect.AnchoredPosition = {0.0f, top ? -offset : offset};
}
}  // namespace

void DialogMessage::Describe(Fields<DialogMessage>& fields) {
    fields.Add("HeaderText", &DialogMessage::HeaderText).Add("BodyText", &DialogMessage::BodyText);
}

// ---- Content panels ------------------------------------------------------------------------------------------

void MessageBoxPanel::Describe(Fields<MessageBoxPanel>& fields) {
    fields.Add("ShowTitle", &MessageBoxPanel::ShowTitle).Add("Title", &MessageBoxPanel::Title);
}

void MessageBoxPanel::OnCreate() { rect = GetComponent<RectTransform>(); }

// A null box detaches the panel. With ShowTitle false the title bar is hidden and the box keeps
// its title text. OnMessageBoxSet comes last, so an override can already reach the box and change
// what was set here.
void MessageBoxPanel::SetMessageBox(Menus::MessageBox* box) {
    messageBox = box;
    if (!box) return;
    box->SetShowTitle(ShowTitle);
    if (ShowTitle) box->SetTitle(Title);
    OnMessageBoxSet();
}

// Going through the box applies its closing rule before the callback; a panel without a box just
// runs the callback.
void MessageBoxPanel::FireButtonEvent(const std::function<void()>& callback) {
    if (messageBox)
        messageBox->FireButtonEvent(callback);
    else if (callback)
        callback();
}

void MessageBoxPanel::Close() {
    if (messageBox) messageBox->Close();
}

// ---- The box ---------------------------------------------------------------------------------------------------

void MessageBox::Describe(Fields<MessageBox>& fields) {
    // The private closeAfterSelection and minSize are listed under capitalised names. maxSize is
    // not listed, so it is changed through SetMaxSize.
    fields.Add("BlockingPanel", &MessageBox::BlockingPanel)
        .Add("BoxRoot", &MessageBox::BoxRoot)
        .Add("ContentRoot", &MessageBox::ContentRoot)
        .Add("TitleBar", &MessageBox::TitleBar)
        .Add("TitleTextBackground", &MessageBox::TitleTextBackground)
        .Add("MaxSizeRectangle", &MessageBox::MaxSizeRectangle)
        .Add("SlidePanel", &MessageBox::SlidePanel)
        .Add("BackgroundFadeImage", &MessageBox::BackgroundFadeImage)
        .Add("BackgroundHiddenColor", &MessageBox::BackgroundHiddenColor)
        .Add("BackgroundShowingColor", &MessageBox::BackgroundShowingColor)
        .Add("TitleText", &MessageBox::TitleText)
        .Add("MessageText", &MessageBox::MessageText)
        .Add("ButtonTemplate", &MessageBox::ButtonTemplate)
        .Add("SecondaryButtonTemplate", &MessageBox::SecondaryButtonTemplate)
        .Add("ButtonsRoot", &MessageBox::ButtonsRoot)
        .Add("TitleHeight", &MessageBox::TitleHeight)
        .Add("ButtonsHeight", &MessageBox::ButtonsHeight)
        .Add("ContentPadding", &MessageBox::ContentPadding)
        .Add("CloseAfterSelection", &MessageBox::closeAfterSelection)
        .Add("MinSize", &MessageBox::minSize);
}

// A missing manager and a failed activation both give the same warning and a null result, so
// callers must check the pointer.
MessageBox* MessageBox::Show() {
    MenuManager* manager = MenuManager::Instance();
    MessageBox* box = manager ? manager->ActivateMenu<MessageBox>() : nullptr;
    if (!box) {
        Log::Warning("Could not activate the message box because no message box prefab could be found.");
        return nullptr;
    }
    return box;
}

MessageBox* MessageBox::Show(const std::string& text, MessageBoxOptions options) { return Show("", text, options); }

// SetOptions drops handlers from before this call, so callers subscribe on the returned box. An
// empty title hides the bar and leaves the previous title text in place.
MessageBox* MessageBox::Show(const std::string& title, const std::string& text, MessageBoxOptions options) {
    MessageBox* box = Show();
    if (!box) return nullptr;
    box->SetOptions(options);
    box->SetText(text);
    if (title.empty()) {
        box->SetShowTitle(false);
    } else {
        box->SetShowTitle(true);
        box->SetTitle(title);
    }
    return box;
}

MessageBox* MessageBox::Show(const DialogMessage& message, MessageBoxOptions options) {
    return Show(message.HeaderText, message.BodyText, options);
}

void MessageBox::OnCreate() {
    Menu::OnCreate();
    buttons.clear();
    HidePreviousMenu = false;
    SetBlocksMenuInput(true);
    if (ButtonTemplate) {
        // The row falls back to the template's parent, so a template must have a parent when
        // ButtonsRoot is not set.
        if (!ButtonsRoot) ButtonsRoot = ButtonTemplate->Owner().Parent()->GetComponent<RectTransform>();
        // The templates stay in the scene as hidden patterns; AddButton switches each copy on
        // again.
        ButtonTemplate->Owner().SetActive(false);
    }
    if (SecondaryButtonTemplate) SecondaryButtonTemplate->Owner().SetActive(false);
    SetTitle("Message");
    // Gives the box a working button even when it is opened by the plain Show(). This needs
    // ButtonTemplate, as AddButton throws without it.
    SetOptions(MessageBoxOptions::Ok);
}

void MessageBox::SetBlocksMenuInput(bool blocks) {
    if (BlockingPanel) BlockingPanel->Owner().SetActive(blocks);
}

// The bar's active flag is the stored state: ShowTitle() reads it back, and FitLayout gives a
// hidden bar no height. Without a TitleBar the call does nothing and ShowTitle() stays false.
void MessageBox::SetShowTitle(bool show) {
    if (TitleBar) TitleBar->Owner().SetActive(show);
}

// The rectangle's actual size wins over maxSize, which is the limit when no rectangle is set: 1000
// by 900 until SetMaxSize changes it.
Vector2 MessageBox::MaxSize() const { return MaxSizeRectangle ? MaxSizeRectangle->Size() : maxSize; }

void MessageBox::SetMaxSize(Vector2 size) {
    maxSize = size;
    if (MaxSizeRectangle) MaxSizeRectangle->SizeDelta = size;
}

void MessageBox::SetTitle(const std::string& newTitle) {
    Menu::SetTitle(newTitle);
    if (TitleText) TitleText->Content = newTitle;
    if (TitleTextBackground) TitleTextBackground->Owner().SetActive(!newTitle.empty());
}

void MessageBox::SetText(const std::string& text) {
    // A text takes the place of a content panel, as a panel takes the place of the text.
    if (content) ClearContent();
    if (!MessageText) return;
    MessageText->Content = text;
    MessageText->Owner().SetActive(true);
}

void MessageBox::UnbindButtonEvents() {
    OnOkClicked.Clear();
    OnYesClicked.Clear();
    OnNoClicked.Clear();
    OnCancelClicked.Clear();
}

// Replaces the whole row: the old buttons are destroyed and the four events emptied, even for
// None. The new buttons raise their event at the time of the press, so handlers subscribed after
// this call are still reached.
void MessageBox::SetOptions(MessageBoxOptions options) {
    World* world = GetWorld();
    for (const auto& button : buttons) {
        if (button && world) world->Destroy(button->Owner());
    }
    buttons.clear();
    UnbindButtonEvents();
    switch (options) {
        case MessageBoxOptions::None:
            return;
        case MessageBoxOptions::Cancel:
            AddButton("Cancel", [this] { OnCancelClicked.Raise(); });
            return;
        case MessageBoxOptions::YesNo:
            AddButton("Yes", [this] { OnYesClicked.Raise(); });
            AddButton("No", [this] { OnNoClicked.Raise(); });
            return;
        // An unknown value gets the OK button too, so it does not leave the box without a way to
        // answer.
        case MessageBoxOptions::Ok:
        default:
            AddButton("OK", [this] { OnOkClicked.Raise(); });
            return;
    }
}

Platform::Button& MessageBox::AddButton(const std::string& text, std::function<void()> callback) {
    const DnButton* pattern = ButtonTemplate.Get();
    // The first button in the row comes from ButtonTemplate and later ones from the secondary
    // template if there is one. For YesNo, "Yes" is the main button and "No" the secondary.
    if (!buttons.empty() && SecondaryButtonTemplate) pattern = SecondaryButtonTemplate.Get();
    // The secondary template alone is not enough, because the first button does not use it.
    if (!pattern) throw DeadReference("The message box has no button template");
    SceneObject* parent = ButtonsRoot ? &ButtonsRoot->Owner() : &Owner();
    SceneObject& copy = GetWorld()->Instantiate(pattern->Owner(), parent, false);
    // The copy's pose and scale are reset, so it does not carry over those of the template.
    copy.SetLocalPose(Vector3(0.0f), Math::Identity());
    copy.SetLocalScale(Vector3(1.0f));
    copy.SetActive(true);
    auto* button = copy.GetComponent<DnButton>();
    if (button->Text) button->Text->Content = text;
    // The click holds a Ref instead of a bare pointer, so a press that arrives after the box is
    // gone does nothing.
    Ref<MessageBox> self(this);
    button->OnClick.Subscribe(this, [self, callback = std::move(callback)] {
        if (MessageBox* box = self.Get()) box->FireButtonEvent(callback);
    });
    buttons.emplace_back(button);
    return *button;
}

void MessageBox::FireButtonEvent(const std::function<void()>& callback) {
    // Closed first, so a handler may show a new box or open a menu at once.
    if (closeAfterSelection) Close();
    if (callback) callback();
}

// The old content, the text and the buttons are cleared before the copy is made, and content is
// set before SetMessageBox runs. The panel's OnMessageBoxSet may therefore call AddButton on the
// box without its buttons being wiped afterwards. The returned panel is the copy; the template is
// left alone.
MessageBoxPanel& MessageBox::SetContentPanel(const MessageBoxPanel& panelTemplate) {
    ClearContent();
    if (MessageText) MessageText->Owner().SetActive(false);
    // A panel brings its own buttons.
    SetOptions(MessageBoxOptions::None);
    SceneObject* parent = ContentRoot ? &ContentRoot->Owner() : &Owner();
    SceneObject& copy = GetWorld()->Instantiate(panelTemplate.Owner(), parent, false);
    auto* panel = copy.GetComponent<MessageBoxPanel>();
    // Stretched over its parent, the panel follows the height that FitLayout gives the content
    // area.
    if (auto* rect = copy.GetComponent<RectTransform>()) Tools::RectTransformExtensions::FullStretch(*rect);
    content = panel;
    panel->SetMessageBox(this);
    return *panel;
}

// Removes whatever lies directly under ContentRoot except the message text, not just the hosted
// panel, so other objects placed there go too.
void MessageBox::ClearContent() {
    World* world = GetWorld();
    if (!ContentRoot || !world) return;
    SceneObject& root = ContentRoot->Owner();
    SceneObject* text = MessageText ? &MessageText->Owner() : nullptr;
    // Runs from the last child down, because detaching a child shifts the indices of those after
    // it.
    for (std::size_t i = root.ChildCount(); i-- > 0;) {
        SceneObject& child = root.Child(i);
        // The message text is kept, so that a later text has somewhere to go.
        if (&child == text) continue;
        child.SetParent(nullptr, true);
        world->Destroy(child);
    }
    content.Reset();
}

// The box listens for other menus just while it is stacked; OnUnstacked must take the same handler
// off again.
void MessageBox::OnStacked() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->OnMenuActivationPending.Subscribe(this, &MessageBox::OtherMenuPending);
}

void MessageBox::OnUnstacked() {
    if (MenuManager* manager = MenuManager::Instance())
        manager->OnMenuActivationPending.Unsubscribe(this, &MessageBox::OtherMenuPending);
}

void MessageBox::OtherMenuPending(Menu& menu) {
    // The event may also announce this box, which must not close itself.
    if (&menu != this && IsStacked()) Close();
}

void MessageBox::OnFrame() {
    Menu::OnFrame();
    if (SlidePanel && BackgroundFadeImage) {
        // The dimming follows the slide: with the default colours, a SlideT of 0.5 gives black at
        // alpha 0.125. The image is written to only when the colour differs, so it is left alone
        // once the slide rests.
        Color color = Color::Lerp(BackgroundHiddenColor, BackgroundShowingColor, SlidePanel->SlideT());
        if (!Tools::ColorExtensions::Approximately(BackgroundFadeImage->Color, color))
            BackgroundFadeImage->Color = color;
    }
    FitLayout();
}

// Works out the content height first, then sizes the box as title, content and buttons stacked,
// and last places the three bands. A hidden title or an empty row counts as zero.
void MessageBox::FitLayout() {
    if (!BoxRoot || !ContentRoot) return;
    Vector2 limit = MaxSize();
    float width = limit.x;
    float title = ShowTitle() ? TitleHeight : 0.0f;
    float row = buttons.empty() ? 0.0f : ButtonsHeight;
    float contentHeight = minSize.y;
    // The width must be set before the text is measured, since its preferred height depends on
    // where the lines wrap. A minSize.x above the limit wins.
    BoxRoot->SizeDelta.x = std::fmax(width, minSize.x);
    if (!content && MessageText && MessageText->Owner().ActiveSelf()) {
        RectTransform* textRect = MessageText->Rect();
        if (textRect) {
            // The text wraps to the content's width less the padding on both sides.
            textRect->AnchorMin = {0.0f, 0.0f};
            textRect->AnchorMax = {1.0f, 1.0f};
            textRect->Pivot = {0.5f, 0.5f};
            textRect->SizeDelta = {-2.0f * ContentPadding, -2.0f * ContentPadding};
            textRect->AnchoredPosition = {0.0f, 0.0f};
        }
        // With the default padding of 48, a text 300 high asks for 300 + 96 = 396.
        contentHeight = std::fmax(contentHeight, MessageText->PreferredSize().y + 2.0f * ContentPadding);
    }
    // A content panel asks for its height with a layout element; it is stretched over the content otherwise.
    if (content) {
        if (auto* element = content->Owner().GetComponent<LayoutElement>(); element && element->Enabled())
            contentHeight = std::fmax(contentHeight, element->MinHeight);
    }
    // Here the limit wins over minSize.y. With a limit of 900, a title of 110 and a row of 170,
    // 620 is left: a wish for 396 gives a box of 676, and a wish for 796 is cut to 620 and a box
    // of 900. The inner fmax keeps the height from going negative.
    contentHeight = std::fmin(contentHeight, std::fmax(limit.y - title - row, 0.0f));
    width = std::fmax(width, minSize.x);
    BoxRoot->SizeDelta = {width, title + contentHeight + row};
    if (TitleBar) PlaceBand(*TitleBar, true, TitleHeight, 0.0f);
    PlaceBand(*ContentRoot, true, contentHeight, title);
    // The band is measured from the edge of its parent, so a row that is not a direct child of
    // BoxRoot keeps its own placement.
    if (ButtonsRoot && ButtonsRoot->Owner().Parent() == &BoxRoot->Owner()) PlaceBand(*ButtonsRoot, false, row, 0.0f);
}

}  // namespace TessaroEngine::Gui::Menus
