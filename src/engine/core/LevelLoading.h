#pragma once

#include <string>

#include "engine/core/Manager.h"
#include "platform/base/Event.h"
#include "platform/canvas/Image.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Routine.h"

namespace TessaroEngine::Core {

/// Lives in the loading scene. It empties its bar, waits half a second, then loads the core's pending scene (or
/// the fallback) in place of everything while the bar follows the load. The streamed city keeps a loading display
/// of its own that takes over at a quarter, so for it the bar here covers only the first quarter.
///
/// The bar is a filled canvas image whose fill eases toward the load's progress, as the framework's bars ease.
class SceneLoadingManager : public Platform::Component {
public:
    std::string FallbackScene = "MainMenu";  ///< loaded when no pending scene is set
    Platform::Ref<Platform::Image> ProgressBar;
    float EasingSpeed = 5.0f;  ///< per second: how fast the shown fill follows the progress

    static constexpr float WaitBeforeLoading = 0.5f;  ///< seconds of game time
    static constexpr float CityShare = 0.25f;         ///< of the bar, for the streamed city
    static constexpr std::string_view CityScene = "TheCity";

    static void Describe(Platform::Fields<SceneLoadingManager>& fields);

    /// The fill the bar moves toward, 0..1.
    float Progress() const { return targetProgress; }
    /// Sets the fill to move toward; the bar shows its current fill at once.
    void SetProgress(float progress);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    Platform::Routine UpdateLevelLoading();
    void ShowFill();

    float targetProgress = 1.0f;
    float shownProgress = 0.0f;
};

/// Loads a scene directly, without the loading scene, optionally carrying the current scene's top-level objects
/// over into the next one, and tells when a level has loaded. The game changes levels through the core instead.
class LevelManager : public Manager<LevelManager> {
public:
    Platform::Event<const std::string&> OnLevelLoaded;

    bool IsPersistentManager() const override { return true; }
    void LoadLevel(std::string levelName, bool carryOverScene);

private:
    Platform::Routine UpdateLoadLevel(std::string levelName, bool carryOverScene);
    void PostLevelLoad(const std::string& levelName);
    Platform::SceneObject* PutSceneInContainer();
    void UnpackContainer(Platform::SceneObject* container);
};

/// Marks a level's scene; no behaviour.
class Level : public Platform::Component {};

}  // namespace TessaroEngine::Core
