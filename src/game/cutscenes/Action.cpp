/*
 * Gives an action its link to the step it runs for, and its default ways to skip and stop. An
 * action asks that step whether it is skipping, so the step has to be set before the play routine
 * starts.
 */
#include "game/cutscenes/Action.h"

#include <array>

#include "game/cutscenes/Step.h"
#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"

namespace Platform {
std::span<const std::pair<std::string_view, Velmora::Cutscenes::AfterActionProcedure>>
EnumNames<Velmora::Cutscenes::AfterActionProcedure>::Values() {
    using Velmora::Cutscenes::AfterActionProcedure;
    // Static, because the returned span only points at the array and has to stay valid after the
    // call.
    static constexpr std::array<std::pair<std::string_view, AfterActionProcedure>, 3> names{{
        {"Continue", AfterActionProcedure::Continue},
        {"Stop", AfterActionProcedure::Stop},
        {"PlayCutscene", AfterActionProcedure::PlayCutscene},
    }};
    return names;
}
}  // namespace Platform

namespace Velmora::Cutscenes {

void Action::Describe(Platform::Fields<Action>& fields) { fields.Add("OnCompleted", &Action::OnCompleted); }

Step* Action::Step() const { return step.Get(); }

void Action::SetStep(Cutscenes::Step* value) { step = Platform::Ref<Cutscenes::Step>(value); }

// Hosted on the action itself, so Stop can end it. The step must have raised its skipping flag
// before this call.
void Action::Skip() { StartRoutine(Play()); }

void Action::Stop() { StopAllRoutines(); }

// Without a step the action counts as not skipping and plays at its normal pace.
bool Action::IsSkipping() const { return step && step->IsSkipping(); }

void Action::PrintPlayProblem(const std::string& reason) const {
    Platform::Log::Warning(Platform::Format("Can't play {0} \"{1}\": {2}", Type().Name(), Owner().Name, reason));
}

}  // namespace Velmora::Cutscenes
