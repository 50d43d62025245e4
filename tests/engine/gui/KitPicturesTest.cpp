// Pictures of the user interface kit for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='KitPictures*'
// It opens the shipped content offscreen at several sizes and shoots the main menu, then the message box
// over it, then the message box with a longer text and a single button.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/Game.h"
#include "platform/scene/World.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

using TessaroEngine::Gui::Menus::MessageBox;

TEST(KitPictures, DISABLED_MenuAndMessageBoxAtEverySize) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    // The shipped content holds the game's managers as well as the framework's.
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    for (Size size : {Size{960, 540}, Size{1440, 1080}, Size{1920, 1080}, Size{2520, 1080}, Size{3840, 2160}}) {
        PictureRun run(size.Width, size.Height);
        Platform::Application& app = run.App();
        app.GetWorld().LoadScene("MainMenu");
        run.Frames(60);
        run.Shoot("menu");

        MessageBox* box =
            MessageBox::Show("Sell the car?", "The Marauder goes for 4,500 coins. Its upgrades go with it.",
                             MessageBox::MessageBoxOptions::YesNo);
        ASSERT_NE(box, nullptr);
        run.Frames(60);
        run.Shoot("box");

        box = MessageBox::Show("Not enough coins",
                               "The entry fee for the Quarry Night Race is 1,200 coins, and you have 850. Win a "
                               "derby or two in the Dirt Bowl, or visit the shop.",
                               MessageBox::MessageBoxOptions::Ok);
        run.Frames(10);
        run.Shoot("box-long");
    }
}

}  // namespace
}  // namespace Velmora::Testing
