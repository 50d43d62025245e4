// Pictures of the economy for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='EconomyPictures*'
// It spawns the player's car in the dirt bowl in every body skin, then shows a pack's purchase summary over the
// kit's menu at several screen sizes.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/menus/MessageBox.h"
#include "game/Game.h"
#include "game/cars/DerbyCar.h"
#include "game/management/GarageManager.h"
#include "game/shop/ShopManager.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

using TessaroEngine::Gui::Menus::MessageBox;

TEST(EconomyPictures, DISABLED_SkinsAndThePurchaseSummary) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    bool first = true;
    for (Size size : {Size{960, 540}, Size{1920, 1080}, Size{2520, 1080}, Size{3840, 2160}}) {
        PictureRun run(size.Width, size.Height);
        Platform::Application& app = run.App();
        app.GetWorld().LoadScene("DirtBowl");
        run.Frames(30);
        Platform::World& world = app.GetWorld();
        Management::GarageManager& garage = *Management::GarageManager::Instance();

        if (first) {
            for (Platform::Camera* camera : world.FindObjectsOfType<Platform::Camera>()) camera->SetEnabled(false);
            Platform::SceneObject& eye = world.CreateObject("Eye");
            auto& lens = eye.AddComponent<Platform::Camera>();
            lens.FieldOfView = 32.0f;
            eye.Tag = "MainCamera";
            Platform::SceneObject& spot = world.CreateObject("Spot");
            spot.SetPosition({0.0f, 0.05f, -12.0f});
            spot.SetRotation(Platform::Math::Euler({0.0f, 30.0f, 0.0f}));
            eye.SetPosition({-5.0f, 2.6f, -4.0f});
            eye.LookAt({0.0f, 0.7f, -12.0f});
            Management::CarSlot& slot = *garage.GetCarSlot(1);
            for (const auto& skin : garage.CarUpgradeDatabase->Skins) {
                if (!skin || skin->SkinTarget != Management::CarSkinTarget::Body) continue;
                slot.SetSelectedBodySkin(skin.Get());
                Cars::DerbyCar* car = garage.SpawnPlayerCar(spot);
                ASSERT_NE(car, nullptr);
                run.Frames(20);
                run.Shoot("skin-" + skin->ID);
                world.Destroy(car->Owner());
                run.Frames(1);
            }
            first = false;
        }

        world.LoadScene("UiGame");  // a scene with menus, where message boxes show
        run.Frames(30);
        auto* pack = dynamic_cast<Shop::CurrencyProduct*>(
            Shop::ShopManager::Instance()->GetVirtualProduct("velmora.coins.large"));
        ASSERT_NE(pack, nullptr);
        pack->RemovesAds = true;
        pack->OnPurchaseCompleted();
        run.Frames(60);
        run.Shoot("purchase-summary");
    }
}

}  // namespace
}  // namespace Velmora::Testing
