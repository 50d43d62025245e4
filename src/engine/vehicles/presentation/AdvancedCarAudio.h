#pragma once

#include <vector>

#include "engine/vehicles/CarComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Vehicles {

class AdvancedCar;
struct DamageInformation;

/// The sounds of an advanced car, built under the car when it binds its components: an engine loop whose pitch and
/// volume follow the drive train's revolutions, tyre roll while a wheel touches the ground, a skid that fades in and
/// out with the car's slip, and a random crash on each damaging hit. A wrecked car's engine stays silent; the whole
/// set can be switched off at once (menus mute the cars that race behind them).
class AdvancedCarAudio : public CarAudio {
public:
    static constexpr float SourceMinDistance = 4.0f;     ///< m
    static constexpr float SourceMaxDistance = 100.0f;   ///< m
    static constexpr float SlipMaxDistance = 5.0f;       ///< m
    static constexpr float CrashMaxDistance = 4.0f;      ///< m
    static constexpr float CrashDamageThreshold = 1.0f;  ///< a hit must do more than this to crash

    Platform::Ref<Platform::AudioClip> ClipEngine;
    Platform::Ref<Platform::AudioClip> ClipSlip;
    Platform::Ref<Platform::AudioClip> ClipTireContact;
    bool PlayCrashSounds = true;
    std::vector<Platform::Ref<Platform::AudioClip>> CrashSounds;  ///< one is picked at random per hit

    bool PlayEngineSounds = true;  ///< cleared for good when the car is wrecked
    float EnginePitchMin = 0.6f;   ///< at RPM progress 0
    float EnginePitchMax = 1.4f;   ///< at RPM progress 1
    float EngineVolumeMin = 0.6f;
    float EngineVolumeMax = 1.0f;

    bool PlaySlipSounds = true;
    float SlipVolumeFadeSpeed = 22.0f;  ///< 1/s, share of the way per second
    float SlipVolumeMax = 1.0f;

    bool PlayTireSounds = true;
    float TireVolumeMax = 0.4f;
    float TireVolumeFadeSpeed = 20.0f;    ///< 1/s; kept for the templates, the tyre volume follows the speed
    float TireMaxVolumeSpeedKmh = 20.0f;  ///< km/h at which the tyres reach TireVolumeMax

    static void Describe(Platform::Fields<AdvancedCarAudio>& fields);

    bool IsAudioEnabled() const { return isAudioEnabled; }
    /// Activates or deactivates the "Audio" object, every source at once.
    void SetAudioEnabled(bool enabled);

    Platform::AudioSource* AudioSourceEngine() const { return audioSourceEngine.Get(); }
    Platform::AudioSource* AudioSourceTires() const { return audioSourceTires.Get(); }
    Platform::AudioSource* AudioSourceSlip() const { return audioSourceSlip.Get(); }
    Platform::AudioSource* AudioSourceCrash() const { return audioSourceCrash.Get(); }

    /// A looping positional source on a new child of the "Audio" object, at volume 0.
    Platform::AudioSource& AddAudioSource(const std::string& name, const Platform::Ref<Platform::AudioClip>& clip,
                                          bool autoPlay);
    /// Fades a source toward maxVolume while it should play, and out (then stops it) while it should not.
    void UpdateAudioSource(Platform::AudioSource& audioSource, bool shouldPlay, float maxVolume, float fadeSpeed);
    /// One random crash clip; the arguments do not change it.
    void PlayCrashAudio(float damage, float maxDamagePerHit);

protected:
    void OnVehicleSet() override;
    void OnPhysicsStep() override;

private:
    void UpdateEngine();
    void UpdateTires();
    void OnDamaged(const DamageInformation& info);
    void OnBroken(const DamageInformation& info);

    Platform::Ref<AdvancedCar> car;
    bool isAudioEnabled = true;
    Platform::Ref<Platform::SceneObject> audioRoot;
    Platform::Ref<Platform::AudioSource> audioSourceEngine;
    Platform::Ref<Platform::AudioSource> audioSourceTires;
    Platform::Ref<Platform::AudioSource> audioSourceSlip;
    Platform::Ref<Platform::AudioSource> audioSourceCrash;
};

}  // namespace TessaroEngine::Vehicles
