/*
 * Tracks whether a step's menu is in front and shows the step's text in a message box shared by
 * all steps. UpdateContext compares a fresh EvaluateContext with the stored flag and calls the
 * enter or leave hook only on a change. The ShowMessage overloads fill in missing arguments and
 * end in the longest one, which refills the live box or makes one from the manager's template. The
 * reference to that box is cleared when it reports closing, or when the next message finds its
 * object being destroyed.
 */
#include "game/management/tutorials/TutorialStep.h"

#include "engine/gui/menus/MessageBox.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/TutorialMessageBox.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

using namespace Platform;
using TessaroEngine::Gui::Menu;
using TessaroEngine::Gui::MenuManager;

namespace {
/// The one live box, shared by every step of every tutorial.
PerRun<Ref<TutorialMessageBox>> sharedBox;

/// The top of a stack and the one under it, skipping nothing: a dead entry counts as missing.
Menu* StackEntry(const std::vector<Ref<Menu>>& stack, std::size_t fromTop) {
    // Must come before the index arithmetic, because the sizes are unsigned and would wrap. With
    // three entries, fromTop 1 reads index 1; with one entry, fromTop 1 gives null.
    if (stack.size() <= fromTop) return nullptr;
    return stack[stack.size() - 1 - fromTop].Get();
}
}  // namespace

bool TutorialStep::EvaluateContext() {
    if (!MenuType) return true;
    const std::vector<Ref<Menu>>* stack = GetMenuStack();
    if (!stack || stack->empty()) return false;
    Menu* top = StackEntry(*stack, 0);
    // A dead top ends the evaluation here, even if a matching menu lies under it.
    if (!top) return false;
    // A framework message box over the step's menu keeps the step in context; the game's own box and other
    // subclasses do not count.
    if (&top->Type() == &TypeOf<TessaroEngine::Gui::Menus::MessageBox>()) {
        // Only one level is looked under: with two boxes stacked, the second box itself is tested
        // against MenuType.
        Menu* under = StackEntry(*stack, 1);
        return under && IsContextMenu(*under);
    }
    return IsContextMenu(*top);
}

void TutorialStep::ForceContext() {
    if (!MenuType) return;
    MenuManager* manager = MenuManager::Instance();
    if (!manager) return;
    Menu* active = manager->ActiveMenu();
    // An exact type comparison, unlike IsContextMenu: an active menu of a subclass does not count
    // as the step's menu here.
    if (active && &active->Type() == MenuType) return;
    // Needs either an existing menu or a template to make one from; otherwise the active menu
    // stays as it is.
    if (!manager->GetMenu(*MenuType) && !manager->GetMenuTemplate(*MenuType)) return;
    manager->ActivateMenu(*MenuType);
}

void TutorialStep::UpdateContext() {
    bool inContext = EvaluateContext();
    if (inContext && !IsInCorrectContext) {
        // The flag changes before the hook runs, so a hook that evaluates the context again does
        // not enter twice. OnEnable clears the flag, so a step enabled with its menu already in
        // front still gets OnEnteredContext at its next update.
        IsInCorrectContext = true;
        OnEnteredContext();
    } else if (!inContext && IsInCorrectContext) {
        IsInCorrectContext = false;
        OnLeftContext();
    }
}

// False without a menu type, although EvaluateContext calls such a step in context; GetMenu
// therefore returns null for it.
bool TutorialStep::IsContextMenu(const Menu& menu) const { return MenuType && menu.Type().IsA(*MenuType); }

const std::vector<Ref<Menu>>* TutorialStep::GetMenuStack() {
    MenuManager* manager = MenuManager::Instance();
    return manager ? &manager->MenuStack() : nullptr;
}

Menu* TutorialStep::GetActiveMenu() {
    MenuManager* manager = MenuManager::Instance();
    return manager ? manager->ActiveMenu() : nullptr;
}

// More lenient than EvaluateContext: the second entry is accepted whatever lies on top, and also
// when the top is dead. Finding a menu here does not prove that the step is in context.
Menu* TutorialStep::FindContextMenu() const {
    const std::vector<Ref<Menu>>* stack = GetMenuStack();
    if (!stack || stack->empty()) return nullptr;
    if (Menu* top = StackEntry(*stack, 0); top && IsContextMenu(*top)) return top;
    if (Menu* under = StackEntry(*stack, 1); under && IsContextMenu(*under)) return under;
    return nullptr;
}

std::string TutorialStep::GetText(std::string_view id) {
    const TutorialMessage* message = TutorialManager::GetTutorialMessage(id);
    // An unknown ID and a message with empty text look the same to the caller.
    return message ? message->Text : std::string();
}

TutorialMessageBox* TutorialStep::ShowMessage() {
    const TutorialMessage* message = TutorialManager::GetTutorialMessage(Id);
    if (!message) {
        Log::Warning(Format("Could not find a message for tutorial step \"{0}\".", Id));
        return nullptr;
    }
    return ShowMessage(*message);
}

TutorialMessageBox* TutorialStep::ShowMessage(const TutorialMessage& message) {
    return ShowMessage(message.Text, message.Anchor, message.Pivot, message.Position, message.MaxWidth);
}

TutorialMessageBox* TutorialStep::ShowMessage(const std::string& text) {
    // Centred: anchors and pivot are both (0.5, 0.5), with no offset and the default width.
    return ShowMessage(text, Vector2(0.5f), Vector2(0.5f), Vector2(0.0f), DefaultMaxWidth);
}

TutorialMessageBox* TutorialStep::ShowMessage(const std::string& text, Vector2 pivot, Vector2 position,
                                              float maxWidth) {
    // One point serves as anchors and pivot alike, so a pivot of (1, 0) also anchors the box at
    // (1, 0).
    return ShowMessage(text, pivot, pivot, position, maxWidth);
}

TutorialMessageBox* TutorialStep::ShowMessage(Vector2 pivot, Vector2 position, float maxWidth) {
    // A missing message gives an empty text here, not the warning and null of the form without
    // arguments.
    return ShowMessage(GetText(), pivot, pivot, position, maxWidth);
}

TutorialMessageBox* TutorialStep::ShowMessage(Vector2 anchors, Vector2 pivot, Vector2 position, float maxWidth) {
    return ShowMessage(GetText(), anchors, pivot, position, maxWidth);
}

TutorialMessageBox* TutorialStep::ShowMessage(const std::string& text, Vector2 anchors, Vector2 pivot, Vector2 position,
                                              float maxWidth) {
    return ShowMessage(std::string(DefaultTitle), text, anchors, pivot, position, maxWidth);
}

TutorialMessageBox* TutorialStep::ShowMessage(const std::string& title, const std::string& text, Vector2 anchors,
                                              Vector2 pivot, Vector2 position, float maxWidth) {
    bool created = false;
    // A box that was closed in this frame is as good as gone: the next message gets a new one.
    if (TutorialMessageBox* closing = sharedBox->Get(); closing && closing->Owner().IsDestroying()) sharedBox->Reset();
    // Empty before the first message, after a close, or after the reset just above. Otherwise this
    // block is skipped and the live box takes the new content, so callers may get the same pointer
    // as for the previous message.
    if (!sharedBox->Get()) {
        TutorialManager* manager = TutorialManager::Instance();
        World* world = World::Current();
        if (!manager || !manager->MessageBoxTemplate || !world) {
            Log::Warning("Could not show a tutorial message because the tutorial manager has no message box template.");
            return nullptr;
        }
        SceneObject& copy = world->Instantiate(manager->MessageBoxTemplate->Owner());
        auto* box = copy.GetComponent<TutorialMessageBox>();
        if (!box) return nullptr;
        *sharedBox = Ref<TutorialMessageBox>(box);
        Ref<TutorialMessageBox> handle(box);
        // Subscribed only on creation, so refilling the box adds no further listeners. The
        // captured reference tells OnMessageBoxClosed which box the call is about.
        box->OnClosed.Subscribe(box, [handle] { OnMessageBoxClosed(handle); });
        created = true;
    }
    TutorialMessageBox& box = *sharedBox->Get();
    // Text and width go in before FitLayout below, which has to measure the new content.
    box.SetContent(title, text);
    // Any negative width asks for the default: -1 becomes 900, while 0 is passed on as 0.
    box.ConfigureRectTransform(anchors, pivot, maxWidth < 0.0f ? DefaultMaxWidth : maxWidth);
    box.TargetPosition = Vector3(position.x, position.y, 0.0f);
    if (created) {
        // Laid out at once, so that its size is known in this frame.
        box.FitLayout();
        if (World* world = box.GetWorld())
            if (auto* canvas = world->Service<CanvasSystem>()) canvas->Refresh();
    }
    return &box;
}

void TutorialStep::GoToStep(TutorialStep& step) { TutorialManager::SetStep(&step, false); }

void TutorialStep::GoToNextStep() { TutorialManager::GoToNextStep(); }

TutorialMessageBox* TutorialStep::MessageBox() { return sharedBox->Get(); }

void TutorialStep::CloseMessageBox() {
    // The shared reference is not cleared here; that is left to OnMessageBoxClosed, or to the
    // check in the next ShowMessage.
    if (TutorialMessageBox* box = sharedBox->Get()) box->Close();
}

void TutorialStep::OnMessageBoxClosed(const Ref<TutorialMessageBox>& box) {
    // A late close must not drop a newer box: if A was replaced by B and A then reports closing,
    // the comparison fails and B stays.
    if (*sharedBox == box) sharedBox->Reset();
}

}  // namespace Velmora::Management
