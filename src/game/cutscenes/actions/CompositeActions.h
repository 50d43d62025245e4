#pragma once

#include <map>
#include <optional>
#include <vector>

#include "game/cutscenes/Action.h"

namespace Velmora::Cutscenes {

/// Plays the actions of its direct children one after another, inactive ones too.
class SynchronousAction : public Action {
public:
    float StartDelay = 0.0f;  ///< s of scaled time, not waited while skipping

    static void Describe(Platform::Fields<SynchronousAction>& fields);

    Platform::Routine Play() override;
    void Stop() override;

private:
    std::optional<std::vector<Platform::Ref<Action>>> children;
    bool stopping = false;  ///< a child stopped wakes this one's play, which must not go on to the next
};

/// Plays the actions of its active direct children side by side and ends when all have ended, or stops them all
/// once a time-out has passed.
class AsynchronousAction : public Action {
public:
    float StartDelay = 0.0f;  ///< s
    bool UseTimeout = false;
    float Timeout = 0.0f;  ///< s

    static void Describe(Platform::Fields<AsynchronousAction>& fields);

    Platform::Routine Play() override;
    void Stop() override;

private:
    Platform::Routine PlayChild(Platform::Ref<Action> child);

    std::optional<std::vector<Platform::Ref<Action>>> children;
    std::optional<std::map<Platform::Ref<Action>, Platform::RoutineHandle>> routines;
    float elapsed = 0.0f;
};

/// The first action of each direct child of an object, in child order, whatever the child's active state.
std::vector<Platform::Ref<Action>> CollectChildActions(const Platform::SceneObject& parent);

}  // namespace Velmora::Cutscenes
