/*
 * Binds the buttons of the two menus to scene loads, resuming and quitting. Each OnCreate
 * subscribes the buttons that are set, so a menu may leave some out. The pause state is not kept
 * here: OnStacked and OnUnstacked push it to CoreLink as a pair, and whatever takes the pause menu
 * away must end in OnUnstacked for sound and time to return.
 */
#include "engine/gui/menus/SampleMenus.h"

#include "engine/gui/CoreLink.h"
#include "engine/gui/MenuManager.h"
#include "platform/app/Application.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Gui::Menus {

using namespace Platform;

void MainMenu::Describe(Fields<MainMenu>& fields) {
    fields.Add("CameraAnimation", &MainMenu::CameraAnimation)
        .Add("ButtonToggleSound", &MainMenu::ButtonToggleSound)
        .Add("ButtonPlay", &MainMenu::ButtonPlay)
        .Add("ButtonMoreGames", &MainMenu::ButtonMoreGames);
}

void MainMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonPlay) ButtonPlay->OnClicked.Subscribe(this, &MainMenu::Play);
    if (ButtonMoreGames) ButtonMoreGames->OnClicked.Subscribe(this, &MainMenu::MoreGames);
}

// Runs each time the menu is enabled, so the clip starts anew whenever the menu comes back. The
// animation component is added to the camera on first use and found again later.
void MainMenu::OnEnable() {
    World* world = GetWorld();
    Camera* camera = world ? Camera::Main(*world) : nullptr;
    if (!camera || !CameraAnimation) return;
    camera->Owner().GetOrAddComponent<GuiAnimation>().PlayAnimation("camera", *CameraAnimation, false);
}

// Escape leaves the application from the main menu, without a question.
void MainMenu::OnFrame() {
    Menu::OnFrame();
    World* world = GetWorld();
    Platform::Input* input = world ? world->Service<Platform::Input>() : nullptr;
    if (input && input->GetKeyDown(Key::Escape)) {
        if (Application* app = Application::Current()) app->Quit();
    }
}

void MainMenu::Play(GuiComponent&) { CoreLink::LoadLevel(PlayScene); }

void PauseMenu::Describe(Fields<PauseMenu>& fields) {
    fields.Add("ButtonResume", &PauseMenu::ButtonResume)
        .Add("ButtonRestart", &PauseMenu::ButtonRestart)
        .Add("ButtonQuit", &PauseMenu::ButtonQuit);
}

void PauseMenu::OnCreate() {
    Menu::OnCreate();
    if (ButtonResume) ButtonResume->OnClicked.Subscribe(this, &PauseMenu::Resume);
    if (ButtonRestart) ButtonRestart->OnClicked.Subscribe(this, &PauseMenu::Restart);
    if (ButtonQuit) ButtonQuit->OnClicked.Subscribe(this, &PauseMenu::Quit);
}

void PauseMenu::OnStacked() {
    CoreLink::SetVolume(0.0f);
    CoreLink::SetPaused(true);
}

// Sets full volume, not the volume from before the pause.
void PauseMenu::OnUnstacked() {
    CoreLink::SetVolume(1.0f);
    CoreLink::SetPaused(false);
}

void PauseMenu::OnDestroyInternal() {
    // Covers a menu destroyed while still stacked, as when Restart or Quit loads a scene over it.
    // While shutting down CoreLink is left alone.
    if (IsStacked() && !CoreLink::IsShuttingDown()) OnUnstacked();
}

void PauseMenu::Resume(GuiComponent&) {
    // Time runs again even if there is no manager to take the menu down; the volume is left to
    // OnUnstacked.
    CoreLink::SetPaused(false);
    if (MenuManager* manager = MenuManager::Instance()) manager->DeactivateMenu();
}

void PauseMenu::Restart(GuiComponent&) { CoreLink::LoadLevel(RestartScene); }
void PauseMenu::Quit(GuiComponent&) { CoreLink::LoadLevel(QuitScene); }

}  // namespace TessaroEngine::Gui::Menus
