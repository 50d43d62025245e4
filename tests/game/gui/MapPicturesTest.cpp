// Pictures of the career's map part-way through the career, for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='MapPictures*'
// It opens the shipped content offscreen at several sizes, in the main menu's scene, with the first group won (three,
// two, one and three stars), the second group part-played and too few coins for the third group's fee, and shoots
// the map on the suggested event and scrolled on to the third group with its popup on the left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gameplay/Missions.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/Extensions.h"
#include "game/Game.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/management/PlayerProfile.h"
#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {
namespace {

TEST(MapPictures, DISABLED_TheMapPartWayThroughTheCareerAtEverySize) {
    const char* out = std::getenv("VELMORA_PICTURES");
    ASSERT_NE(out, nullptr) << "VELMORA_PICTURES names the folder for the pictures";
    std::filesystem::create_directories(out);
    RegisterGameTypes();
    struct Size {
        int Width, Height;
    };
    for (Size size : {Size{1024, 768}, Size{1280, 720}, Size{2560, 1080}}) {
        TempFolder data;
        Platform::Application app(GameOptions(data, size.Width, size.Height));
        ASSERT_TRUE(app.Start()) << app.Error();
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) app.Frame(1.0 / 60.0);
        };
        auto shoot = [&](const std::string& what) {
            std::string name = what + "-" + std::to_string(size.Width) + "x" + std::to_string(size.Height) + ".png";
            app.GetRenderer()->QueueScreenshot((std::filesystem::path(out) / name).string());
            app.Frame(1.0 / 60.0);
        };
        auto* missions = TessaroEngine::Gameplay::MissionManager::Instance();
        ASSERT_TRUE(missions && missions->MissionDatabase);
        const int places[] = {1, 2, 3, 1, 2, 6};
        for (int i = 0; i < 6; ++i)
            dynamic_cast<Gameplay::DerbyMission&>(*missions->MissionDatabase->Missions[i]).SaveBestPosition(places[i]);
        Management::PlayerProfile::Instance()->SetDollars(150);
        app.GetWorld().LoadScene("MainMenu");
        frames(30);
        TessaroEngine::Gui::MenuManager::Instance()->GetMenu<Gui::VmMainMenu>()->OnButtonStartClicked();
        frames(60);
        Gui::MissionSelectMenu* map = Gui::MissionSelectMenu::Instance();
        ASSERT_NE(map, nullptr);
        shoot("map-progress");
        Gui::MissionSlot& far = *map->MissionSlots()[7];
        map->ScrollView->SetNormalizedPosition({0.25f, 0.0f});
        frames(2);
        map->SetSelectedMissionSlot(&far);
        frames(60);
        shoot("map-scrolled");
    }
}

}  // namespace
}  // namespace Velmora::Testing
