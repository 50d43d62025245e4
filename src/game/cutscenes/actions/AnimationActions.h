#pragma once

#include <span>
#include <string>
#include <utility>

#include "game/cutscenes/Action.h"
#include "game/cutscenes/DynamicTarget.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

namespace Velmora::Cutscenes {

enum class AnimationFunction { Play = 0, Stop = 1 };
enum class AnimationPlayDirection { Normal = 0, Reversed = 1 };
enum class AnimatorFunction { GoToState = 0 };

/// Plays (forwards or backwards, with an optional cross-fade) or stops a clip on a clip player. It does not wait
/// for the clip; while skipping, the clip jumps to its end.
class AnimationAction : public Action {
public:
    static constexpr float DefaultCrossFadeLength = 0.3f;  ///< s

    Platform::Ref<Platform::Animation> Target;
    AnimationFunction Function = AnimationFunction::Play;
    Platform::Ref<Platform::AnimationClip> Clip;
    AnimationPlayDirection PlayDirection = AnimationPlayDirection::Normal;
    float Speed = 1.0f;
    bool CrossFade = true;
    bool UseCustomCrossFade = false;
    float CustomCrossFadeLength = 0.3f;  ///< s
    int PlayMode = 0;                    ///< carried

    static void Describe(Platform::Fields<AnimationAction>& fields);

    Platform::Routine Play() override;
    void PlayClip();
    bool TargetHasClip() const;
    float GetPlayDirectionSign() const { return PlayDirection == AnimationPlayDirection::Reversed ? -1.0f : 1.0f; }
    float GetSpeed() const { return Speed * GetPlayDirectionSign(); }
};

/// Sends a state animator to a named state, with an optional cross-fade; while skipping, to the state's end.
class AnimatorAction : public Action {
public:
    static constexpr float DefaultTransition = 0.3f;  ///< of the state's length

    DynamicTarget Target;
    AnimatorFunction Function = AnimatorFunction::GoToState;
    std::string StateName;
    bool CrossFade = true;
    bool UseCustomCrossFade = false;
    float CustomCrossFadeLength = 0.3f;  ///< of the state's length

    static void Describe(Platform::Fields<AnimatorAction>& fields);

    Platform::Routine Play() override;
    void GoToState();

private:
    Platform::Ref<Platform::Animator> animator;
};

}  // namespace Velmora::Cutscenes

namespace Platform {
template <>
struct EnumNames<Velmora::Cutscenes::AnimationFunction> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::AnimationFunction>> Values();
};
template <>
struct EnumNames<Velmora::Cutscenes::AnimationPlayDirection> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::AnimationPlayDirection>> Values();
};
template <>
struct EnumNames<Velmora::Cutscenes::AnimatorFunction> {
    static std::span<const std::pair<std::string_view, Velmora::Cutscenes::AnimatorFunction>> Values();
};
}  // namespace Platform
