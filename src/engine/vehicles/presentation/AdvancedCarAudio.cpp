/*
 * Builds the car's sound sources under one child object and drives them from the car's state.
 * OnVehicleSet has to find an advanced car first; until then physics steps do nothing. After that,
 * each step maps RPM progress to engine pitch and volume, wheel contact and speed to tire noise,
 * and slipping to a fading loop, while damage events trigger crash clips. The Play flags are read
 * both when sources are built and when they are updated, so turning one on later finds no source
 * to drive.
 */
#include "engine/vehicles/presentation/AdvancedCarAudio.h"

#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "engine/vehicles/drive/Engine.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

using namespace Platform;

namespace TessaroEngine::Vehicles {

namespace {
constexpr float CrashPitchMin = 0.9f;
constexpr float CrashPitchMax = 1.1f;
}  // namespace

void AdvancedCarAudio::Describe(Fields<AdvancedCarAudio>& fields) {
    fields.Add("ClipEngine", &AdvancedCarAudio::ClipEngine);
    fields.Add("ClipSlip", &AdvancedCarAudio::ClipSlip);
    fields.Add("ClipTireContact", &AdvancedCarAudio::ClipTireContact);
    fields.Add("PlayCrashSounds", &AdvancedCarAudio::PlayCrashSounds);
    fields.Add("CrashSounds", &AdvancedCarAudio::CrashSounds);
    fields.Add("PlayEngineSounds", &AdvancedCarAudio::PlayEngineSounds);
    fields.Add("EnginePitchMin", &AdvancedCarAudio::EnginePitchMin);
    fields.Add("EnginePitchMax", &AdvancedCarAudio::EnginePitchMax);
    fields.Add("EngineVolumeMin", &AdvancedCarAudio::EngineVolumeMin);
    fields.Add("EngineVolumeMax", &AdvancedCarAudio::EngineVolumeMax);
    fields.Add("PlaySlipSounds", &AdvancedCarAudio::PlaySlipSounds);
    fields.Add("SlipVolumeFadeSpeed", &AdvancedCarAudio::SlipVolumeFadeSpeed);
    fields.Add("SlipVolumeMax", &AdvancedCarAudio::SlipVolumeMax);
    fields.Add("PlayTireSounds", &AdvancedCarAudio::PlayTireSounds);
    fields.Add("TireVolumeMax", &AdvancedCarAudio::TireVolumeMax);
    fields.Add("TireVolumeFadeSpeed", &AdvancedCarAudio::TireVolumeFadeSpeed);
    fields.Add("TireMaxVolumeSpeedKmh", &AdvancedCarAudio::TireMaxVolumeSpeedKmh);
}

void AdvancedCarAudio::OnVehicleSet() {
    // The cast gives null for any other kind of vehicle, and the null car is what makes
    // OnPhysicsStep return early.
    car = dynamic_cast<AdvancedCar*>(Vehicle());
    if (!car) {
        Log::Warning(Format("The car audio on \"{0}\" belongs on an advanced car. Skipping.", Owner().Path()));
        return;
    }
    if (Vehicles::VehicleDamage* damage = car->Vehicle::VehicleDamage()) {
        damage->OnDamaged.Subscribe(this, &AdvancedCarAudio::OnDamaged);
        damage->OnBroken.Subscribe(this, &AdvancedCarAudio::OnBroken);
    }
    SceneObject& root = GetWorld()->CreateObject("Audio", &Owner());
    // SetAudioEnabled may have been called before the root existed, when it could only store the
    // flag; the stored state is applied here.
    root.SetActive(isAudioEnabled);
    // Set before any source is added, since AddAudioSource falls back to this component's own
    // object, which SetAudioEnabled doesn't switch.
    audioRoot = &root;
    if (PlayEngineSounds) audioSourceEngine = &AddAudioSource("Engine", ClipEngine, true);
    // Not started here: UpdateTires starts the loop on the first ground contact.
    if (PlayTireSounds) audioSourceTires = &AddAudioSource("TireContact", ClipTireContact, false);
    if (PlaySlipSounds) {
        // Starts at volume 0; if the car isn't slipping at the first step with audio enabled,
        // UpdateAudioSource stops it again.
        audioSourceSlip = &AddAudioSource("Slip", ClipSlip, true);
        audioSourceSlip->MaxDistance = SlipMaxDistance;
    }
    if (PlayCrashSounds) {
        AudioSource& crash = AddAudioSource("Crash", nullptr, false);
        // Undoes the looping and the zero volume that AddAudioSource sets. The source has no clip
        // of its own because PlayCrashAudio passes one for each crash.
        crash.Loop = false;
        crash.Volume = 1.0f;
        crash.MaxDistance = CrashMaxDistance;
        audioSourceCrash = &crash;
    }
}

AudioSource& AdvancedCarAudio::AddAudioSource(const std::string& name, const Ref<AudioClip>& clip, bool autoPlay) {
    SceneObject& holder = GetWorld()->CreateObject(name, audioRoot.Get() ? audioRoot.Get() : &Owner());
    auto& source = holder.AddComponent<AudioSource>();
    // Started by these rules, not by being enabled: re-enabling the audio must not restart a silenced engine.
    source.PlayOnEnable = false;
    source.Clip = clip;
    source.Loop = true;
    // Silent until a physics step sets the volume, so a source started at once isn't heard at full
    // level.
    source.Volume = 0.0f;
    source.Spatial = true;
    source.MinDistance = SourceMinDistance;
    source.MaxDistance = SourceMaxDistance;
    if (autoPlay) source.Play();
    return source;
}

// The flag also halts the engine, tire and slip updates, so their pitch and volume keep their last
// values while disabled. Afterwards the IsPlaying checks in those updates start whatever has
// stopped.
void AdvancedCarAudio::SetAudioEnabled(bool enabled) {
    isAudioEnabled = enabled;
    if (SceneObject* root = audioRoot.Get()) root->SetActive(enabled);
}

void AdvancedCarAudio::OnPhysicsStep() {
    if (!car) return;
    if (PlayEngineSounds) UpdateEngine();
    if (PlaySlipSounds) {
        if (AudioSource* slip = audioSourceSlip.Get()) {
            UpdateAudioSource(*slip, car->IsSlipping(), SlipVolumeMax, SlipVolumeFadeSpeed);
        }
    }
    if (PlayTireSounds) UpdateTires();
}

void AdvancedCarAudio::UpdateEngine() {
    AudioSource* engineSource = audioSourceEngine.Get();
    if (!isAudioEnabled || !engineSource) return;
    const DriveSystem* drive = car->DriveSystem();
    const Engine* engine = drive ? drive->Engine.Get() : nullptr;
    // A car without a drive system or engine counts as progress 0 and sounds at the minimum pitch
    // and volume. Progress 0.5 gives the middle of both ranges.
    float progress = Math::Clamp01(engine ? engine->RpmProgress() : 0.0f);
    engineSource->Pitch = Math::Lerp(EnginePitchMin, EnginePitchMax, progress);
    engineSource->Volume = Math::Lerp(EngineVolumeMin, EngineVolumeMax, progress);
    if (!engineSource->IsPlaying()) engineSource->Play();
}

// One grounded wheel is enough for the sound. Its volume grows with forward speed: half of
// TireMaxVolumeSpeedKmh gives half of TireVolumeMax, and higher speeds than the maximum add
// nothing.
void AdvancedCarAudio::UpdateTires() {
    AudioSource* tires = audioSourceTires.Get();
    if (!isAudioEnabled || !tires) return;
    bool touching = false;
    for (const auto& collider : car->WheelColliders) {
        if (collider && collider->IsGrounded()) touching = true;
    }
    if (touching) {
        if (!tires->IsPlaying()) tires->Play();
        // Signed: reversing is silent.
        tires->Volume = Math::Lerp(0.0f, TireVolumeMax, Math::Clamp01(car->SpeedKmh() / TireMaxVolumeSpeedKmh));
    } else if (tires->IsPlaying()) {
        tires->Stop();
    }
}

// Fades by a share of the remaining distance, fast at first and then slower. With a 0.02 s step,
// fade speed 5 and maximum 0.8, the share is 0.1 and the volume goes 0, 0.08, 0.152.
void AdvancedCarAudio::UpdateAudioSource(AudioSource& audioSource, bool shouldPlay, float maxVolume, float fadeSpeed) {
    if (!isAudioEnabled) return;
    const float step = Time().DeltaTime() * fadeSpeed;
    if (shouldPlay) {
        if (!audioSource.IsPlaying()) {
            // A stopped source may hold a leftover volume; resetting it makes each new slip fade
            // in from silence.
            audioSource.Volume = 0.0f;
            audioSource.Play();
        }
        if (audioSource.Volume != maxVolume) {
            audioSource.Volume = Math::Clamp(Math::Lerp(audioSource.Volume, maxVolume, step), 0.0f, maxVolume);
        }
    } else if (audioSource.IsPlaying()) {
        if (audioSource.Volume > 0.0f) {
            audioSource.Volume = Math::Clamp(Math::Lerp(audioSource.Volume, 0.0f, step), 0.0f, maxVolume);
        }
        // Each fade step removes only a share of the volume, so it nears 0 without landing on it;
        // the tolerance is what lets the loop stop.
        if (Math::Approximately(audioSource.Volume, 0.0f)) audioSource.Stop();
    }
}

void AdvancedCarAudio::PlayCrashAudio(float, float) {
    if (!PlayCrashSounds || CrashSounds.empty()) return;
    World* world = GetWorld();
    // Drawn before the source is checked, so the world's random sequence advances even when the
    // crash stays silent.
    const auto& clip =
        CrashSounds[static_cast<std::size_t>(world->Random.Range(0, static_cast<int>(CrashSounds.size())))];
    AudioSource* crash = audioSourceCrash.Get();
    // Disabled audio ends here, since the crash source sits below the deactivated root.
    if (!crash || !crash->IsActiveAndEnabled()) return;
    if (!clip) {
        Log::Warning(Format("A crash sound of \"{0}\" is missing. Skipping.", Owner().Path()));
        return;
    }
    // A new pitch for each crash, from 0.9 to 1.1, keeps a repeated clip from sounding identical.
    crash->Pitch = world->Random.Range(CrashPitchMin, CrashPitchMax);
    crash->PlayOneShot(clip);
}

void AdvancedCarAudio::OnDamaged(const DamageInformation& info) {
    // Damage exactly at the threshold makes no sound.
    if (info.Damage > CrashDamageThreshold) PlayCrashAudio(info.Damage, 0.0f);
}

void AdvancedCarAudio::OnBroken(const DamageInformation&) {
    // Both steps matter. Clearing the flag keeps UpdateEngine from calling Play on the source
    // again, and deactivating the engine's own object keeps it silent when SetAudioEnabled later
    // reactivates the root. Tire, slip and crash sounds carry on.
    if (AudioSource* engineSource = audioSourceEngine.Get()) engineSource->Owner().SetActive(false);
    PlayEngineSounds = false;
}

}  // namespace TessaroEngine::Vehicles
