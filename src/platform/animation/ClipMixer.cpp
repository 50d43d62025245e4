/*
 * Advances the playing clips, moves their weights towards their targets and writes the blended
 * result to the scene objects. Play and CrossFade only set weights, targets and rates; Update does
 * the moving, poses through Apply, and then retires clips that have ended. With nothing playing,
 * Update leaves the objects untouched, so other code can move them.
 */
#include "platform/animation/ClipMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.h"

namespace Platform {

float ClipState::NormalizedTime() const {
    float length = Length();
    return length > 0.0f ? Time / length : 0.0f;
}

ClipState& ClipMixer::Add(AnimationClip& clip, const std::string& name) {
    if (ClipState* found = Find(name)) {
        // The existing state keeps its time, speed and weight; only its clip changes.
        found->Clip = Ref<AnimationClip>(&clip);
        return *found;
    }
    // Each state has its own allocation, so references handed out stay valid when the vector
    // grows.
    auto& state = *states.emplace_back(std::make_unique<ClipState>());
    state.Name = name;
    state.Clip = Ref<AnimationClip>(&clip);
    return state;
}

ClipState* ClipMixer::Find(std::string_view name) const {
    for (const auto& state : states)
        if (state->Name == name) return state.get();
    return nullptr;
}

void ClipMixer::Play(ClipState& state) {
    for (const auto& other : states) {
        other->Enabled = false;
        other->Weight = other->targetWeight = 0.0f;
    }
    state.Enabled = true;
    state.Weight = state.targetWeight = 1.0f;
    state.fadeRate = 0.0f;
}

void ClipMixer::CrossFade(ClipState& state, float seconds) {
    // With nothing playing there is no pose to fade from, so the state starts at full weight.
    if (seconds <= 0.0f || !IsPlaying()) {
        Play(state);
        return;
    }
    for (const auto& other : states) {
        other->targetWeight = other.get() == &state ? 1.0f : 0.0f;
        // A full change of weight takes the given time: 0.5 seconds gives a rate of 2 per second,
        // so a frame of 0.1 seconds moves each weight by 0.2.
        other->fadeRate = 1.0f / seconds;
    }
    state.Enabled = true;
}

void ClipMixer::Stop() {
    for (const auto& state : states) Stop(*state);
}

void ClipMixer::Stop(ClipState& state) {
    state.Enabled = false;
    state.Weight = state.targetWeight = 0.0f;
}

bool ClipMixer::IsPlaying() const {
    return std::any_of(states.begin(), states.end(), [](const auto& state) { return state->Enabled; });
}

void ClipMixer::Update(SceneObject& root, float deltaTime) {
    if (!IsPlaying()) return;
    std::vector<ClipState*> ended;
    for (const auto& state : states) {
        if (!state->Enabled) continue;
        float step = state->fadeRate * deltaTime;
        // The min and max stop the weight at its target, so a long frame cannot overshoot it.
        if (state->Weight < state->targetWeight)
            state->Weight = std::min(state->targetWeight, state->Weight + step);
        else
            state->Weight = std::max(state->targetWeight, state->Weight - step);
        // A state that has faded out stops before its time advances, and keeps that time.
        if (state->Weight <= 0.0f && state->targetWeight <= 0.0f) {
            state->Enabled = false;
            continue;
        }
        float length = state->Length();
        state->Time += deltaTime * state->Speed;
        if (state->Clip && state->Clip->Loop && length > 0.0f) {
            // Wraps both ways: in a clip of 2 seconds, 2.3 becomes 0.3, and -0.3 played backwards
            // becomes 1.7.
            state->Time = std::fmod(state->Time, length);
            if (state->Time < 0.0f) state->Time += length;
        } else if ((state->Speed >= 0.0f && state->Time >= length) || (state->Speed < 0.0f && state->Time <= 0.0f)) {
            // Clamped to the end it reached, so the final pose is exact however long the frame
            // was. An unlooped clip played backwards from time 0 ends here on its first update.
            state->Time = std::clamp(state->Time, 0.0f, length);
            ended.push_back(state.get());
        }
    }
    // Ended states must still be enabled here, or their last pose would not be applied; only
    // afterwards are they switched off and rewound.
    Apply(root);
    for (ClipState* state : ended) {
        state->Enabled = false;
        state->Time = 0.0f;
    }
}

void ClipMixer::Apply(SceneObject& root) const {
    float accumulated = 0.0f;
    for (const auto& state : states) {
        if (!state->Enabled || state->Weight <= 0.0f || !state->Clip) continue;
        // Weights need not add up to 1. With 0.5, 0.25 and 0.25 the shares are 1, 1/3 and 1/4,
        // which leaves each state its own weight in the result. A state playing alone has share 1
        // whatever its weight.
        accumulated += state->Weight;
        // A running average by weight: the first state sets the pose, each later one pulls it by its share.
        float share = state->Weight / accumulated;
        float time = std::clamp(state->Time, 0.0f, state->Length());
        for (const AnimationCurves& curves : state->Clip->Curves) {
            SceneObject* target = curves.Path.empty() ? &root : root.Find(curves.Path);
            // A path that finds no object is skipped, and the clip's other curves still apply.
            if (!target) continue;
            switch (curves.Property) {
                case AnimatedProperty::Position: {
                    Vector3 now = target->LocalPosition();
                    target->SetLocalPosition(glm::mix(now, AnimationClip::Sample(curves, now, time), share));
                    break;
                }
                case AnimatedProperty::Rotation: {
                    // Axes without keys take their angle from the current rotation. The blend
                    // itself runs on quaternions, which avoids jumps where Euler angles wrap.
                    Vector3 euler = target->LocalEulerAngles();
                    Quaternion wanted = Math::Euler(AnimationClip::Sample(curves, euler, time));
                    target->SetLocalRotation(glm::slerp(target->LocalRotation(), wanted, share));
                    break;
                }
                case AnimatedProperty::Scale: {
                    Vector3 now = target->LocalScale();
                    target->SetLocalScale(glm::mix(now, AnimationClip::Sample(curves, now, time), share));
                    break;
                }
            }
        }
    }
}

}  // namespace Platform
