/*
 * Holds up a cutscene for a set time by awaiting a timer, unless it is being skipped, and lists
 * the named fields of the wait and trigger actions.
 */
#include "game/cutscenes/actions/TimingActions.h"

namespace Velmora::Cutscenes {

void WaitAction::Describe(Platform::Fields<WaitAction>& fields) { fields.Add("Time", &WaitAction::Time); }

Platform::Routine WaitAction::Play() {
    if (!IsSkipping()) co_await Platform::Seconds(Time);
}

void TriggerAction::Describe(Platform::Fields<TriggerAction>& fields) {
    fields.Add("Trigger", &TriggerAction::Trigger)
        .Add("LayerMask", &TriggerAction::LayerMask)
        .Add("ObjectExclusions", &TriggerAction::ObjectExclusions);
}

}  // namespace Velmora::Cutscenes
