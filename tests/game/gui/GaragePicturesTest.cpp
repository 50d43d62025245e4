// Pictures of the garage screens for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='GaragePictures*'
// It opens the shipped content offscreen at 4:3, 16:9 and 21:9 in the scene "UiMatch" (a level's menus) and shoots
// the car selection on an owned and a locked car, the upgrade screen, the boost shop and the shop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gui/MenuManager.h"
#include "game/Game.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {
namespace {

// Walks through the screens once for each window size, in the order a player could open them. The
// asserts cover what the later steps cannot do without; a screen further down that the level lacks
// costs its picture and not the run.
TEST(GaragePictures, DISABLED_GarageScreensAtEverySize) {
    const char* out = std::getenv("VELMORA_PICTURES");
    // getenv gives null for an unset variable, and a path must not be built from null.
    ASSERT_NE(out, nullptr) << "VELMORA_PICTURES names the folder for the pictures";
    std::filesystem::create_directories(out);
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    for (Size size : {Size{1024, 768}, Size{1280, 720}, Size{2560, 1080}}) {
        // A new data folder and application for each size keep the stored boost and the chosen car
        // of one pass out of the next.
        TempFolder data;
        Platform::Application app(GameOptions(data, size.Width, size.Height));
        ASSERT_TRUE(app.Start()) << app.Error();
        // Advances the game by fixed steps without waiting for real time, so 90 frames are 1.5 s
        // of animation.
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) app.Frame(1.0 / 60.0);
        };
        // The screenshot is only queued, so one more frame has to run to take it. The size goes
        // into the name, as in shop-1280x720.png, so the passes do not overwrite each other.
        auto shoot = [&](const std::string& what) {
            std::string name = what + "-" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
            app.GetRenderer()->QueueScreenshot((std::filesystem::path(out) / name).string());
            app.Frame(1.0 / 60.0);
        };
        app.GetWorld().LoadScene("UiMatch");
        frames(10);
        Management::PlayerProfile& profile = *Management::PlayerProfile::Instance();
        profile.SetDollars(12450);
        profile.SetVCAmount(230);
        auto* garage = Management::GarageManager::Instance();
        // Puts one boost into the storage before the boost shop is opened. An unknown ID is passed
        // over.
        if (auto* boost = garage->GetCarBoostByID("NITRO_001")) garage->BoostStorage()->AddBoost(*boost);
        ASSERT_NE(Gui::PlayerProfileBar::CreateInstance(), nullptr);
        auto& menus = *TessaroEngine::Gui::MenuManager::Instance();

        auto* selection = menus.ActivateMenu<Gui::CarSelectionMenu>();
        ASSERT_NE(selection, nullptr);
        selection->SetNextButtonVisible(true);
        selection->SetHeaderType(Gui::CarSelectionMenu::HeaderType::Career);
        frames(90);
        shoot("car-selection");
        selection->SetCarSlotIndex(3);
        frames(40);
        shoot("car-selection-locked");
        // Returns to the first car, so the upgrade screen is not opened from the locked one.
        selection->SetCarSlotIndex(0);
        frames(5);

        if (auto* upgrades = menus.ActivateMenu<Gui::CarUpgradeMenu>()) {
            upgrades->SetCarSlot(0);
            frames(90);
            shoot("car-upgrade");
            upgrades->SetCarSlot(2);
            frames(40);
            shoot("car-upgrade-locked");
            // Closes the screen and lets 30 frames pass before the next one is activated, so the
            // two do not overlap in a picture.
            menus.DeactivateMenu();
            frames(30);
        }
        if (menus.ActivateMenu<Gui::BoostShopMenu>()) {
            frames(90);
            shoot("boost-shop");
            menus.DeactivateMenu();
            frames(30);
        }
        // The shop screen is looked up by its registered name, which needs RegisterGameTypes to
        // have run. An unknown name gives null and skips the picture.
        if (const auto* shopType = Platform::FindType("ShopMenu"); shopType && menus.ActivateMenu(*shopType)) {
            frames(90);
            shoot("shop");
        }
    }
}

}  // namespace
}  // namespace Velmora::Testing
