#pragma once

// Cutscenes are trees of scene objects: a Cutscene, below its StepsRoot one object per Step, below each step one
// object per Action. Steps play one after another and so do the actions of a step; composite actions hold further
// actions. Any moment of a cutscene can be skipped: the current step and every later one are brought to their end
// state within the call. Actions address cars spawned at run time through ObjectFinder placeholders.

#include <optional>
#include <vector>

#include "game/cutscenes/ObjectFinder.h"
#include "game/cutscenes/Step.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

namespace Velmora::Cutscenes {

class Cutscene : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> StepsRoot;  ///< its active direct children are the steps
    bool ResetObjectFinders = true;                  ///< carried; the finders are always cleared
    bool DisableBackButton = true;                   ///< the menus' back key is off while it plays
    bool PlayOnStart = false;

    Platform::Event<Cutscene&> OnStarted;
    Platform::Event<Cutscene&> OnCompleted;

    static void Describe(Platform::Fields<Cutscene>& fields);

    /// Starts the steps; must not be called while playing. A cutscene whose actions all end at once has completed
    /// when Play returns (OnCompleted comes before OnStarted then).
    void Play();
    /// Brings the current and every later step to its end state and completes; nothing while not playing.
    void Skip();
    /// Stops without completing.
    void Stop();

    bool IsPlaying() const { return playing; }
    const std::vector<Platform::Ref<Step>>& Steps() const;
    void SetSteps(std::vector<Platform::Ref<Step>> steps) { this->steps = std::move(steps); }
    Step* CurrentStep() const;
    int StepIndex() const { return stepIndex; }

    void CacheSteps();
    void CacheObjectFinders();
    void ClearObjectFinderCaches();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    Platform::Routine UpdatePlay();
    void Finish();

    std::optional<std::vector<Platform::Ref<Step>>> steps;
    std::optional<std::vector<Platform::Ref<ObjectFinder>>> finders;
    Platform::RoutineHandle playRoutine;
    bool playing = false;
    int stepIndex = 0;
};

/// Registers the cutscene player and every action type.
void RegisterCutsceneTypes();

}  // namespace Velmora::Cutscenes
