/*
 * Forwards requests of the user interface to the core, gameplay, graphics and audio singletons,
 * and falls back to the running world where a singleton is absent. No manager is cached: its
 * instance is looked up on each call, so a manager that comes or goes during a run changes the
 * path from the next call on. The state kept here is a small record of fallback click clips and a
 * count of requested sounds. The object lookup also serves the sounds, whose fallback source may
 * sit on the UI root.
 */
#include "engine/gui/CoreLink.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/TessaroCore.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/graphics/GraphicsManager.h"
#include "engine/gui/GuiManager.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"

namespace TessaroEngine::Gui::CoreLink {

using namespace Platform;

namespace {

constexpr const char* UiRootName = "Gui";

struct Sounds {
    Ref<AudioClip> DefaultButton;
    Ref<AudioClip> ButtonClick;
    int Played = 0;
};
PerRun<Sounds> sounds;

World& CurrentWorld() {
    World* world = World::Current();
    // Throwing here lets the callers that return references do so without a null case.
    if (!world) throw DeadReference("The user interface needs a running world");
    return *world;
}

}  // namespace

SceneObject& UiRootObject() {
    // The core's own UI transform wins. Without it a root of the fixed name is looked up before
    // one is made, so repeated calls in a scene share one root.
    if (SceneObject* root = Core::TessaroCore::GetTransform(Core::CoreTransforms::UI)) return *root;
    World& world = CurrentWorld();
    if (SceneObject* root = world.ActiveScene().FindRoot(UiRootName)) return *root;
    return world.CreateObject(UiRootName);
}

SceneObject& UiRootChild(const std::string& name) {
    SceneObject& root = UiRootObject();
    if (SceneObject* child = root.Find(name)) return *child;
    SceneObject& child = CurrentWorld().CreateObject(name, &root);
    child.SetPose(root.Position(), root.Rotation());
    return child;
}

bool IsPaused() { return Core::TessaroCore::IsPaused(); }

void SetPaused(bool paused) { Core::TessaroCore::SetPaused(paused); }

bool IsShuttingDown() {
    World* world = World::Current();
    // Having no world counts as shutting down, so destruction hooks that run after the world is
    // gone take the quitting path too.
    return !world || world->IsShutDown() || Core::TessaroCore::IsShuttingDown();
}

bool IsDevelopmentBuild() { return Core::TessaroCore::IsDevelopmentBuild(); }

void LoadLevel(const std::string& sceneName) {
    if (Core::TessaroCore* core = Core::TessaroCore::Instance()) {
        core->LoadLevel(sceneName);
        return;
    }
    World& world = CurrentWorld();
    // The time scale belongs to the world rather than the scene, so a level left while paused at 0
    // would otherwise start frozen.
    world.Time.SetTimeScale(1.0f);
    world.LoadScene(sceneName);
}

SceneObject* MainPlayerNode() {
    Gameplay::WorldManager* manager = Gameplay::WorldManager::Instance();
    Gameplay::Player* player = manager ? manager->MainPlayer() : nullptr;
    return player ? &player->GetTransform() : nullptr;
}

Vector2Int ScreenSize() {
    World* world = World::Current();
    if (CanvasSystem* canvas = world ? world->Service<CanvasSystem>() : nullptr) return canvas->ScreenSize();
    if (Application* app = Application::Current()) return {app->ScreenWidth(), app->ScreenHeight()};
    return {1280, 720};
}

RenderArea GetRenderArea() {
    RenderArea area;
    if (Graphics::GraphicsManager* graphics = Graphics::GraphicsManager::Instance()) {
        graphics->GetRenderArea(area.AnchorMin, area.AnchorMax);
        area.Viewport = graphics->GetRenderArea();
        return area;
    }
    // Without the graphics manager: the canvas system's safe area.
    World* world = World::Current();
    CanvasSystem* canvas = world ? world->Service<CanvasSystem>() : nullptr;
    if (!canvas) return area;
    Vector2 screen(canvas->ScreenSize());
    Rect safe = canvas->SafeArea();
    // An empty screen or safe area keeps the full-screen defaults and avoids a division by zero.
    // For a 1000 x 2000 screen with a safe area from (0, 100) to (1000, 1900) the anchors become
    // (0, 0.05) and (1, 0.95), and the viewport is 0.9 high.
    if (screen.x <= 0.0f || screen.y <= 0.0f || safe.Width <= 0.0f || safe.Height <= 0.0f) return area;
    area.AnchorMin = safe.Min() / screen;
    area.AnchorMax = safe.Max() / screen;
    area.Viewport = {area.AnchorMin.x, area.AnchorMin.y, area.AnchorMax.x - area.AnchorMin.x,
                     area.AnchorMax.y - area.AnchorMin.y};
    return area;
}

void PlayOneShot(const Ref<AudioClip>& clip) {
    if (!clip) return;
    // Counted before a source is chosen, so requests made with sound off count as well, while a
    // null clip does not.
    ++sounds->Played;
    Audio::AudioManager* audio = Audio::AudioManager::Instance();
    if (AudioSource* own = audio ? audio->AudioSource() : nullptr) {
        own->PlayOneShot(clip);
        return;
    }
    // Without the audio manager: a source on the GUI manager, silenced by the same master volume.
    GuiManager* manager = GuiManager::Instance();
    SceneObject& host = manager ? manager->Owner() : UiRootObject();
    auto& source = host.GetOrAddComponent<AudioSource>();
    source.PlayOnEnable = false;
    source.PlayOneShot(clip);
}

Ref<AudioClip> DefaultButtonSound() {
    Audio::AudioManager* audio = Audio::AudioManager::Instance();
    // A running manager decides alone: if its clip is null, null is returned and the local one is
    // not consulted.
    return audio ? audio->SoundButton : sounds->DefaultButton;
}

Ref<AudioClip> ButtonClickClip() {
    Audio::AudioManager* audio = Audio::AudioManager::Instance();
    return audio ? audio->ButtonClickClip : sounds->ButtonClick;
}

void SetDefaultButtonSound(const Ref<AudioClip>& clip) {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->SoundButton = clip;
    // Kept here as well as in the manager, so the choice still holds once no manager is running.
    sounds->DefaultButton = clip;
}

void SetButtonClickClip(const Ref<AudioClip>& clip) {
    if (Audio::AudioManager* audio = Audio::AudioManager::Instance()) audio->ButtonClickClip = clip;
    sounds->ButtonClick = clip;
}

int PlayedOneShots() { return sounds->Played; }

bool SoundEnabled() { return Audio::AudioManager::SoundEnabled(); }
void SetSoundEnabled(bool enabled) { Audio::AudioManager::SetSoundEnabled(enabled); }
float Volume() { return Audio::AudioManager::Volume(); }
void SetVolume(float volume) { Audio::AudioManager::SetVolume(volume); }

}  // namespace TessaroEngine::Gui::CoreLink
