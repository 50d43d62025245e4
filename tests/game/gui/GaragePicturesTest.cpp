// Pictures of the garage screens for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='GaragePictures*'
// It opens the shipped content offscreen at 4:3, 16:9 and 21:9 in the scene "UiMatch" (a level's menus) and shoots
// the car selection on an owned and a locked car, the upgrade screen, the boost shop and the shop.
#include <gtest/gtest.h>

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
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

TEST(GaragePictures, DISABLED_GarageScreensAtEverySize) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    for (Size size : {Size{1024, 768}, Size{1280, 720}, Size{2560, 1080}}) {
        PictureRun run(size.Width, size.Height);
        Platform::Application& app = run.App();
        app.GetWorld().LoadScene("UiMatch");
        run.Frames(10);
        Management::PlayerProfile& profile = *Management::PlayerProfile::Instance();
        profile.SetDollars(12450);
        profile.SetVCAmount(230);
        auto* garage = Management::GarageManager::Instance();
        if (auto* boost = garage->GetCarBoostByID("NITRO_001")) garage->BoostStorage()->AddBoost(*boost);
        ASSERT_NE(Gui::PlayerProfileBar::CreateInstance(), nullptr);
        auto& menus = *TessaroEngine::Gui::MenuManager::Instance();

        auto* selection = menus.ActivateMenu<Gui::CarSelectionMenu>();
        ASSERT_NE(selection, nullptr);
        selection->SetNextButtonVisible(true);
        selection->SetHeaderType(Gui::CarSelectionMenu::HeaderType::Career);
        run.Frames(90);
        run.Shoot("car-selection");
        selection->SetCarSlotIndex(3);
        run.Frames(40);
        run.Shoot("car-selection-locked");
        selection->SetCarSlotIndex(0);
        run.Frames(5);

        if (auto* upgrades = menus.ActivateMenu<Gui::CarUpgradeMenu>()) {
            upgrades->SetCarSlot(0);
            run.Frames(90);
            run.Shoot("car-upgrade");
            upgrades->SetCarSlot(2);
            run.Frames(40);
            run.Shoot("car-upgrade-locked");
            menus.DeactivateMenu();
            run.Frames(30);
        }
        if (menus.ActivateMenu<Gui::BoostShopMenu>()) {
            run.Frames(90);
            run.Shoot("boost-shop");
            menus.DeactivateMenu();
            run.Frames(30);
        }
        if (const auto* shopType = Platform::FindType("ShopMenu"); shopType && menus.ActivateMenu(*shopType)) {
            run.Frames(90);
            run.Shoot("shop");
        }
    }
}

}  // namespace
}  // namespace Velmora::Testing
