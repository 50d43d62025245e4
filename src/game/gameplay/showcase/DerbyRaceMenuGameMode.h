#pragma once

#include <vector>

#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/gameplay/showcase/CinematicCamera.h"

namespace Velmora::Gameplay {

/// The race behind the main menu: computer drivers only, no countdown, no HUD, filmed by the cinematic camera
/// placements under CamerasRoot, which take turns every CameraSwitchInterval seconds, each looking at the car
/// nearest to it when it takes over. Its mission has no laps, so the race never ends.
class DerbyRaceMenuGameMode : public DerbyRaceGameMode {
public:
    float CameraLerpSpeed = 2.0f;       ///< handed to every placement
    float CameraSwitchInterval = 5.0f;  ///< s of physics time a placement films
    Platform::Ref<Platform::SceneObject> CamerasRoot;

    static void Describe(Platform::Fields<DerbyRaceMenuGameMode>& fields);

    /// The placement filming now; null without placements.
    CinematicCamera* CurrentCamera() const;
    int CurrentCameraIndex() const { return currentCameraIndex; }
    const std::vector<Platform::Ref<CinematicCamera>>& Cameras() const { return cameras; }
    /// An index out of range changes nothing.
    void SetCameraIndex(int index);
    void SwitchToNextCamera();

    /// Only the computer cars, as many as there are spawn points for.
    void SpawnCars() override;

protected:
    void AwakeGameMode() override;
    void StartGameMode() override;
    void OnPhysicsStep() override;
    bool NeedsLaps() const override { return false; }

private:
    std::vector<Platform::Ref<CinematicCamera>> cameras;
    int currentCameraIndex = 0;
    float switchTimer = 0.0f;
    Platform::Ref<Platform::Camera> mainCamera;
};

}  // namespace Velmora::Gameplay
