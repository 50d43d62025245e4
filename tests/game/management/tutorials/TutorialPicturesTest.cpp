// Pictures of the main tutorial's later lessons for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='TutorialPictures*'
// It opens the shipped content offscreen at 1280 x 720 in the scene "UiMatch" (a level's menus), brings up the upgrade
// screen as the tutorial's upgrade lesson and shoots every message of it and of the browsing lesson that follows,
// pressing each pointed control through its overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gui/MenuManager.h"
#include "game/Game.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorial.h"
#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {
namespace {

using Management::TutorialManager;

TEST(TutorialPictures, DISABLED_TheUpgradeAndBrowsingLessons) {
    const char* out = std::getenv("VELMORA_PICTURES");
    ASSERT_NE(out, nullptr) << "VELMORA_PICTURES names the folder for the pictures";
    std::filesystem::create_directories(out);
    RegisterGameTypes();
    TempFolder data;
    Platform::Application app(GameOptions(data, 1280, 720));
    ASSERT_TRUE(app.Start()) << app.Error();
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) app.Frame(1.0 / 60.0);
    };
    auto shoot = [&](const std::string& what) {
        frames(60);
        app.GetRenderer()->QueueScreenshot((std::filesystem::path(out) / ("tutorial-" + what + ".png")).string());
        app.Frame(1.0 / 60.0);
    };
    auto press = [&] {
        const auto& pointers = TutorialManager::Instance()->Pointers();
        ASSERT_FALSE(pointers.empty());
        ASSERT_NE(pointers.back()->OverlayButton.Get(), nullptr);
        pointers.back()->OverlayButton->OnClick.Raise();
        frames(2);
    };
    app.GetWorld().LoadScene("UiMatch");
    frames(10);
    ASSERT_NE(Gui::PlayerProfileBar::CreateInstance(), nullptr);
    ASSERT_NE(TessaroEngine::Gui::MenuManager::Instance()->ActivateMenu<Gui::CarSelectionMenu>(), nullptr);
    frames(30);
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
