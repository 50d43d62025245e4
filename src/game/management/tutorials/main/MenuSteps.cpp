// The steps that press one button of a menu and move on, the welcome, the farewell and the driving keys.
#include <limits>

#include "engine/core/TessaroCore.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/UiEffects.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorialSteps.h"
#include "platform/canvas/Image.h"
#include "platform/scene/World.h"

namespace Velmora::Management {

using namespace Platform;

namespace {

/// The map that is about to open leaves the choice of slot to the tutorial.
void KeepMapUnselected() {
    // Both callers run this once Opened has reported the map and before GoToNextStep, so the flag
    // is already down when the following step begins. With no map instance it does nothing.
    if (Gui::MissionSelectMenu* map = Gui::MissionSelectMenu::Instance()) map->AutoSelectFirstSlot = false;
}

}  // namespace

// ---- Welcome -----------------------------------------------------------------------------------------------------

Step001::Step001() : MainTutorialStep("MAIN_001", &TypeOf<Gui::VmMainMenu>()) {}

// The step waits for an answer instead of a pressed menu button: Yes moves on, No stops the whole
// tutorial. Without a box neither answer could ever arrive, so the step is abandoned.
void Step001::OnEnteredContext() {
    TutorialMessageBox* box = Say(Id);
    if (!box) {
        Abandon("The tutorial cannot greet the player.");
        return;
    }
    box->SetOptions(TutorialMessageBoxOptions::YesNo);
    box->OnYesClicked.Subscribe(this, [this] { GoToNextStep(); });
    box->OnNoClicked.Subscribe(this, [this] { OnNoButtonClicked(); });
    // The pulse is decoration only. An empty button list, a null first button or one with no
    // Graphic skips it, and both answers keep working.
    if (!box->Buttons().empty() && box->Buttons().front())
        if (auto* graphic = box->Buttons().front()->GetComponent<Graphic>())
            TessaroEngine::Gui::UiEffects::Pulsate(*graphic, 1.0f, std::numeric_limits<float>::infinity(),
                                                   Vector3(1.1f));
}

void Step001::OnNoButtonClicked() { TutorialManager::StopTutorial(); }

// ---- Main menu ---------------------------------------------------------------------------------------------------

Step002::Step002() : MainTutorialStep("MAIN_002", &TypeOf<Gui::VmMainMenu>()) {}

// A missing menu is passed on as a null button, so PointAndPress receives the failure text for
// both cases and no separate menu check is needed.
void Step002::OnEnteredContext() {
    mainMenu = GetMenu<Gui::VmMainMenu>();
    Say(Id);
    PointAndPress(mainMenu ? mainMenu->StartButton.Get() : nullptr, "The main menu has no Career button.", [this] {
        // The press alone does not prove that the map came up, so the step advances only if Opened
        // confirms it.
        if (!Opened<Gui::MissionSelectMenu>("The map")) return;
        KeepMapUnselected();
        GoToNextStep();
    });
}

// ---- Car selection -----------------------------------------------------------------------------------------------

Step004::Step004() : MainTutorialStep("MAIN_004", &TypeOf<Gui::CarSelectionMenu>()) {}

void Step004::OnEnteredContext() {
    auto* menu = GetMenu<Gui::CarSelectionMenu>();
    Say(Id);
    PointAndPress(menu ? menu->ButtonNext.Get() : nullptr, "The car selection has no Next button.", [this] {
        if (Opened<Gui::BoostShopMenu>("The boost shop")) GoToNextStep();
    });
}

// Shares its context menu with Step004; the two differ in the button they press and the screen
// they expect after it.
Step009::Step009() : MainTutorialStep("MAIN_009", &TypeOf<Gui::CarSelectionMenu>()) {}

void Step009::OnEnteredContext() {
    auto* menu = GetMenu<Gui::CarSelectionMenu>();
    Say(Id);
    PointAndPress(menu ? menu->ButtonUpgrade.Get() : nullptr, "The car selection has no Upgrade button.", [this] {
        if (Opened<Gui::CarUpgradeMenu>("The upgrade screen")) GoToNextStep();
    });
}

// ---- Result screen -----------------------------------------------------------------------------------------------

Step007::Step007() : MainTutorialStep("MAIN_007", &TypeOf<Gui::GeneralGameOverMenu>()) {}

// Leads back to the map in the same way as Step002, so the map's own slot selection is switched
// off here too before moving on.
void Step007::OnEnteredContext() {
    auto* menu = GetMenu<Gui::GeneralGameOverMenu>();
    Say(Id);
    PointAndPress(menu ? menu->ButtonNext.Get() : nullptr, "The result screen has no Next button.", [this] {
        if (!Opened<Gui::MissionSelectMenu>("The map")) return;
        KeepMapUnselected();
        GoToNextStep();
    });
}

// ---- Farewell ----------------------------------------------------------------------------------------------------

Step012::Step012() : MainTutorialStep("MAIN_012", &TypeOf<Gui::MissionSelectMenu>()) {}

// With no box there is no OK to wait for, so the tutorial is stopped at once.
void Step012::OnEnteredContext() {
    TutorialMessageBox* box = Say(Id);
    if (!box) {
        TutorialManager::StopTutorial();
        return;
    }
    box->SetOptions(TutorialMessageBoxOptions::Ok);
    if (!box->Buttons().empty() && box->Buttons().front() && box->Buttons().front()->Text)
        box->Buttons().front()->Text->Content = "Close";
    // StopTutorial is static, so the lambda captures nothing; the step is passed only as the
    // subscriber.
    box->OnOkClicked.Subscribe(this, [] { TutorialManager::StopTutorial(); });
}

// ---- Driving keys ------------------------------------------------------------------------------------------------

namespace {

// Takes a Ref by value because the routine is suspended for a second and the menu may close much
// later; the copy lives in the coroutine and can be tested for a step that is gone.
Routine ShowKeyboardInfo(Ref<TutorialStep> step) {
    co_await RealSeconds(1.0f);
    // Looked up after the wait, so a world or menu manager that vanished in that second ends the
    // routine before time is touched.
    World* world = World::Current();
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    if (!world || !menus) co_return;
    // From here on time stands still, so each way out must set the scale back to 1: the branch for
    // a menu that failed to open, and the OnClosed handler.
    world->Time.SetTimeScale(0.0f);
    auto* info = menus->ActivateMenu<KeyboardInfoMenu>();
    if (!info) {
        world->Time.SetTimeScale(1.0f);
        co_return;
    }
    // The menu itself is the subscriber, not the step, so closing it restarts time even when the
    // step no longer exists.
    info->OnClosed.Subscribe(info, [step] {
        if (TutorialStep* alive = step.Get()) alive->GoToNextStep();
        if (World* current = World::Current()) current->Time.SetTimeScale(1.0f);
    });
}

}  // namespace

Step006::Step006() : MainTutorialStep("MAIN_006", &TypeOf<KeyboardInfoMenu>()) {}

// The keyboard menu named in the constructor is opened by this step itself, so the context is an
// existing derby mode instead of that menu.
bool Step006::EvaluateContext() { return Gameplay::DerbyGameMode::Instance() != nullptr; }

// The routine is started on the game mode, not on the step, which is why it needs the Ref to find
// its way back.
void Step006::OnEnteredContext() {
    if (Gameplay::DerbyGameMode* mode = Gameplay::DerbyGameMode::Instance())
        mode->StartRoutine(ShowKeyboardInfo(Ref<TutorialStep>(this)));
}

}  // namespace Velmora::Management
