#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace Platform {

class SceneObject;

/// One clip as it plays: its time, speed and share of the pose.
struct ClipState {
    std::string Name;
    Ref<AnimationClip> Clip;
    float Time = 0.0f;   ///< seconds into the clip
    float Speed = 1.0f;  ///< negative plays backwards
    float Weight = 0.0f;
    bool Enabled = false;

    float Length() const { return Clip ? Clip->Duration() : 0.0f; }
    /// Time over length; 0 for a clip of no length.
    float NormalizedTime() const;
    void SetNormalizedTime(float normalized) { Time = normalized * Length(); }

private:
    friend class ClipMixer;
    float targetWeight = 0.0f;
    float fadeRate = 0.0f;  ///< weight per second
};

/// The clips of one animated object and how they mix. A clip that is not looped stops at its end (or, played
/// backwards, at its start), leaves the pose there and rewinds to 0. Several clips at once average their poses
/// by weight; a cross-fade moves the weights over a time.
class ClipMixer {
public:
    /// Adds a state for a clip, or gives the one of that name.
    ClipState& Add(AnimationClip& clip, const std::string& name);
    ClipState* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<ClipState>>& States() const { return states; }

    /// Only this state plays, at full weight, from its current time.
    void Play(ClipState& state);
    /// This state fades in and every other fades out over the time in seconds; 0 or less plays at once.
    void CrossFade(ClipState& state, float seconds);
    void Stop();
    void Stop(ClipState& state);
    bool IsPlaying() const;

    /// Advances every playing state by the time in seconds and poses the objects below the root.
    void Update(SceneObject& root, float deltaTime);
    /// Poses the objects below the root as the playing states stand now.
    void Apply(SceneObject& root) const;

private:
    std::vector<std::unique_ptr<ClipState>> states;
};

}  // namespace Platform
