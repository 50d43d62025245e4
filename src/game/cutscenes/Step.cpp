/*
 * Runs the actions of a step in order through a routine, or drives them to their end state in one
 * call. During play the current action doubles as the sign that the step is busy: UpdatePlay sets
 * it before each action and clears it after the last, which is what the cutscene waits for.
 */
#include "game/cutscenes/Step.h"

#include "platform/scene/SceneObject.h"

namespace Velmora::Cutscenes {

void Step::CacheActions() {
    std::vector<Platform::Ref<Action>> found;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (auto* action = child->GetComponent<Action>()) found.emplace_back(action);
    }
    // An empty list counts as collected too, so Play and Skip do not search again.
    actions = std::move(found);
}

const std::vector<Platform::Ref<Action>>& Step::Actions() const {
    static const std::vector<Platform::Ref<Action>> none;
    return actions ? *actions : none;
}

void Step::SetCurrentAction(Action* action) {
    currentAction = Platform::Ref<Action>(action);
    if (action) action->SetStep(this);
}

void Step::Play() {
    if (!actions) CacheActions();
    StartRoutine(UpdatePlay());
}

Platform::Routine Step::UpdatePlay() {
    for (std::size_t i = 0;; ++i) {
        if (i >= actions->size()) {
            SetCurrentAction(nullptr);
            co_return;
        }
        Action* action = (*actions)[i].Get();
        if (!action || !action->Owner().ActiveInHierarchy()) continue;
        SetCurrentAction(action);
        // The step hosts this routine, not the action, so stopping the action alone does not cover
        // it.
        Platform::RoutineHandle played = StartRoutine(action->Play());
        co_await played;
        if (stopping) co_return;
    }
}

void Step::Skip() {
    // Raised before the first action plays, because actions read it through their step, and
    // lowered only after the last one has returned.
    isSkipping = true;
    if (IsPlaying()) Stop();
    if (!actions) CacheActions();
    // A copy: an action may change the scene while it skips.
    std::vector<Platform::Ref<Action>> list = *actions;
    for (const auto& ref : list) {
        Action* action = ref.Get();
        if (!action || !action->Owner().ActiveInHierarchy()) continue;
        SetCurrentAction(action);
        action->Skip();
    }
    isSkipping = false;
}

void Step::Stop() {
    stopping = true;
    if (Action* action = currentAction.Get()) {
        action->Stop();
        SetCurrentAction(nullptr);
    }
    // Ends UpdatePlay and the awaited routine of the action, both hosted here.
    StopAllRoutines();
    stopping = false;
}

}  // namespace Velmora::Cutscenes
