#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Menu.h"

namespace Velmora::Gui {

/// The pause menu of the race scenes: while it is on the stack the game is frozen and silent. Resume, restart
/// (no fee), quit to the main menu (asking first during the tutorial) and retire (the player's car is wrecked, so
/// the match ends as for any wreck; shown only while a derby is under way).
class VmPauseMenu : public TessaroEngine::Gui::Menu {
public:
    static constexpr const char* MainMenuScene = "MainMenu";

    Platform::Ref<TessaroEngine::Gui::DnButton> ResumeButton;
    Platform::Ref<TessaroEngine::Gui::DnButton> RestartButton;
    Platform::Ref<TessaroEngine::Gui::DnButton> QuitButton;
    Platform::Ref<TessaroEngine::Gui::DnButton> RetireButton;

    static void Describe(Platform::Fields<VmPauseMenu>& fields);

    void OnResumeClicked();
    void OnRestartClicked();
    void OnQuitClicked();
    void OnRetireClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnStacked() override;
    void OnUnstacked() override;
    /// A pause menu that goes with its scene while stacked gives the time and the sound back.
    void OnDestroyInternal() override;

private:
    void UpdateRetireButton();
    void OnQuitConfirmed();
    void QuitToMainMenu();
};

}  // namespace Velmora::Gui
