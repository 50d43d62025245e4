#pragma once

// What the user interface framework asks of the framework core, gathered in one place: the root object that holds
// the GUI camera, menus and HUD, the pause switch, shutdown, level loading, the render area, and the click sounds
// and the sound switch of the audio side. Each call goes to the core's service where one is running and otherwise
// does the plain thing on the platform, so the GUI also works in a bare world (tests, tools).

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/math/Geometry.h"
#include "platform/scene/SceneObject.h"

namespace TessaroEngine::Gui::CoreLink {

/// The root object of the user interface in the active scene ("Gui"), made when missing.
Platform::SceneObject& UiRootObject();
/// A child of the UI root by name, made at the root's pose when missing.
Platform::SceneObject& UiRootChild(const std::string& name);

/// The game is paused while the time scale is (nearly) 0.
bool IsPaused();
void SetPaused(bool paused);
/// True once the application is quitting: destruction hooks skip their unsubscribing.
bool IsShuttingDown();
/// Development builds show the frames-per-second overlay.
bool IsDevelopmentBuild();
/// Changes level through the loading scene.
void LoadLevel(const std::string& sceneName);

/// The part of the screen the user interface may use: normalised anchors and a viewport rectangle (0..1).
struct RenderArea {
    Platform::Vector2 AnchorMin{0.0f, 0.0f};
    Platform::Vector2 AnchorMax{1.0f, 1.0f};
    Platform::Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};
};
RenderArea GetRenderArea();
/// The node of what the main player controls (or the player's own); null without a player.
Platform::SceneObject* MainPlayerNode();
/// The screen in pixels.
Platform::Vector2Int ScreenSize();

/// Plays a clip once on the user interface's own audio source (silenced with the master volume).
void PlayOneShot(const Platform::Ref<Platform::AudioClip>& clip);
/// The default click of world-space buttons, and the click of canvas buttons (may be none).
Platform::Ref<Platform::AudioClip> DefaultButtonSound();
Platform::Ref<Platform::AudioClip> ButtonClickClip();
void SetDefaultButtonSound(const Platform::Ref<Platform::AudioClip>& clip);
void SetButtonClickClip(const Platform::Ref<Platform::AudioClip>& clip);
/// One-shots asked for in this run (a world without sound plays them silently).
int PlayedOneShots();
/// The stored sound switch ("SoundEnabled", absent: on) and the master volume (0..1).
bool SoundEnabled();
void SetSoundEnabled(bool enabled);
float Volume();
void SetVolume(float volume);

}  // namespace TessaroEngine::Gui::CoreLink
