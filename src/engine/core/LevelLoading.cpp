/*
 * Changes scenes in two ways. The loading-scene component starts a routine on creation that picks
 * the pending or fallback scene, starts an asynchronous load and passes its progress on, while
 * OnFrame eases the shown fill toward it. The level manager loads directly in its own routine. It
 * can park root objects under a container kept across the load, frees them afterwards, and only
 * then lets the core and the event's subscribers know.
 */
#include "engine/core/LevelLoading.h"

#include <algorithm>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Core {

using Platform::Format;
using Platform::Ref;
using Platform::SceneObject;

void SceneLoadingManager::Describe(Platform::Fields<SceneLoadingManager>& fields) {
    fields.Add("FallbackScene", &SceneLoadingManager::FallbackScene);
    fields.Add("ProgressBar", &SceneLoadingManager::ProgressBar);
    fields.Add("EasingSpeed", &SceneLoadingManager::EasingSpeed);
}

void SceneLoadingManager::OnCreate() {
    // Starting from the image's own fill lets the bar ease down to zero instead of jumping there.
    if (ProgressBar) shownProgress = ProgressBar->FillAmount;
    SetProgress(0.0f);
    // Content lives for the whole run, so there are no unused assets to free here.
    StartRoutine(UpdateLevelLoading());
}

void SceneLoadingManager::SetProgress(float progress) {
    targetProgress = progress;
    ShowFill();
}

void SceneLoadingManager::OnFrame() {
    // The cap keeps a long frame from overshooting: at speed 5 a 0.1 s frame closes half the gap,
    // and one of 0.2 s or more closes it all.
    float step = std::min(1.0f, Time().DeltaTime() * EasingSpeed);
    shownProgress += (targetProgress - shownProgress) * step;
    ShowFill();
}

void SceneLoadingManager::ShowFill() {
    if (ProgressBar) ProgressBar->FillAmount = std::clamp(shownProgress, 0.0f, 1.0f);
}

Platform::Routine SceneLoadingManager::UpdateLevelLoading() {
    co_await Platform::Seconds(WaitBeforeLoading);
    std::string sceneName = TessaroCore::PendingScene();
    Platform::World& world = *GetWorld();
    if (sceneName.empty()) {
        Platform::Log::Error("Pending scene not set! Loading fallback scene \"" + FallbackScene + "\"...");
        sceneName = FallbackScene;
    } else if (!world.HasScene(sceneName)) {
        // Waiting for a scene that cannot come would leave the player here for good.
        Platform::Log::Error(
            Format("Scene \"{0}\" does not exist. Loading fallback scene \"{1}\"...", sceneName, FallbackScene));
        sceneName = FallbackScene;
    }
    // For the city, a load that is 0.6 done moves the bar's target to 0.15.
    float share = sceneName == CityScene ? CityShare : 1.0f;
    Ref<Platform::SceneLoad> load = world.LoadSceneAsync(sceneName);
    while (true) {
        Platform::SceneLoad* running = load.Get();
        // A load whose handle has gone counts as finished, so the routine ends instead of polling
        // on.
        if (!running || running->IsDone) {
            SetProgress(1.0f);
            co_return;
        }
        SetProgress(std::clamp(running->Progress * share, 0.0f, 1.0f));
        co_await Platform::NextFrame();
    }
}

void LevelManager::LoadLevel(std::string levelName, bool carryOverScene) {
    StartRoutine(UpdateLoadLevel(std::move(levelName), carryOverScene));
}

Platform::Routine LevelManager::UpdateLoadLevel(std::string levelName, bool carryOverScene) {
    Platform::Log::Info("Loading level \"" + levelName + "\"...");
    // Held as a handle because the routine sleeps across a scene load, during which a plain
    // pointer could go stale.
    Ref<SceneObject> container;
    if (carryOverScene) container = Ref<SceneObject>(PutSceneInContainer());
    co_await Platform::NextFrame();
    GetWorld()->LoadScene(levelName);
    // The load happens at the end of this frame; the rest belongs to the new level.
    co_await Platform::NextFrame();
    if (carryOverScene) UnpackContainer(container.Get());
    PostLevelLoad(levelName);
    Platform::Log::Info("Done loading level \"" + levelName + "\".");
}

void LevelManager::PostLevelLoad(const std::string& levelName) {
    // The core goes first, so subscribers run after its LoadCoreTransforms.
    if (TessaroCore* core = TessaroCore::Instance()) core->LoadCoreTransforms();
    if (OnLevelLoaded.HasSubscribers()) OnLevelLoaded.Raise(levelName);
}

SceneObject* LevelManager::PutSceneInContainer() {
    Platform::World& world = *GetWorld();
    SceneObject& container = world.CreateObject("CarryOverContainer");
    world.KeepAcrossLoads(container);
    std::vector<Ref<SceneObject>> roots;
    for (const auto& scene : world.Scenes()) {
        for (const auto& root : scene->Roots()) {
            // Inactive roots and those being destroyed are not carried over. The container is
            // skipped because it may be a root itself and cannot be its own parent.
            if (root.get() != &container && root->ActiveSelf() && !root->IsDestroying()) roots.emplace_back(root.get());
        }
    }
    // Moving an object changes the root lists, so it waits until the walk over them has ended. The
    // handles drop any object that died in the meantime.
    for (const auto& root : roots) {
        if (root) root->SetParent(&container);
    }
    return &container;
}

void LevelManager::UnpackContainer(SceneObject* container) {
    if (!container) return;
    std::vector<Ref<SceneObject>> children;
    // Copied first for the same reason: unparenting a child changes the list being walked.
    for (const auto& child : container->Children()) children.emplace_back(child.get());
    for (const auto& child : children) {
        if (child) child->SetParent(nullptr);
    }
    // The container goes last, when the carried objects no longer hang under it.
    GetWorld()->Destroy(*container);
}

}  // namespace TessaroEngine::Core
