#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/cutscenes/Action.h"
#include "game/cutscenes/DynamicTarget.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/text/TextMesh.h"

namespace Velmora::Cutscenes {

enum class SceneObjectFunction { Destroy = 0, SetActive = 1, Parent = 2 };
enum class ParticleSystemFunction { Play = 0, Stop = 1 };
enum class FunctionParameterType { None = 0, Boolean = 1, Float = 2, Integer = 3, SceneObject = 4 };

/// Destroys, activates or re-parents an object. A destroy while skipping takes effect at once, its delay ignored.
class SceneObjectAction : public Action {
public:
    DynamicTarget Target;
    SceneObjectFunction Function = SceneObjectFunction::Destroy;
    bool SetActiveValue = false;
    float DestroyDelay = 0.0f;  ///< s of scaled time
    DynamicTarget ParentTarget;
    bool ResetLocalPosition = false;
    bool ResetLocalRotation = false;
    bool ResetLocalScale = false;

    static void Describe(Platform::Fields<SceneObjectAction>& fields);
    Platform::Routine Play() override;
};

/// Switches a rigid body's kinematic flag.
class RigidbodyAction : public Action {
public:
    DynamicTarget Target;
    bool SetIsKinematic = false;
    bool KinematicValue = false;

    static void Describe(Platform::Fields<RigidbodyAction>& fields);
    Platform::Routine Play() override;
};

/// Plays or stops the particle systems on an object and its active descendants (again each time it plays).
class ParticleSystemAction : public Action {
public:
    DynamicTarget Target;
    ParticleSystemFunction Function = ParticleSystemFunction::Play;

    static void Describe(Platform::Fields<ParticleSystemAction>& fields);
    Platform::Routine Play() override;

private:
    std::vector<Platform::Ref<Platform::ParticleSystem>> systems;
};

/// Sets the text of a 3D text.
class TextMeshAction : public Action {
public:
    Platform::Ref<Platform::TextMesh> Target;
    std::string Text;

    static void Describe(Platform::Fields<TextMeshAction>& fields);
    Platform::Routine Play() override;
};

/// Sends a named message, with one argument or none, to the components of an object. A message that nothing
/// answers is an error; the action still ends.
class FunctionAction : public Action {
public:
    DynamicTarget Target;
    std::string FunctionName;
    FunctionParameterType ParameterType = FunctionParameterType::None;
    bool ParameterBooleanValue = false;
    float ParameterFloatValue = 0.0f;
    int ParameterIntegerValue = 0;
    /// Sent by its name.
    Platform::Ref<Platform::SceneObject> ParameterSceneObjectValue;

    static void Describe(Platform::Fields<FunctionAction>& fields);
    Platform::Routine Play() override;
};

}  // namespace Velmora::Cutscenes

namespace Platform {
template <>
struct EnumNames<Velmora::Cutscenes::SceneObjectFunction> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::SceneObjectFunction>> Values();
};
template <>
struct EnumNames<Velmora::Cutscenes::ParticleSystemFunction> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::ParticleSystemFunction>> Values();
};
template <>
struct EnumNames<Velmora::Cutscenes::FunctionParameterType> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::FunctionParameterType>> Values();
};
}  // namespace Platform
