#pragma once

// Sound. One AudioSystem owns the output device, the listener and the master volume; Voices play AudioClips
// through it, in 2D or placed in the world. The game's world is left-handed and the device's is right-handed, so
// positions and directions are mirrored in z on the way out, here and nowhere else.
//
// Distance fading is ours, not the device's: each frame Update works out every placed voice's gain from its minimum
// and maximum distance (which may be equal), so the curve is exact and the same with any device. Without a sound
// card the system plays silently: voices still start, keep time and end, and nothing is heard. A loopback device
// renders only when asked, with no clock, so tests can measure what would be heard.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace Platform {

class Voice;

class AudioSystem {
public:
    AudioSystem();
    /// Closes the device; voices that outlive the system fall silent.
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// Opens the system's default output (or the named device). When none opens, logs one line and plays silently.
    /// True when a device opened.
    bool Open(std::string_view deviceName = {});
    /// Opens a device that renders only through Render, for tests. True when it opened.
    bool OpenLoopback(int frequency = 44100);
    /// Stops every voice and lets the device go; the system is silent until opened again.
    void Close();

    /// No device: voices keep time, nothing is heard.
    bool IsSilent() const;
    bool IsLoopback() const;
    /// Frames a second of the output; 0 when silent.
    int Frequency() const;

    /// Where the sound is heard from, in the world; applied by Update.
    Vector3 ListenerPosition{0, 0, 0};
    Quaternion ListenerRotation = Math::Identity();
    float MasterVolume = 1.0f;  ///< 0..1, over every voice

    /// Once a frame: applies the listener and every voice's settings, works out distance fading, ends finished
    /// one-shots and lets go of clips that died. In silent mode it also moves every voice on by deltaTime.
    void Update(float deltaTime);  ///< seconds of real time since the last frame

    /// Renders the next frames of a loopback device as interleaved stereo floats (two values a frame). Gives silence
    /// for any other device.
    void Render(std::span<float> stereo);

    struct Core;

private:
    friend class Voice;
    void Attach(Voice* voice);
    void Detach(Voice* voice);

    std::unique_ptr<Core> core;
    /// Voices register themselves for Update and are told when the device goes.
    std::vector<Voice*> voices;
};

}  // namespace Platform
