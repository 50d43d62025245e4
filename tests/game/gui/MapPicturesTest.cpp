// Pictures of the career's map part-way through the career, for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='MapPictures*'
// It opens the shipped content offscreen at several sizes, in the main menu's scene, with the first group won (three,
// two, one and three stars), the second group part-played and too few coins for the third group's fee, and shoots
// the map on the suggested event and scrolled on to the third group with its popup on the left.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/gameplay/Missions.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/Extensions.h"
#include "game/Game.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/management/PlayerProfile.h"
#include "platform/scene/World.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

TEST(MapPictures, DISABLED_TheMapPartWayThroughTheCareerAtEverySize) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    RegisterGameTypes();
    for (auto [width, height] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2560, 1080}}) {
        PictureRun run(width, height);
        auto* missions = TessaroEngine::Gameplay::MissionManager::Instance();
        ASSERT_TRUE(missions && missions->MissionDatabase);
        const int places[] = {1, 2, 3, 1, 2, 6};
        for (int i = 0; i < 6; ++i)
            dynamic_cast<Gameplay::DerbyMission&>(*missions->MissionDatabase->Missions[i]).SaveBestPosition(places[i]);
        Management::PlayerProfile::Instance()->SetDollars(150);
        run.App().GetWorld().LoadScene("MainMenu");
        run.Frames(30);
        TessaroEngine::Gui::MenuManager::Instance()->GetMenu<Gui::VmMainMenu>()->OnButtonStartClicked();
        run.Frames(60);
        Gui::MissionSelectMenu* map = Gui::MissionSelectMenu::Instance();
        ASSERT_NE(map, nullptr);
        run.Shoot("map-progress");
        Gui::MissionSlot& far = *map->MissionSlots()[7];
        map->ScrollView->SetNormalizedPosition({0.25f, 0.0f});
        run.Frames(2);
        map->SetSelectedMissionSlot(&far);
        run.Frames(60);
        run.Shoot("map-scrolled");
    }
}

}  // namespace
}  // namespace Velmora::Testing
