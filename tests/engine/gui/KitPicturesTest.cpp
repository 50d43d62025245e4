// Pictures of the user interface kit for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='KitPictures*'
// It opens the shipped content offscreen at several sizes and shoots the main menu, then the message box
// over it, then the message box with a longer text and a single button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {
namespace {

using TessaroEngine::Gui::Menus::MessageBox;

TEST(KitPictures, DISABLED_MenuAndMessageBoxAtEverySize) {
    const char* out = std::getenv("VELMORA_PICTURES");
    ASSERT_NE(out, nullptr) << "VELMORA_PICTURES names the folder for the pictures";
    std::filesystem::create_directories(out);
    // The shipped content holds the game's managers as well as the framework's.
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    for (Size size : {Size{960, 540}, Size{1440, 1080}, Size{1920, 1080}, Size{2520, 1080}, Size{3840, 2160}}) {
        TempFolder data;
        Platform::ApplicationOptions options = GameOptions(data, size.Width, size.Height);
        Platform::Application app(options);
        ASSERT_TRUE(app.Start()) << app.Error();
        ASSERT_NE(app.GetRenderer(), nullptr);
        auto shoot = [&](const std::string& what) {
            std::string name = what + "-" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
            app.GetRenderer()->QueueScreenshot((std::filesystem::path(out) / name).string());
            app.Frame(1.0 / 60.0);
        };
        app.GetWorld().LoadScene("MainMenu");
        for (int i = 0; i < 60; ++i) app.Frame(1.0 / 60.0);
        shoot("menu");

        MessageBox* box =
            MessageBox::Show("Sell the car?", "The Marauder goes for 4,500 coins. Its upgrades go with it.",
                             MessageBox::MessageBoxOptions::YesNo);
        ASSERT_NE(box, nullptr);
        for (int i = 0; i < 60; ++i) app.Frame(1.0 / 60.0);
        shoot("box");

        box = MessageBox::Show("Not enough coins",
                               "The entry fee for the Quarry Night Race is 1,200 coins, and you have 850. Win a "
                               "derby or two in the Dirt Bowl, or visit the shop.",
                               MessageBox::MessageBoxOptions::Ok);
        for (int i = 0; i < 10; ++i) app.Frame(1.0 / 60.0);
        shoot("box-long");
    }
}

}  // namespace
}  // namespace Velmora::Testing
