#pragma once

#include <optional>
#include <vector>

#include "game/cutscenes/Action.h"
#include "platform/scene/Component.h"

namespace Velmora::Cutscenes {

/// One step of a cutscene: the actions on its active child objects, played one after another.
class Step : public Platform::Component {
public:
    static void Describe(Platform::Fields<Step>& fields) { (void)fields; }

    void Play();
    /// Brings every action of the step (also those already played) to its end state within the call.
    void Skip();
    void Stop();

    /// Collects the first action of each active direct child, in child order.
    void CacheActions();
    /// Empty until collected.
    const std::vector<Platform::Ref<Action>>& Actions() const;
    Action* CurrentAction() const { return currentAction.Get(); }
    void SetCurrentAction(Action* action);
    bool IsPlaying() const { return currentAction.Get() != nullptr; }
    bool IsSkipping() const { return isSkipping; }

protected:
    void OnCreate() override { CacheActions(); }

private:
    Platform::Routine UpdatePlay();

    std::optional<std::vector<Platform::Ref<Action>>> actions;
    Platform::Ref<Action> currentAction;
    bool isSkipping = false;
    /// Set while Stop runs: a routine that a stop wakes (its awaited routine ended) must not go on.
    bool stopping = false;
};

}  // namespace Velmora::Cutscenes
