/*
 * Applies single changes to scene objects during a cutscene: destroying, activating or
 * re-parenting them, switching physics, controlling particles, setting text and sending messages.
 * Each Play looks up its target, makes the change and ends without waiting for a frame. Where a
 * target or component is missing, nothing is changed and the action still ends, so the cutscene
 * can go on. The actions share no state with one another.
 */
#include "game/cutscenes/actions/SceneObjectActions.h"

#include <array>

#include "platform/base/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/World.h"

namespace Platform {
using namespace Velmora::Cutscenes;
std::span<const std::pair<std::string_view, SceneObjectFunction>> EnumNames<SceneObjectFunction>::Values() {
    // These strings are separate from the enumerators, so renaming an enumerator leaves its text
    // name as it was.
    static constexpr std::array<std::pair<std::string_view, SceneObjectFunction>, 3> names{{
        {"Destroy", SceneObjectFunction::Destroy},
        {"SetActive", SceneObjectFunction::SetActive},
        {"Parent", SceneObjectFunction::Parent},
    }};
    return names;
}
std::span<const std::pair<std::string_view, ParticleSystemFunction>> EnumNames<ParticleSystemFunction>::Values() {
    static constexpr std::array<std::pair<std::string_view, ParticleSystemFunction>, 2> names{{
        {"Play", ParticleSystemFunction::Play},
        {"Stop", ParticleSystemFunction::Stop},
    }};
    return names;
}
std::span<const std::pair<std::string_view, FunctionParameterType>> EnumNames<FunctionParameterType>::Values() {
    static constexpr std::array<std::pair<std::string_view, FunctionParameterType>, 5> names{{
        {"None", FunctionParameterType::None},
        {"Boolean", FunctionParameterType::Boolean},
        {"Float", FunctionParameterType::Float},
        {"Integer", FunctionParameterType::Integer},
        {"SceneObject", FunctionParameterType::SceneObject},
    }};
    return names;
}
}  // namespace Platform

namespace Velmora::Cutscenes {

void SceneObjectAction::Describe(Platform::Fields<SceneObjectAction>& fields) {
    fields.Add("Target", &SceneObjectAction::Target)
        .Add("Function", &SceneObjectAction::Function)
        .Add("SetActiveValue", &SceneObjectAction::SetActiveValue)
        .Add("DestroyDelay", &SceneObjectAction::DestroyDelay)
        .Add("ParentTarget", &SceneObjectAction::ParentTarget)
        .Add("ResetLocalPosition", &SceneObjectAction::ResetLocalPosition)
        .Add("ResetLocalRotation", &SceneObjectAction::ResetLocalRotation)
        .Add("ResetLocalScale", &SceneObjectAction::ResetLocalScale);
}

Platform::Routine SceneObjectAction::Play() {
    Platform::SceneObject* target = Target.SceneObject();
    if (!target) {
        PrintInvalidTargetWarning();
        co_return;
    }
    switch (Function) {
        case SceneObjectFunction::Destroy:
            // The delay is handed to the world and not waited for here, so the action ends at once
            // even when the object lives on for a while. With a delay of 2.5, a normal play passes
            // 2.5 and a skipped one passes 0.
            GetWorld()->Destroy(*target, DestroyDelay == 0.0f || IsSkipping() ? 0.0f : DestroyDelay);
            break;
        case SceneObjectFunction::SetActive:
            target->SetActive(SetActiveValue);
            break;
        case SceneObjectFunction::Parent: {
            Platform::SceneObject* parent = ParentTarget.SceneObject();
            if (!parent) {
                Platform::Log::Warning("Couldn't parent " + Owner().Name +
                                       " under parent target because the parent target is not set.");
                // Without a parent the target keeps its present one, and the resets below are left
                // out too.
                break;
            }
            target->SetParent(parent, true);
            // The resets must follow SetParent, because local values are relative to the current
            // parent: a zero position then puts the target at the new parent's origin. Done
            // earlier, they would refer to the old parent.
            if (ResetLocalPosition) target->SetLocalPosition(Platform::Vector3(0.0f));
            if (ResetLocalRotation) target->SetLocalRotation(Platform::Math::Identity());
            if (ResetLocalScale) target->SetLocalScale(Platform::Vector3(1.0f));
            break;
        }
    }
}

void RigidbodyAction::Describe(Platform::Fields<RigidbodyAction>& fields) {
    fields.Add("Target", &RigidbodyAction::Target)
        .Add("SetIsKinematic", &RigidbodyAction::SetIsKinematic)
        .Add("KinematicValue", &RigidbodyAction::KinematicValue);
}

Platform::Routine RigidbodyAction::Play() {
    Platform::SceneObject* target = Target.SceneObject();
    if (!target) {
        PrintInvalidTargetWarning();
        co_return;
    }
    auto* body = target->GetComponent<Platform::Rigidbody>();
    if (!body) {
        Platform::Log::Warning("The target of RigidbodyAction \"" + Owner().Name + "\" has no rigidbody.");
        co_return;
    }
    // Two flags are needed: SetIsKinematic decides whether to touch the body at all,
    // KinematicValue what to write. With the first one false the body keeps its state.
    if (SetIsKinematic) body->IsKinematic = KinematicValue;
}

void ParticleSystemAction::Describe(Platform::Fields<ParticleSystemAction>& fields) {
    fields.Add("Target", &ParticleSystemAction::Target).Add("Function", &ParticleSystemAction::Function);
}

Platform::Routine ParticleSystemAction::Play() {
    // The list is rebuilt on every play, so systems added since the last one are included and none
    // is listed twice.
    systems.clear();
    if (Platform::SceneObject* target = Target.SceneObject())
        for (Platform::ParticleSystem* system : target->GetComponentsInChildren<Platform::ParticleSystem>())
            systems.emplace_back(system);
    // Covers both a missing target and a target without particle systems, so the two give the same
    // message.
    if (systems.empty()) {
        PrintPlayProblem("No ParticleSystems found.");
        co_return;
    }
    for (const auto& system : systems) {
        if (!system) continue;
        if (Function == ParticleSystemFunction::Play)
            system->Play();
        else
            system->Stop();
    }
}

void TextMeshAction::Describe(Platform::Fields<TextMeshAction>& fields) {
    fields.Add("Target", &TextMeshAction::Target).Add("Text", &TextMeshAction::Text);
}

Platform::Routine TextMeshAction::Play() {
    // An unset target is passed over without a warning, unlike in the other actions here.
    if (Target) Target->Text = Text;
    // Needed although nothing follows: without a co_ keyword in its body the function would not be
    // a coroutine.
    co_return;
}

void FunctionAction::Describe(Platform::Fields<FunctionAction>& fields) {
    fields.Add("Target", &FunctionAction::Target)
        .Add("FunctionName", &FunctionAction::FunctionName)
        .Add("ParameterType", &FunctionAction::ParameterType)
        .Add("ParameterBooleanValue", &FunctionAction::ParameterBooleanValue)
        .Add("ParameterFloatValue", &FunctionAction::ParameterFloatValue)
        .Add("ParameterIntegerValue", &FunctionAction::ParameterIntegerValue)
        .Add("ParameterSceneObjectValue", &FunctionAction::ParameterSceneObjectValue);
}

Platform::Routine FunctionAction::Play() {
    Platform::SceneObject* target = Target.SceneObject();
    if (!target) {
        PrintInvalidTargetWarning();
        co_return;
    }
    // Messages carry their argument as text.
    std::string argument;
    // Only the value field that matches ParameterType is read; the others are ignored whatever
    // they hold. A receiver has to turn the text back into its own type, so true arrives as the
    // word "true" and the integer 7 as "7".
    switch (ParameterType) {
        case FunctionParameterType::None:
            break;
        case FunctionParameterType::Boolean:
            argument = ParameterBooleanValue ? "true" : "false";
            break;
        case FunctionParameterType::Float:
            argument = Platform::Format("{0}", ParameterFloatValue);
            break;
        case FunctionParameterType::Integer:
            argument = std::to_string(ParameterIntegerValue);
            break;
        case FunctionParameterType::SceneObject:
            // An unset object is sent as empty text, which still counts as an argument, whereas
            // None sends a null pointer.
            argument = ParameterSceneObjectValue ? ParameterSceneObjectValue->Name : std::string();
            break;
    }
    // The pointer refers to a local string that is gone once this play ends, so a receiver must
    // copy the text if it wants to keep it.
    int answered =
        target->SendMessage(FunctionName, ParameterType == FunctionParameterType::None ? nullptr : &argument);
    // A count of zero points to a wrong FunctionName or target, so the error names the action, the
    // object and the message.
    if (answered == 0)
        Platform::Log::Error("FunctionAction \"" + Owner().Name + "\": no component of \"" + target->Name +
                             "\" answers \"" + FunctionName + "\".");
}

}  // namespace Velmora::Cutscenes
