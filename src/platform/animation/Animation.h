#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/ClipMixer.h"
#include "platform/scene/Component.h"

namespace Platform {

/// Plays keyframe clips by name on its object and the objects below it, in scaled time.
class Animation : public Component {
public:
    std::vector<Ref<AnimationClip>> Clips;  ///< each added under its own name when the component is created
    Ref<AnimationClip> Clip;                ///< the one PlayAutomatically plays
    bool PlayAutomatically = false;

    static void Describe(Fields<Animation>& fields);

    void AddClip(AnimationClip& clip, const std::string& name) { mixer.Add(clip, name); }
    bool HasClip(std::string_view name) const { return mixer.Find(name) != nullptr; }
    /// The state of a clip by name; null for a name never added.
    ClipState* State(std::string_view name) const { return mixer.Find(name); }

    /// Only this clip plays; false (and nothing plays) for an unknown name.
    bool Play(std::string_view name);
    /// Fades this clip in and the others out over the seconds given.
    bool CrossFade(std::string_view name, float fadeLength);
    void Stop() { mixer.Stop(); }
    bool IsPlaying() const { return mixer.IsPlaying(); }
    bool IsPlaying(std::string_view name) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    ClipMixer mixer;
};

}  // namespace Platform
