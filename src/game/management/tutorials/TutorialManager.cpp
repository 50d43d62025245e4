/*
 * Drives one tutorial at a time through shared static state. StartTutorial stores the running
 * tutorial and enters its first step; SetStep then makes the moves, leaving the old step and
 * destroying its pointers before it enables the new one, and StopTutorial returns everything to
 * idle. OnFrame lets the current step check its context, then refreshes the pointers. The pointer
 * functions hand what they build to the manager instance, which owns it, and can lay an overlay
 * button over the target.
 */
#include "game/management/tutorials/TutorialManager.h"

#include <algorithm>

#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "platform/canvas/Image.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

using namespace Platform;
using TessaroEngine::Gui::MenuManager;

namespace {

// Steps() returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<std::shared_ptr<TutorialStep>> noSteps;

SceneObject* UiRootObject() {
    auto* gui = TessaroEngine::Gui::GuiManager::Instance();
    auto* root = gui ? gui->UiRoot() : nullptr;
    return root && root->Root ? &root->Root->Owner() : nullptr;
}

}  // namespace

void TutorialManager::Describe(Fields<TutorialManager>& fields) {
    fields.Add("MessageBoxTemplate", &TutorialManager::MessageBoxTemplate)
        .Add("LineRendererTemplate", &TutorialManager::LineRendererTemplate)
        .Add("PointerLineTemplate", &TutorialManager::PointerLineTemplate)
        .Add("SelectionSprite", &TutorialManager::SelectionSprite)
        .Add("YesButtonSprite", &TutorialManager::YesButtonSprite);
}

std::vector<TutorialManager::TutorialFactory>& TutorialManager::DefaultTutorials() {
    // Filled once by the game's type registration, like the type registry itself; every run makes its own copies.
    static std::vector<TutorialFactory> factories;
    return factories;
}

void TutorialManager::AddDefaultTutorial(TutorialFactory factory) {
    // Calling an empty std::function throws, so an empty factory is refused here instead of
    // failing later in AwakeManager.
    if (factory) DefaultTutorials().push_back(std::move(factory));
}

void TutorialManager::AwakeManager() {
    pointers.clear();
    for (const TutorialFactory& factory : DefaultTutorials()) {
        if (std::shared_ptr<Management::Tutorial> tutorial = factory()) AddTutorial(std::move(tutorial));
    }
}

Management::Tutorial* TutorialManager::Tutorial() { return state->Running.get(); }
TutorialStep* TutorialManager::Step() { return state->Current.get(); }
int TutorialManager::StepIndex() { return state->StepIndex; }

const std::vector<std::shared_ptr<TutorialStep>>& TutorialManager::Steps() {
    return state->Running ? state->Running->Steps() : noSteps;
}

Event<Management::Tutorial&>& TutorialManager::OnTutorialStarted() { return state->Started; }
Event<Management::Tutorial&>& TutorialManager::OnTutorialStopped() { return state->Stopped; }

// Tutorials with the same ID all stay in the list, but a lookup by that ID finds the one added
// last.
void TutorialManager::AddTutorial(std::shared_ptr<Management::Tutorial> tutorial) {
    if (!tutorial) return;
    tutorials.push_back(tutorial);
    tutorialsById[tutorial->Id] = tutorial;
}

Management::Tutorial* TutorialManager::GetTutorial(std::string_view tutorialId) {
    TutorialManager* manager = Instance();
    if (!manager) return nullptr;
    auto found = manager->tutorialsById.find(tutorialId);
    return found == manager->tutorialsById.end() ? nullptr : found->second.get();
}

bool TutorialManager::StartTutorial(std::string_view tutorialId, bool ignoreIfAlreadyCompleted) {
    Management::Tutorial* tutorial = GetTutorial(tutorialId);
    return tutorial && StartTutorial(*tutorial, ignoreIfAlreadyCompleted);
}

// Refuses while a tutorial is running, or when this one is completed and the caller asked to skip
// it. On success the hardware back button stays off until StopTutorial turns it on again.
bool TutorialManager::StartTutorial(Management::Tutorial& tutorial, bool ignoreIfAlreadyCompleted) {
    if (state->Running) return false;
    if (ignoreIfAlreadyCompleted && tutorial.HasBeenCompleted()) return false;
    std::shared_ptr<Management::Tutorial> owned;
    // Looks for the shared pointer behind the reference, so that a registered tutorial is co-owned
    // for the length of the run.
    if (TutorialManager* manager = Instance()) {
        auto found = std::find_if(manager->tutorials.begin(), manager->tutorials.end(),
                                  [&](const auto& t) { return t.get() == &tutorial; });
        if (found != manager->tutorials.end()) owned = *found;
    }
    // An unregistered tutorial is run without being owned; its caller keeps it alive.
    if (!owned) owned = std::shared_ptr<Management::Tutorial>(std::shared_ptr<Management::Tutorial>(), &tutorial);
    // Set before OnStarted and the first step, because Steps() and the step functions find the
    // running tutorial here.
    state->Running = owned;
    MenuManager::SetUseHardwareBackButton(false);
    tutorial.OnStarted();
    LogFormat("Started tutorial \"{0}\".", tutorial.Id);
    // GoToNextStep adds one, so -1 makes the run begin at index 0.
    state->StepIndex = -1;
    GoToNextStep();
    // A step may have stopped the tutorial already; the start is still told.
    state->Started.Raise(tutorial);
    return true;
}

void TutorialManager::StopTutorial() {
    // For a registered tutorial this copy keeps the object alive past the reset of Running, for
    // the event and the log line.
    std::shared_ptr<Management::Tutorial> tutorial = state->Running;
    if (!tutorial) return;
    TutorialStep::CloseMessageBox();
    const auto& steps = tutorial->Steps();
    // Has to be worked out before Current is reset below. Of three steps, stopping at index 2
    // counts as completed and stopping at index 1 does not.
    bool isCompleted = state->Current && !steps.empty() && steps.back() == state->Current;
    tutorial->OnEnded(isCompleted);
    MenuManager::SetUseHardwareBackButton(true);
    // Index -1 only leaves the current step: it is disabled, its pointers are destroyed, and no
    // other step is entered.
    SetStep(-1, false);
    // Idle again: the left step is no longer current, so a new run does not leave it a second time.
    state->Current.reset();
    state->StepIndex = -1;
    // Cleared before the event is raised, so a listener can start another tutorial from it.
    state->Running.reset();
    state->Stopped.Raise(*tutorial);
    LogFormat("Stopped tutorial \"{0}\" (has been completed: {1}).", tutorial->Id, isCompleted ? "True" : "False");
}

void TutorialManager::GoToNextStep() { SetStep(state->StepIndex + 1, false); }

void TutorialManager::SetStep(TutorialStep* step, bool forceContext) {
    if (!state->Running) return;
    SetStep(state->Running->IndexOf(step), forceContext);
}

// Leaves the current step, then enters the one at the index. Passing the current index leaves and
// enters the same step again, which ReloadStep relies on. An index out of range ends after the
// leaving part: with three steps, moving on from index 2 asks for 3, and StepIndex and Current
// keep their values. The run itself ends only through StopTutorial.
void TutorialManager::SetStep(int index, bool forceContext) {
    if (std::shared_ptr<TutorialStep> current = state->Current) {
        if (current->IsInCorrectContext) current->OnLeftContextInternal();
        current->OnDisable();
        if (TutorialManager* manager = Instance()) manager->DestroyPointers();
    }
    const auto& steps = Steps();
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) return;
    // Index and step are stored before OnEnable, so Step() and StepIndex() already give the new
    // step inside it.
    state->StepIndex = index;
    std::shared_ptr<TutorialStep> step = steps[static_cast<std::size_t>(index)];
    state->Current = step;
    // A null slot still counts as a position: the index has moved on, so GoToNextStep can get past
    // it.
    if (!step) return;
    step->OnEnable();
    step->UpdateContext();
    if (forceContext) step->ForceContext();
}

void TutorialManager::ReloadStep() {
    if (!state->Running) return;
    // The messages come first, so the step entered below finds the new texts.
    state->Running->LoadMessages(state->Running->TutorialMessages);
    SetStep(state->StepIndex, false);
}

const TutorialMessage* TutorialManager::GetTutorialMessage(std::string_view id) {
    return state->Running ? state->Running->GetMessage(id) : nullptr;
}

void TutorialManager::OnFrame() {
    released.clear();
    if (state->Running && state->Current) state->Current->UpdateContext();
    UpdatePointers();
}

// ---- Pointers ----------------------------------------------------------------------------------------------------

bool TutorialManager::CanCreatePointer() {
    if (TutorialStep::MessageBox()) return true;
    LogWarning("Unable to show pointer because the tutorial message box is null.");
    return false;
}

TutorialPointer* TutorialManager::PointToButton(Platform::Button& button, bool makeSelectable,
                                                std::function<void()> callback) {
    if (!CanCreatePointer()) return nullptr;
    TutorialMessageBox* box = TutorialStep::MessageBox();
    auto* target = button.GetComponent<RectTransform>();
    if (!box->ContentRoot || !target) return nullptr;
    TutorialPointer* pointer = PointToObject(*target, *box->ContentRoot);
    if (!pointer) return nullptr;
    pointer->Button = &button;
    if (makeSelectable) {
        if (!callback) {
            // The overlay presses the button itself: its click event runs and it shows its pressed state.
            Ref<Platform::Button> handle(&button);
            // A handle is captured instead of the reference, since the overlay can be pressed
            // after the button is gone; a handle that gives null makes the press do nothing.
            callback = [handle] {
                if (Platform::Button* alive = handle.Get()) alive->OnSubmit();
            };
        }
        CreateOverlayButton(*pointer, std::move(callback));
    }
    return pointer;
}

LegacyTutorialPointer* TutorialManager::PointToButton(TessaroEngine::Gui::Button& button, bool makeSelectable,
                                                      std::function<void()> callback) {
    if (!CanCreatePointer()) return nullptr;
    TutorialMessageBox* box = TutorialStep::MessageBox();
    if (!box->ContentRoot) return nullptr;
    // World-space buttons are joined to the box by their scene objects instead of canvas
    // rectangles, and the default press is Click() instead of OnSubmit().
    LegacyTutorialPointer* pointer = PointToObject(button.Owner(), box->ContentRoot->Owner());
    if (!pointer) return nullptr;
    pointer->Button = &button;
    if (makeSelectable) {
        if (!callback) {
            Ref<TessaroEngine::Gui::Button> handle(&button);
            callback = [handle] {
                if (TessaroEngine::Gui::Button* alive = handle.Get()) alive->Click();
            };
        }
        CreateOverlayButton(*pointer, std::move(callback));
    }
    return pointer;
}

// Null buttons are skipped, yet a pointer that could not be made is added as null. The result can
// therefore be shorter than the input and still hold nulls: a button, a null and another button
// give two entries.
std::vector<TutorialPointer*> TutorialManager::PointToButtons(std::span<Platform::Button* const> buttons,
                                                              bool makeSelectable) {
    std::vector<TutorialPointer*> made;
    for (Platform::Button* button : buttons) {
        if (button) made.push_back(PointToButton(*button, makeSelectable));
    }
    return made;
}

TutorialPointer* TutorialManager::PointToObject(RectTransform& target, RectTransform& origin) {
    TutorialManager* manager = Instance();
    if (!manager) return nullptr;
    auto pointer = std::make_shared<TutorialPointer>(target, origin);
    // Taken before the move empties the shared pointer. The manager owns the object; the caller
    // only borrows it.
    TutorialPointer* raw = pointer.get();
    manager->AddPointer(std::move(pointer));
    return raw;
}

LegacyTutorialPointer* TutorialManager::PointToObject(SceneObject& target, SceneObject& origin) {
    TutorialManager* manager = Instance();
    if (!manager) return nullptr;
    auto pointer = std::make_shared<LegacyTutorialPointer>(target, origin);
    LegacyTutorialPointer* raw = pointer.get();
    manager->AddPointer(std::move(pointer));
    return raw;
}

std::vector<TutorialPointer*> TutorialManager::PointToObjects(std::span<RectTransform* const> targets,
                                                              RectTransform& origin) {
    std::vector<TutorialPointer*> made;
    for (RectTransform* target : targets) {
        if (target) made.push_back(PointToObject(*target, origin));
    }
    return made;
}

Platform::Button* TutorialManager::CreateOverlayButton(std::function<void()> callback) {
    World* world = World::Current();
    if (!world) return nullptr;
    SceneObject& overlay = world->CreateObject("Tutorial - Overlay button", UiRootObject());
    overlay.AddComponent<RectTransform>();
    auto& image = overlay.AddComponent<Platform::Image>();
    image.Color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    auto& button = overlay.AddComponent<Platform::Button>();
    overlay.SetAsLastSibling();
    overlay.SetLocalPose(Vector3(0.0f), Math::Identity());
    overlay.SetLocalScale(Vector3(1.0f));
    if (callback) button.OnClick.Subscribe(&button, std::move(callback));
    return &button;
}

Platform::Button* TutorialManager::CreateOverlayButton(BaseTutorialPointer& pointer, std::function<void()> callback) {
    Platform::Button* button = CreateOverlayButton(std::move(callback));
    if (!button) return nullptr;
    pointer.OverlayButton = button;
    pointer.Overlay = button->GetComponent<RectTransform>();
    pointer.StartPulsate();
    return button;
}

// The pointer is subscribed and listed before its first updates, so if one of them destroys it,
// OnPointerDestroyed can find it.
void TutorialManager::AddPointer(std::shared_ptr<BaseTutorialPointer> pointer) {
    if (!pointer) return;
    pointer->OnDestroyed.Subscribe(this, &TutorialManager::OnPointerDestroyed);
    pointers.push_back(pointer);
    pointer->UpdateLine();
    pointer->UpdateOverlayButton();
}

void TutorialManager::OnPointerDestroyed(BaseTutorialPointer& pointer) {
    auto found = std::find_if(pointers.begin(), pointers.end(), [&](const auto& p) { return p.get() == &pointer; });
    if (found == pointers.end()) return;
    // Kept until the next frame: the pointer may still be inside its own Destroy.
    released.push_back(*found);
    pointers.erase(found);
}

void TutorialManager::DestroyPointers() {
    // Destroying a pointer can shrink the list through OnPointerDestroyed. Walking from the end
    // keeps the lower indices usable, and the size check covers several going at once: if the list
    // falls from 3 to 1 while i is 2, index 1 is passed over and index 0 is still handled.
    for (std::size_t i = pointers.size(); i-- > 0;) {
        if (i >= pointers.size()) continue;
        std::shared_ptr<BaseTutorialPointer> pointer = pointers[i];
        pointer->Destroy();
    }
    pointers.clear();
}

// Walks backward like DestroyPointers, because a pointer that is no longer valid is destroyed on
// the spot and may leave the list during the loop.
void TutorialManager::UpdatePointers() {
    for (std::size_t i = pointers.size(); i-- > 0;) {
        if (i >= pointers.size()) continue;
        std::shared_ptr<BaseTutorialPointer> pointer = pointers[i];
        if (pointer->IsValid()) {
            pointer->UpdateLine();
            pointer->UpdateOverlayButton();
        } else {
            pointer->Destroy();
        }
    }
}

}  // namespace Velmora::Management
