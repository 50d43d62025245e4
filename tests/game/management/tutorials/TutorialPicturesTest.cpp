// Pictures of the main tutorial's later lessons for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='TutorialPictures*'
// It opens the shipped content offscreen at 1280 x 720 in the scene "UiMatch" (a level's menus), brings up the upgrade
// screen as the tutorial's upgrade lesson and shoots every message of it and of the browsing lesson that follows,
// pressing each pointed control through its overlay.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/MenuManager.h"
#include "game/Game.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorial.h"
#include "platform/scene/World.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

using Management::TutorialManager;

TEST(TutorialPictures, DISABLED_TheUpgradeAndBrowsingLessons) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    RegisterGameTypes();
    PictureRun run(1280, 720);
    auto shoot = [&](const std::string& what) {
        run.Frames(60);
        run.Shoot("tutorial-" + what);
    };
    auto press = [&] {
        const auto& pointers = TutorialManager::Instance()->Pointers();
        ASSERT_FALSE(pointers.empty());
        ASSERT_NE(pointers.back()->OverlayButton.Get(), nullptr);
        pointers.back()->OverlayButton->OnClick.Raise();
        run.Frames(2);
    };
    run.App().GetWorld().LoadScene("UiMatch");
    run.Frames(10);
    ASSERT_NE(Gui::PlayerProfileBar::CreateInstance(), nullptr);
    ASSERT_NE(TessaroEngine::Gui::MenuManager::Instance()->ActivateMenu<Gui::CarSelectionMenu>(), nullptr);
    run.Frames(30);
    ASSERT_TRUE(TutorialManager::StartTutorial(Management::MainTutorial::TutorialID, false));
    TutorialManager::SetStep(8, true);
    for (const char* message : {"MAIN_010_1", "MAIN_010_2", "MAIN_010_3", "MAIN_010_4", "MAIN_011_1", "MAIN_011_2"}) {
        shoot(message);
        press();
    }
    shoot("MAIN_011_3");
}

}  // namespace
}  // namespace Velmora::Testing
