/*
 * Holds the game paused and silent while the menu is stacked and carries out the player's way out
 * of it. Stacking sets pause and volume, each frame renews the pause if it was lifted, and
 * unstacking undoes both. Resume and Retire take the menu off the stack, Restart hands over to the
 * mission manager, and Quit loads the main menu, after a question if a tutorial is running.
 */
#include "game/gui/menus/VmPauseMenu.h"

#include "engine/gameplay/GameMode.h"
#include "engine/gui/CoreLink.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/cars/DerbyCar.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/management/VmMissionManager.h"
#include "game/management/tutorials/Tutorial.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/base/Log.h"

namespace Velmora::Gui {

using namespace Platform;
using TessaroEngine::Gui::CoreLink::IsPaused;
using TessaroEngine::Gui::CoreLink::SetPaused;
using TessaroEngine::Gui::Menus::MessageBox;

namespace {

constexpr const char* QuitPromptTitle = "Are you sure?";
constexpr const char* QuitPromptMessageId = "MAIN_QUIT_PROMPT";

Gameplay::DerbyGameMode* CurrentDerby() {
    auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
    return modes ? modes->GetGameMode<Gameplay::DerbyGameMode>() : nullptr;
}

}  // namespace

void VmPauseMenu::Describe(Fields<VmPauseMenu>& fields) {
    fields.Add("ResumeButton", &VmPauseMenu::ResumeButton)
        .Add("RestartButton", &VmPauseMenu::RestartButton)
        .Add("QuitButton", &VmPauseMenu::QuitButton)
        .Add("RetireButton", &VmPauseMenu::RetireButton);
}

void VmPauseMenu::OnCreate() {
    Menu::OnCreate();
    if (ResumeButton) ResumeButton->OnClick.Subscribe(this, &VmPauseMenu::OnResumeClicked);
    if (RestartButton) RestartButton->OnClick.Subscribe(this, &VmPauseMenu::OnRestartClicked);
    if (QuitButton) QuitButton->OnClick.Subscribe(this, &VmPauseMenu::OnQuitClicked);
    if (RetireButton) RetireButton->OnClick.Subscribe(this, &VmPauseMenu::OnRetireClicked);
}

void VmPauseMenu::OnEnable() { UpdateRetireButton(); }

void VmPauseMenu::UpdateRetireButton() {
    if (!RetireButton) return;
    // Outside a derby (free drive) there is nothing to retire from.
    Gameplay::DerbyGameMode* derby = CurrentDerby();
    // Without a countdown a derby counts as under way until it finishes; with one, the button
    // stays hidden until the countdown has run out.
    bool underWay = derby && !derby->HasFinished() && (!derby->UseCountdown || derby->IsCountdownFinished());
    RetireButton->Owner().SetActive(underWay);
}

void VmPauseMenu::OnFrame() {
    Menu::OnFrame();
    // The pause holds while the menu is stacked, whatever else touched the time scale meanwhile.
    if (IsStacked() && !IsPaused()) SetPaused(true);
}

void VmPauseMenu::OnStacked() {
    TessaroEngine::Gui::CoreLink::SetVolume(0.0f);
    SetPaused(true);
}

void VmPauseMenu::OnUnstacked() {
    // The earlier volume is not remembered: it returns to full, or stays at 0 when the player has
    // sound switched off.
    TessaroEngine::Gui::CoreLink::SetVolume(TessaroEngine::Gui::CoreLink::SoundEnabled() ? 1.0f : 0.0f);
    SetPaused(false);
}

void VmPauseMenu::OnDestroyInternal() {
    // Pause and volume are set outside this menu, so if it is destroyed while stacked they have to
    // be undone here, or the next scene could start frozen and silent. At shutdown this is
    // skipped.
    if (IsStacked() && !TessaroEngine::Gui::CoreLink::IsShuttingDown()) OnUnstacked();
}

void VmPauseMenu::OnResumeClicked() {
    SetPaused(false);
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
}

void VmPauseMenu::OnRestartClicked() { Management::VmMissionManager::RestartMission(true); }

void VmPauseMenu::OnQuitClicked() {
    using Management::TutorialManager;
    if (!TutorialManager::IsTutorialInProgress()) {
        QuitToMainMenu();
        return;
    }
    // During a tutorial the text of the question comes from the tutorial itself. Without that
    // message the click is only logged, and both the tutorial and the menu stay as they are.
    const Management::Tutorial* tutorial = TutorialManager::Tutorial();
    const Management::TutorialMessage* prompt = tutorial ? tutorial->GetMessage(QuitPromptMessageId) : nullptr;
    if (!prompt) {
        Log::Warning(std::string("The tutorial has no message \"") + QuitPromptMessageId +
                     "\": the quit question cannot be asked.");
        return;
    }
    MessageBox* box = MessageBox::Show(QuitPromptTitle, prompt->Text, MessageBox::MessageBoxOptions::YesNo);
    // Only Yes is connected; any other answer leaves the tutorial running.
    if (box) box->OnYesClicked.Subscribe(this, &VmPauseMenu::OnQuitConfirmed);
}

void VmPauseMenu::OnQuitConfirmed() {
    // The tutorial is stopped before the scene changes, so it is no longer in progress when the
    // main menu loads.
    Management::TutorialManager::StopTutorial();
    QuitToMainMenu();
}

void VmPauseMenu::QuitToMainMenu() { TessaroEngine::Gui::CoreLink::LoadLevel(MainMenuScene); }

void VmPauseMenu::OnRetireClicked() {
    Gameplay::DerbyGameMode* derby = CurrentDerby();
    // The state is checked again at the click, since the button's visibility was settled when the
    // menu was enabled.
    if (!derby || derby->HasFinished() || !derby->PlayerCar()) return;
    Cars::DerbyCar* car = derby->PlayerCar();
    // The menu goes first, so that the car breaks in a running game and not under the pause.
    if (auto* menus = TessaroEngine::Gui::MenuManager::Instance()) menus->DeactivateMenu();
    auto* damage = car->VehicleDamage();
    // Retiring means wrecking the player's own car; a car with no health left is not broken a
    // second time.
    if (damage && damage->Health() > 0.0f) damage->Break();
}

}  // namespace Velmora::Gui
