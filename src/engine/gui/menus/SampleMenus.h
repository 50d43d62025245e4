#pragma once

// Two ready menus for a project without screens of its own: a main menu with play, and a pause menu with resume,
// restart and quit. They show how a menu binds world-space buttons and how the pause menu pauses the game exactly
// while it is on the stack.

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"
#include "engine/gui/UiEffects.h"

namespace TessaroEngine::Gui::Menus {

class MainMenu : public Menu {
public:
    static constexpr const char* PlayScene = "LoadingTheCity";

    Platform::Ref<GuiClip> CameraAnimation;  ///< played on the main camera while the menu is shown
    Platform::Ref<Gui::Button> ButtonToggleSound;
    Platform::Ref<Gui::Button> ButtonPlay;
    Platform::Ref<Gui::Button> ButtonMoreGames;

    static void Describe(Platform::Fields<MainMenu>& fields);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Play(GuiComponent&);
    void MoreGames(GuiComponent&) {}
};

class PauseMenu : public Menu {
public:
    static constexpr const char* RestartScene = "LoadingTheCity";
    static constexpr const char* QuitScene = "LoadingMainMenu";

    Platform::Ref<Gui::Button> ButtonResume;
    Platform::Ref<Gui::Button> ButtonRestart;
    Platform::Ref<Gui::Button> ButtonQuit;

    static void Describe(Platform::Fields<PauseMenu>& fields);

protected:
    void OnCreate() override;
    void OnStacked() override;
    void OnUnstacked() override;
    /// A pause menu that goes with its scene while stacked gives the time and the sound back.
    void OnDestroyInternal() override;

private:
    void Resume(GuiComponent&);
    void Restart(GuiComponent&);
    void Quit(GuiComponent&);
};

}  // namespace TessaroEngine::Gui::Menus
