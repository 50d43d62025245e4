/*
 * Hosts one content at a time in an overlay menu and reports its buttons and its closing through
 * events. Show finds or activates the box, SetContentFrom puts a copy of a template into it, and
 * the caller subscribes to the events of the returned content. A button raises its event and then
 * closes the box, unless the handler has already replaced the content. Leaving the stack raises
 * the closed event, destroys the content and clears the shared instance.
 */
#include "game/gui/messagebox/MessageBox.h"

#include "game/gui/messagebox/MessageBoxContents.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Velmora::Gui::MessageBox {

using namespace Platform;
using TessaroEngine::Gui::MenuManager;

// ---- Contents ------------------------------------------------------------------------------------------------------

void MessageBoxContent::FireButtonEvent(ButtonClickedHandler& handler) {
    // The handler may itself close the box or give it new content, so the box is looked up only
    // after the event.
    handler.Raise();
    Velmora::Gui::MessageBox::MessageBox* box = Velmora::Gui::MessageBox::MessageBox::Instance();
    // If the handler has put up another message, this content is no longer the current one and the
    // new message stays open.
    if (box && box->MessageBoxContent == this) box->Close();
}

void MessageBoxContent::FireClosedEvent() {
    OnClosed.Raise();
    // Dropping the handlers keeps OnDisable, which raises the same event, from telling them a
    // second time when the content is destroyed.
    OnClosed.Clear();
}

void MessageBoxContent::OnDisable() {
    // Covers a content that is disabled without FireClosedEvent. During application quit the event
    // is held back.
    if (!isShuttingDown) OnClosed.Raise();
}

void DefaultMessageBoxContent::Describe(Fields<DefaultMessageBoxContent>& fields) {
    fields.Add("TextMessage", &DefaultMessageBoxContent::TextMessage)
        .Add("ButtonOK", &DefaultMessageBoxContent::ButtonOK)
        .Add("ButtonYes", &DefaultMessageBoxContent::ButtonYes)
        .Add("ButtonNo", &DefaultMessageBoxContent::ButtonNo);
}

void DefaultMessageBoxContent::OnCreate() {
    if (ButtonOK) ButtonOK->OnClicked.Subscribe(this, &DefaultMessageBoxContent::OkPressed);
    if (ButtonYes) ButtonYes->OnClicked.Subscribe(this, &DefaultMessageBoxContent::YesPressed);
    if (ButtonNo) ButtonNo->OnClicked.Subscribe(this, &DefaultMessageBoxContent::NoPressed);
}

// An empty text leaves the template's own wording in place. None matches no comparison below, so
// all three buttons are hidden.
void DefaultMessageBoxContent::Show(const std::string& text, MessageBoxOptions options) {
    if (!text.empty() && TextMessage) TextMessage->Text = text;
    if (ButtonYes) ButtonYes->Owner().SetActive(options == MessageBoxOptions::YesNo);
    if (ButtonNo) ButtonNo->Owner().SetActive(options == MessageBoxOptions::YesNo);
    if (ButtonOK) ButtonOK->Owner().SetActive(options == MessageBoxOptions::OK);
}

// Clears the button events only; the handlers of OnClosed are dropped in FireClosedEvent.
void DefaultMessageBoxContent::UnbindEvents() {
    OnOKClicked.Clear();
    OnYesClicked.Clear();
    OnNoClicked.Clear();
}

// ---- The box -------------------------------------------------------------------------------------------------------

void MessageBox::Describe(Fields<Velmora::Gui::MessageBox::MessageBox>& fields) {
    fields.Add("ContentRoot", &MessageBox::ContentRoot)
        .Add("DefaultContent", &MessageBox::DefaultContent)
        .Add("RewardReceivedContent", &MessageBox::RewardReceivedContent);
}

Velmora::Gui::MessageBox::MessageBox* MessageBox::Instance() { return instance->Get(); }

void MessageBox::OnCreate() {
    Menu::OnCreate();
    *instance = Ref<Velmora::Gui::MessageBox::MessageBox>(this);
    HidePreviousMenu = false;
}

void MessageBox::OnStacked() {
    // Named again on every stacking: a box shown a second time is the instance again.
    *instance = Ref<Velmora::Gui::MessageBox::MessageBox>(this);
    // Removes a content left from before without going through FireClosedEvent.
    DestroyContent(false);
}

void MessageBox::OnUnstacked() {
    // The closed handlers run before the instance is cleared.
    DestroyContent(true);
    // Forgotten only now that it left the stack, so that its buttons can still close it while it is up.
    if (*instance == this) instance->Reset();
}

void MessageBox::OnDestroyInternal() {
    // The comparison matters when another box has become the instance since: destroying this one
    // must not clear that entry.
    if (*instance == this) instance->Reset();
}

// A box already on top is reused as it is, and a later SetContent replaces what it shows. The
// result is null when there is no menu manager or the scene has no box.
Velmora::Gui::MessageBox::MessageBox* MessageBox::Show() {
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return nullptr;
    if (auto* active = dynamic_cast<Velmora::Gui::MessageBox::MessageBox*>(manager->ActiveMenu())) return active;
    auto* box = manager->ActivateMenu<Velmora::Gui::MessageBox::MessageBox>();
    if (!box) Log::Warning("Could not show the game's message box because the scene's menus have none.");
    return box;
}

// The returned content belongs to the box and is destroyed when it is replaced or the box leaves
// the stack, so callers should subscribe at once and not keep the pointer. Null means that no
// message was shown.
DefaultMessageBoxContent* MessageBox::Show(const std::string& text,
                                           DefaultMessageBoxContent::MessageBoxOptions options) {
    Velmora::Gui::MessageBox::MessageBox* box = Show();
    if (!box) return nullptr;
    if (!box->DefaultContent) {
        Log::Warning("The game's message box has no default content.");
        return nullptr;
    }
    DefaultMessageBoxContent& content = box->SetContent(*box->DefaultContent);
    content.Show(text, options);
    return &content;
}

// The old content goes first, with its closed event, so the box never holds two. The copy is
// placed under ContentRoot, or under the box's own object when no root is set.
Velmora::Gui::MessageBox::MessageBoxContent& MessageBox::SetContentFrom(
    const Velmora::Gui::MessageBox::MessageBoxContent& contentTemplate) {
    DestroyContent(true);
    SceneObject* parent = ContentRoot ? ContentRoot.Get() : &Owner();
    SceneObject& copy = GetWorld()->Instantiate(contentTemplate.Owner(), parent, false);
    auto* content = copy.GetComponent<Velmora::Gui::MessageBox::MessageBoxContent>();
    if (!content) throw DeadReference("The game's message box was given a template without a content");
    // The link back to the host is set on the copy; the template stays untouched.
    content->MessageBox = this;
    MessageBoxContent = content;
    return *content;
}

// The order matters: closed handlers run while the content is still whole and current, then its
// button events are dropped, then the box forgets it, and the object is destroyed last. Calling it
// without a content does nothing.
void MessageBox::DestroyContent(bool fireClosedEvent) {
    // The plain pointer is taken first because the Ref is reset before the owner is needed for the
    // destruction.
    Velmora::Gui::MessageBox::MessageBoxContent* content = MessageBoxContent.Get();
    if (!content) return;
    if (fireClosedEvent) content->FireClosedEvent();
    content->UnbindEvents();
    MessageBoxContent.Reset();
    if (World* world = GetWorld()) world->Destroy(content->Owner());
}

}  // namespace Velmora::Gui::MessageBox
