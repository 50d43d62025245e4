// Pictures of the game's boxes and bars for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='ScreenPictures*'
// It opens the shipped content offscreen at several sizes, in the scene "UiGame", and shoots the profile bar, each
// of the standard message boxes over it, and the tutorial's bubble pointing at the bar's shop button.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "engine/tools/Extensions.h"
#include "game/Game.h"
#include "game/gui/VmMenuManager.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/gui/widgets/CurrencyPlate.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

using Gui::VmMenuManager;

TEST(ScreenPictures, DISABLED_BarsAndBoxesAtEverySize) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    for (Size size : {Size{960, 540}, Size{1440, 1080}, Size{1920, 1080}, Size{2520, 1080}, Size{3840, 2160}}) {
        PictureRun run(size.Width, size.Height);
        Platform::Application& app = run.App();
        app.GetWorld().LoadScene("UiGame");
        run.Frames(10);

        // A player some way into the career, with two boosts bought.
        Management::PlayerProfile& profile = *Management::PlayerProfile::Instance();
        profile.SetXp(12000);
        profile.SetDollars(12450);
        profile.SetVCAmount(230);
        auto* garage = Management::GarageManager::Instance();
        for (const char* id : {"NITRO_001", "SHIELD_001"}) {
            if (auto* boost = garage->GetCarBoostByID(id)) garage->BoostStorage()->AddBoost(*boost);
        }
        Gui::PlayerProfileBar* bar = Gui::PlayerProfileBar::CreateInstance();
        ASSERT_NE(bar, nullptr);
        run.Frames(30);
        run.Shoot("profile-bar");

        using Box = TessaroEngine::Gui::Menus::MessageBox;
        ASSERT_NE(VmMenuManager::ShowPurchaseConfirmation(Shop::CurrencyType::Dollars, 4500), nullptr);
        run.Frames(60);
        run.Shoot("buy-confirmation");
        Box::Show()->Close();
        run.Frames(30);

        ASSERT_NE(VmMenuManager::ShowRewardReceived(Shop::CurrencyType::VC, 50), nullptr);
        run.Frames(60);
        run.Shoot("reward-received");
        Box::Show()->Close();
        run.Frames(30);

        ASSERT_NE(VmMenuManager::ShowLevelUpReward(10, 15, 20), nullptr);
        run.Frames(60);
        run.Shoot("level-up");
        Box::Show()->Close();
        run.Frames(30);

        ASSERT_NE(VmMenuManager::ShowInsufficientCurrency(Shop::CurrencyType::VC), nullptr);
        run.Frames(60);
        run.Shoot("insufficient-diamonds");
        Box::Show()->Close();
        run.Frames(30);

        auto* quit = app.Content().Load<Gui::QuitConfirmationMessageBoxPanel>("Ui/Game/MessageBox/QuitConfirmation");
        ASSERT_NE(quit, nullptr);
        ASSERT_NE(Box::Show(*quit), nullptr);
        run.Frames(60);
        run.Shoot("quit-confirmation");
        Box::Show()->Close();
        run.Frames(30);

        // The shop's 3D amount plates in front of the GUI camera, placed as a shop screen places them.
        Platform::SceneObject& guiRoot = TessaroEngine::Gui::CoreLink::UiRootObject();
        int guiLayer = TessaroEngine::Gui::GuiManager::Instance()->GuiLayer();
        float x = -1.6f;
        for (Shop::CurrencyType type : {Shop::CurrencyType::Dollars, Shop::CurrencyType::VC}) {
            Platform::SceneObject& spot = app.GetWorld().CreateObject("PlateSpot", &guiRoot);
            spot.SetActive(false);
            spot.SetLocalPosition({x, -3.2f, 5.0f});
            auto& plate = spot.AddComponent<Gui::CurrencyPlate>();
            plate.CurrencyType = type;
            plate.SetAmount(type == Shop::CurrencyType::VC ? 120 : 5000);
            spot.SetActive(true);
            TessaroEngine::Tools::SceneObjectExtensions::SetLayerRecursive(spot, guiLayer);
            x += 3.2f;
        }
        run.Frames(5);
        run.Shoot("plates");

        // The tutorial's bubble below the bar, its pointer at the shop button.
        auto* tutorialBox = Management::TutorialStep::ShowMessage(
            "Tutorial", "Out of coins? The shop sells more. Tap the <color=#f5b800>plus</color> to have a look.",
            {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -260}, 760.0f);
        ASSERT_NE(tutorialBox, nullptr);
        tutorialBox->SetOptions(Management::TutorialMessageBoxOptions::YesNo);
        Management::TutorialManager::PointToButton(*bar->BuyCurrencyButton, true);
        run.Frames(75);
        run.Shoot("tutorial");
    }
}

}  // namespace
}  // namespace Velmora::Testing
