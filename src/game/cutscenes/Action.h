#pragma once

#include <span>
#include <string>
#include <utility>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Routine.h"

namespace Velmora::Cutscenes {

class Step;

/// What the editor meant to happen after an action; carried, not consulted.
enum class AfterActionProcedure { Continue = 0, Stop = 1, PlayCutscene = 2 };

/// One thing a cutscene does, on its own child object of a step (or of a composite action). Playing returns a
/// routine; while its step skips, every action goes straight to its end state without waiting, so skipping a
/// cutscene at any moment leaves the state that watching it to the end leaves.
class Action : public Platform::Component {
public:
    AfterActionProcedure OnCompleted = AfterActionProcedure::Continue;

    static void Describe(Platform::Fields<Action>& fields);

    /// The action's play routine; it must not suspend while IsSkipping.
    virtual Platform::Routine Play() = 0;
    /// Plays the action on itself in the skipping state: it reaches its end state within the call.
    virtual void Skip();
    /// Stops every routine the action hosts.
    virtual void Stop();

    /// The step the action runs for; set before it plays.
    Cutscenes::Step* Step() const;
    void SetStep(Cutscenes::Step* value);
    bool IsSkipping() const;

    /// "Can't play <type> "<name>": <reason>", as a warning.
    void PrintPlayProblem(const std::string& reason) const;
    void PrintInvalidTargetWarning() const { PrintPlayProblem("Target is not set."); }

private:
    Platform::Ref<Cutscenes::Step> step;
};

}  // namespace Velmora::Cutscenes

namespace Platform {
template <>
struct EnumNames<Velmora::Cutscenes::AfterActionProcedure> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::AfterActionProcedure>> Values();
};
}  // namespace Platform
