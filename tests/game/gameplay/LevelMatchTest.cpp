// Whole career events on their shipped levels, as the mission manager starts them: a derby the idle player loses
// to the opponents, and a race in which a racing driver steers the player's car, each to its result screen.

#include <algorithm>
#include <string>

#include "../levels/LevelFixture.h"
#include "engine/camera/CameraManager.h"
#include "engine/gui/MenuManager.h"
#include "game/ai/agents/derby/racing/DerbyRacingCarAI.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/gameplay/VmPlayer.h"
#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/management/PlayerProfile.h"

namespace Velmora::Testing {
namespace {

class LevelMatchTest : public LevelFixture {
protected:
    template <class Mode>
    Gameplay::DerbyMission* FirstMissionOf() {
        for (Gameplay::DerbyMission* mission : Career()) {
            if (mission->GameMode && dynamic_cast<Mode*>(mission->GameMode.Get())) return mission;
        }
        return nullptr;
    }

    /// Starts the first career event of the mode's kind on its level, as the mission manager does, with the log
    /// caught from then on.
    template <class Mode>
    Mode* StartFirstMissionOf(Gameplay::DerbyMission*& mission) {
        mission = FirstMissionOf<Mode>();
        if (!mission) return nullptr;
        TessaroEngine::Gameplay::MissionManager::SetMission(mission, true);
        log = std::make_unique<LogCapture>();
        World().LoadScene(mission->LevelName);
        Frames(2);
        return dynamic_cast<Mode*>(Gameplay::DerbyGameMode::Instance());
    }

    /// Plays until the mode has finished or the time is up; the seconds played.
    float PlayUntilFinished(Gameplay::DerbyGameMode& mode, float limit) {
        float t = 0.0f;
        while (t < limit && !mode.HasFinished()) {
            Play(1.0f);
            t += 1.0f;
        }
        return t;
    }

    void ExpectResults(Gameplay::DerbyGameMode& mode, Gameplay::DerbyMission& mission, int coinsBefore) {
        int place = mode.FindPositionInRankings(mode.PlayerCar());
        EXPECT_GE(place, 1);
        EXPECT_EQ(Management::PlayerProfile::Instance()->Dollars(),
                  coinsBefore + mode.Rewards().CompletionMoney + mode.Rewards().CrashMoney);
        EXPECT_EQ(mission.GetHighestPositionInRankings(), place);
        auto* menus = TessaroEngine::Gui::MenuManager::Instance();
        ASSERT_NE(menus, nullptr);
        EXPECT_NE(menus->ActiveMenu(), nullptr) << "a result screen is open";
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
    }
};

TEST_F(LevelMatchTest, TheIdlePlayerIsWreckedInTheFirstDerbyAndSeesTheResults) {
    int coins = Management::PlayerProfile::Instance()->Dollars();
    Gameplay::DerbyMission* mission = nullptr;
    auto* mode = StartFirstMissionOf<Gameplay::DestructionDerbyGameMode>(mission);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(mode, nullptr);
    // The HUD's camera button goes from the chase view to the bonnet and back.
    auto* cameras = TessaroEngine::Cameras::CameraManager::Instance();
    ASSERT_TRUE(cameras && cameras->CameraInterface());
    using TessaroEngine::Cameras::CameraType;
    EXPECT_EQ(cameras->CameraInterface()->CameraType(), CameraType::ThirdPerson);
    mode->SwitchCamera();
    EXPECT_EQ(cameras->CameraInterface()->CameraType(), CameraType::FirstPerson);
    mode->SwitchCamera();
    EXPECT_EQ(cameras->CameraInterface()->CameraType(), CameraType::ThirdPerson);
    float t = PlayUntilFinished(*mode, 300.0f);
    ASSERT_TRUE(mode->HasFinished()) << "after " << t << " s";
    EXPECT_EQ(mode->Rankings().size(), mode->SpawnedCars().size());
    ExpectResults(*mode, *mission, coins);
}

TEST_F(LevelMatchTest, ARacingDriverTakesThePlayerRoundTheFirstRaceToTheResults) {
    int coins = Management::PlayerProfile::Instance()->Dollars();
    Gameplay::DerbyMission* mission = nullptr;
    auto* mode = StartFirstMissionOf<Gameplay::DerbyRaceGameMode>(mission);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(mode->PlayerCar(), nullptr);
    // The player lets go; a racing driver on the racing line drives the car instead.
    auto* player = TessaroEngine::Gameplay::WorldManager::Instance()->GetPlayer<Gameplay::VmPlayer>(0);
    ASSERT_NE(player, nullptr);
    player->SetEnabled(false);
    mode->PlayerCar()->Owner().AddComponent<AI::Agents::Derby::Racing::DerbyRacingCarAI>().SetPath(mode->Path.Get());
    float t = PlayUntilFinished(*mode, 400.0f);
    ASSERT_TRUE(mode->HasFinished()) << "after " << t << " s, on lap " << mode->GetRaceInfo(*mode->PlayerCar())->Lap;
    EXPECT_EQ(mode->GetRaceInfo(*mode->PlayerCar())->LapTimes.size(), static_cast<std::size_t>(mission->Laps));
    ExpectResults(*mode, *mission, coins);
}

}  // namespace
}  // namespace Velmora::Testing
