/*
 * Plays the actions found on an object's direct children, either in sequence or side by side. Both
 * kinds collect the children on their first play and keep that list, so children added later are
 * not picked up. Each child is given the parent's step before its own Play is called. Stopping
 * passes down to the children first and then ends the parent's own routines.
 */
#include "game/cutscenes/actions/CompositeActions.h"

#include "platform/scene/Clock.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::Cutscenes {

namespace {
constexpr const char* NoChildren = "No underlying actions found.";
}

std::vector<Platform::Ref<Action>> CollectChildActions(const Platform::SceneObject& parent) {
    std::vector<Platform::Ref<Action>> found;
    // Grandchildren are not visited; a composite among the children plays its own.
    for (const auto& child : parent.Children())
        if (auto* action = child->GetComponent<Action>()) found.emplace_back(action);
    return found;
}

void SynchronousAction::Describe(Platform::Fields<SynchronousAction>& fields) {
    fields.Add("StartDelay", &SynchronousAction::StartDelay);
}

Platform::Routine SynchronousAction::Play() {
    if (!children) children = CollectChildActions(Owner());
    if (children->empty()) {
        PrintPlayProblem(NoChildren);
        co_return;
    }
    if (StartDelay > 0.0f && !IsSkipping()) co_await Platform::Seconds(StartDelay);
    for (std::size_t i = 0; i < children->size(); ++i) {
        // Read through the reference on each turn, since a child may be destroyed while an earlier
        // one plays.
        Action* child = (*children)[i].Get();
        if (!child) continue;
        child->SetStep(Step());
        Platform::RoutineHandle played = StartRoutine(child->Play());
        co_await played;
        if (stopping) co_return;
    }
}

void SynchronousAction::Stop() {
    // Must be set before the children stop, so that a Play woken by a stopped child returns; it is
    // cleared at the end so the action can play again.
    stopping = true;
    if (children)
        for (const auto& child : *children)
            if (child) child->Stop();
    StopAllRoutines();
    stopping = false;
}

void AsynchronousAction::Describe(Platform::Fields<AsynchronousAction>& fields) {
    fields.Add("StartDelay", &AsynchronousAction::StartDelay)
        .Add("UseTimeout", &AsynchronousAction::UseTimeout)
        .Add("Timeout", &AsynchronousAction::Timeout);
}

Platform::Routine AsynchronousAction::Play() {
    if (!children) children = CollectChildActions(Owner());
    if (children->empty()) {
        PrintPlayProblem(NoChildren);
        co_return;
    }
    // Starts with an empty map; entries in it stand for children still playing.
    routines.emplace();
    if (StartDelay > 0.0f && !IsSkipping()) co_await Platform::Seconds(StartDelay);
    // A copy: a child may end, and leave the map, while the next one starts.
    std::vector<Platform::Ref<Action>> list = *children;
    for (const auto& child : list)
        if (child && child->Owner().ActiveInHierarchy()) StartRoutine(PlayChild(child));
    elapsed = 0.0f;
    while (true) {
        if (routines->empty()) co_return;
        // The time-out counts from after the start delay: a delay of 1 s and a time-out of 2 s
        // stop the children about 3 s after Play began.
        elapsed += Time().DeltaTime();
        if (UseTimeout && elapsed >= Timeout) {
            Stop();
            co_return;
        }
        co_await Platform::NextFrame();
    }
}

// Wraps one child so that its map entry is added before the wait and removed after it, which is
// how Play learns that all have ended.
Platform::Routine AsynchronousAction::PlayChild(Platform::Ref<Action> child) {
    child->SetStep(Step());
    Platform::RoutineHandle played = StartRoutine(child->Play());
    (*routines)[child] = played;
    co_await played;
    if (routines) routines->erase(child);
}

void AsynchronousAction::Stop() {
    if (children)
        for (const auto& child : *children)
            if (child) child->Stop();
    if (routines) {
        // Taken out first: a stopped child wakes its wrapper, which leaves the map.
        std::map<Platform::Ref<Action>, Platform::RoutineHandle> running = std::move(*routines);
        // A moved-from map has no guaranteed content, so it is emptied explicitly.
        routines->clear();
        for (const auto& [child, routine] : running) StopRoutine(routine);
    }
    StopAllRoutines();
}

}  // namespace Velmora::Cutscenes
