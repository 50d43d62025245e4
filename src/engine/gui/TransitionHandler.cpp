/*
 * Runs menu transitions as a small state machine: StartTransition sets the flags and prepares the
 * rect, Step waits out the delay and then calls the subclass hooks, and EndTransition settles the
 * final pose and informs the menu. Subclasses supply the animation and must call EndTransition
 * themselves on arrival, because the base sets no time limit. The direction in EventArgs is shared
 * by delay, preparation, animation and finalisation, so it is set before them.
 */
#include "engine/gui/TransitionHandler.h"

#include "engine/gui/Menu.h"
#include "engine/tools/Extensions.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui {

using namespace Platform;

namespace {
constexpr float AlphaDone = 0.001f;
constexpr float PositionDone = 0.1f;  ///< canvas units

}  // namespace

void TransitionHandler::Describe(Fields<TransitionHandler>& fields) {
    fields.Add("ShowDelay", &TransitionHandler::ShowDelay).Add("HideDelay", &TransitionHandler::HideDelay);
}

void TransitionHandler::OnCreate() { TakeMenu(); }

void TransitionHandler::TakeMenu() {
    if (!menu) menu = GetComponent<Gui::Menu>();
    if (!rect) rect = GetComponent<RectTransform>();
}

void TransitionHandler::StartTransition(bool show, bool shouldHideOnFinish) {
    TakeMenu();
    hideOnFinish = shouldHideOnFinish;
    ActivateMenu();
    EventArgs = {this, show};
    if (Gui::Menu* m = menu.Get()) {
        if (show)
            m->OnGainedFocus();
        else
            m->OnLostFocus();
        m->OnTransitionStarted(EventArgs);
    }
    isStartPending = true;
    isTransitioning = true;
    // A replaced transition may still be animating; clearing this keeps UpdateTransition from
    // running during the new delay.
    isUpdatingTransition = false;
    transitionStartTime = Time().UnscaledTime();
    // Preparation does not wait for the delay, so an opening menu already holds its start pose,
    // such as alpha 0 or off screen, while it waits.
    PrepareForTransition();
    Step();
}

void TransitionHandler::Step() {
    std::int64_t frame = Time().FrameCount();
    // OnFrame and StartTransition both come here; a start in a frame that was already stepped
    // takes its first step in the next one.
    if (frame == lastFrame) return;
    float delay = EventArgs.IsOpening ? ShowDelay : HideDelay;
    if (isStartPending && Time().UnscaledTime() - transitionStartTime >= static_cast<double>(delay)) {
        // Raised before the hook because DefaultTransitionHandler ends the transition inside it;
        // raised afterwards, the flag would undo the reset in EndTransition and keep updates
        // running.
        isUpdatingTransition = true;
        isStartPending = false;
        StartTransitionInternal();
    }
    if (isUpdatingTransition) UpdateTransition();
    lastFrame = frame;
}

void TransitionHandler::EndTransition() {
    if (!isTransitioning) return;
    FinalizeTransition();
    // The flags are cleared before the menu is told, so a transition started from
    // OnTransitionEnded keeps its own flags.
    isStartPending = false;
    isUpdatingTransition = false;
    isTransitioning = false;
    Gui::Menu* m = menu.Get();
    if (m) m->OnTransitionEnded(EventArgs);
    if (hideOnFinish && m) DeactivateMenu(!m->IsStacked() && !m->KeepAlive);
}

void TransitionHandler::ActivateMenu() {
    if (menu) menu->Owner().SetActive(true);
}

void TransitionHandler::DeactivateMenu(bool destroyMenu) {
    Gui::Menu* m = menu.Get();
    if (!m) return;
    m->Owner().SetActive(false);
    if (destroyMenu) m->Destroy();
}

void TransitionHandler::PrepareForTransition() {
    if (!EventArgs.IsOpening || !rect) return;
    Tools::RectTransformExtensions::FullStretch(*rect);
    rect->Pivot = {0.5f, 0.5f};
}

void TransitionHandler::FinalizeTransition() {
    if (EventArgs.IsOpening && rect) rect->AnchoredPosition = {0.0f, 0.0f};
}

void DefaultTransitionHandler::PrepareForTransition() {
    TransitionHandler::PrepareForTransition();
    if (RectTransform* r = Rect()) r->AnchoredPosition = {0.0f, 0.0f};
}

void FadeTransitionHandler::Describe(Fields<FadeTransitionHandler>& fields) {
    fields.Add("Speed", &FadeTransitionHandler::Speed);
}

void FadeTransitionHandler::OnCreate() {
    TransitionHandler::OnCreate();
    group = &Owner().GetOrAddComponent<CanvasGroup>();
}

void FadeTransitionHandler::PrepareForTransition() {
    TransitionHandler::PrepareForTransition();
    if (!group) group = &Owner().GetOrAddComponent<CanvasGroup>();
    if (EventArgs.IsOpening) group->Alpha = 0.0f;
}

void FadeTransitionHandler::UpdateTransition() {
    if (!group) return;
    float target = EventArgs.IsOpening ? 1.0f : 0.0f;
    // With Speed 15 and a frame of 1/60 s, a quarter of the remaining way is covered each time:
    // opening goes 0, 0.25, 0.4375. The steps keep shrinking, hence the snap at AlphaDone.
    group->Alpha = Math::Lerp(group->Alpha, target, Time().UnscaledDeltaTime() * Speed);
    if (std::fabs(target - group->Alpha) <= AlphaDone) {
        group->Alpha = target;
        EndTransition();
    }
}

void FadeTransitionHandler::FinalizeTransition() {
    // The base finalisation is left out: a fading menu keeps its anchored position.
    if (group) group->Alpha = EventArgs.IsOpening ? 1.0f : 0.0f;
}

void SlideTransitionHandler::Describe(Fields<SlideTransitionHandler>& fields) {
    fields.Add("Direction", &SlideTransitionHandler::Direction).Add("Speed", &SlideTransitionHandler::Speed);
}

Vector2 SlideTransitionHandler::OffScreen() const {
    Vector2 size = Rect() ? Rect()->Size() : Vector2(0.0f);
    // Direction is the way the menu travels while opening, so it parks on the opposite side: Right
    // with a rect 1920 wide gives x = -1920. A hide returns to that same place.
    return size * -directions[static_cast<std::size_t>(Direction)];
}

Vector2 SlideTransitionHandler::GetStartPosition() {
    if (EventArgs.IsOpening) return OffScreen();
    return Rect() ? Rect()->AnchoredPosition : Vector2(0.0f);
}

Vector2 SlideTransitionHandler::GetEndPosition() { return EventArgs.IsOpening ? Vector2(0.0f) : OffScreen(); }

bool SlideTransitionHandler::IsSlideDone() {
    return Rect() && Math::Magnitude(Rect()->AnchoredPosition - endPosition) <= PositionDone;
}

void SlideTransitionHandler::PrepareForTransition() {
    TransitionHandler::PrepareForTransition();
    startPosition = GetStartPosition();
    endPosition = GetEndPosition();
    if (EventArgs.IsOpening && Rect()) Rect()->AnchoredPosition = startPosition;
}

void SlideTransitionHandler::UpdateTransition() {
    if (!Rect()) {
        EndTransition();
        return;
    }
    Rect()->AnchoredPosition = Math::Lerp(Rect()->AnchoredPosition, endPosition, Time().UnscaledDeltaTime() * Speed);
    if (IsSlideDone()) EndTransition();
}

void SlideTransitionHandler::FinalizeTransition() {
    TransitionHandler::FinalizeTransition();
    // Lands exactly on endPosition, also when EndTransition is called midway, and replaces the
    // zero written by the base if a subclass chose another end.
    if (Rect()) Rect()->AnchoredPosition = endPosition;
}

void SlidePanelTransitionHandler::Describe(Fields<SlidePanelTransitionHandler>& fields) {
    fields.Add("SlidePanels", &SlidePanelTransitionHandler::SlidePanels);
}

void SlidePanelTransitionHandler::PrepareForTransition() {
    TransitionHandler::PrepareForTransition();
    for (auto& panel : SlidePanels) {
        if (panel) panel->Initialize();
    }
}

void SlidePanelTransitionHandler::StartTransitionInternal() {
    for (auto& panel : SlidePanels) {
        if (panel) panel->SetShow(EventArgs.IsOpening);
    }
}

void SlidePanelTransitionHandler::UpdateTransition() {
    for (auto& panel : SlidePanels) {
        // One panel still moving in an active object holds the transition open; empty references
        // and inactive panels do not, so an empty list ends at the first update.
        if (panel && panel->IsAnimating() && panel->Owner().ActiveInHierarchy()) return;
    }
    EndTransition();
}

}  // namespace TessaroEngine::Gui
