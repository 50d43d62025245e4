#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ClipMixer.h"
#include "platform/scene/Component.h"

namespace Platform {

/// A state of an animator: a clip under a name.
struct AnimatorState {
    std::string Name;
    Ref<AnimationClip> Clip;
    float Speed = 1.0f;

    static void Describe(Fields<AnimatorState>& fields);
};

/// A small state animator: one state at a time (layer 0), entered at once or by a cross-fade whose length is a
/// share of the new state's length. Looped clips run on; others hold their last pose.
class Animator : public Component {
public:
    std::vector<AnimatorState> States;
    std::string DefaultState;  ///< entered when the component starts; empty enters none

    static void Describe(Fields<Animator>& fields);

    /// Enters a state at a normalized time (0 its start, 1 its end); false for an unknown state or layer.
    bool Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    /// Fades into a state over a share of its length.
    bool CrossFade(std::string_view stateName, float normalizedTransitionDuration);
    bool HasState(std::string_view stateName) const { return mixer.Find(stateName) != nullptr; }
    /// The state entered last; empty before any.
    const std::string& CurrentState() const { return current; }
    const ClipState* State(std::string_view stateName) const { return mixer.Find(stateName); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    ClipMixer mixer;
    std::string current;
};

}  // namespace Platform
