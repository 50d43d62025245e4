// The endless waves on their shipped level, as the mission manager starts them: the first play's pages, a wave that
// arrives the same whether its cutscene is watched or skipped at any moment (also by the back key, which then opens
// nothing else), a wave's result paid once when the player retires in its slow motion, and the clearing that brings
// the next, stronger wave.

#include <functional>
#include <string>

#include "../levels/LevelFixture.h"
#include "engine/camera/CameraManager.h"
#include "engine/core/TessaroCore.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/ResourcesManager.h"
#include "game/ai/agents/derby/endless/DerbyEndlessCarAI.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/cars/DerbyCarVisuals.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/menus/CutsceneControlMenu.h"
#include "game/gui/menus/endless/EndlessGameOverMenu.h"
#include "game/gui/menus/endless/EndlessTutorialMenu.h"
#include "game/gui/menus/endless/EndlessWaveResultMenu.h"
#include "game/management/PlayerProfile.h"

namespace Velmora::Testing {
namespace {

using Gameplay::EndlessGameMode;
using TessaroEngine::Gui::MenuManager;

constexpr float ClosedGateY = 1.5f;    ///< m, the gate's local height at rest
constexpr float ParkTolerance = 1.0f;  ///< m

// Plays the real level frame by frame. Start can be called several times in one test and loads the
// level anew each time, while the list of opened menus carries on until a test clears it.
class EndlessLevelTest : public LevelFixture {
protected:
    EndlessGameMode* Start(bool tutorialRead = true) {
        // Set before the level loads, because the mode looks at it when it starts: unread pages
        // pause the game and hold the start back.
        EndlessGameMode::SetTutorialCompleted(tutorialRead);
        using TessaroEngine::Tools::ResourcesManager;
        mission = ResourcesManager::Load<Gameplay::DerbyMission>("Missions/Endless",
                                                                 ResourcesManager::LoadMode::PreferGameAssets);
        if (!mission) return nullptr;
        Load(mission->LevelName, mission);
        // Subscribed once the level is loaded, so a menu that opened during the loading is not in
        // the list.
        if (auto* menus = MenuManager::Instance())
            menus->OnMenuActivated.Subscribe(
                [this](TessaroEngine::Gui::Menu& menu) { opened.push_back(menu.Type().Name()); });
        // Gives null if the level runs some other mode, which the tests check before they go on.
        return dynamic_cast<EndlessGameMode*>(Gameplay::DerbyGameMode::Instance());
    }

    // Runs frames until the condition holds or the limit, in seconds of game time, is used up. A
    // condition that already holds costs no frame, and one more look after the loop lets the last
    // frame count.
    bool PlayUntil(const std::function<bool()>& condition, float limit) {
        for (float t = 0.0f; t < limit; t += Platform::Clock::StepTime) {
            if (condition()) return true;
            Frames(1);
        }
        return condition();
    }

    // Looks at the menus opened so far, so it also finds one that has closed again, which
    // ActiveMenu cannot.
    int Opened(const std::string& type) const {
        return static_cast<int>(std::count(opened.begin(), opened.end(), type));
    }

    // Null stands both for no menu being open and for no menu manager.
    TessaroEngine::Gui::Menu* ActiveMenu() {
        auto* menus = MenuManager::Instance();
        return menus ? menus->ActiveMenu() : nullptr;
    }

    // Bays count from 1, so Bay(2, "Gate") looks up Ironpit/Bays/Bay2/Gate.
    Platform::SceneObject* Bay(int i, const std::string& child) {
        return World().Find("Ironpit/Bays/Bay" + std::to_string(i) + "/" + child);
    }

    /// The wave's cars stand on their bays' parking spots, every gate is down and the sign's banner is blank.
    void ExpectWaveArrived(EndlessGameMode& mode, int wave) {
        EXPECT_FALSE(mode.IsCutsceneModeEnabled());
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_EQ(mode.SpawnedAi().size(), 3u);
        for (int i = 1; i <= 3; ++i) {
            Platform::SceneObject* car = World().Find("OpponentCar" + std::to_string(i));
            ASSERT_NE(car, nullptr) << i;
            auto* driver = car->GetComponent<EndlessGameMode::EndlessDriver>();
            ASSERT_NE(driver, nullptr);
            // Each wave adds 0.05 to both values, from different starting points. Wave 1 has
            // difficulty 0.05 and a damage multiplier of 0.3; wave 2 has 0.1 and 0.35.
            EXPECT_FLOAT_EQ(driver->Difficulty(), 0.05f * static_cast<float>(wave));
            EXPECT_FLOAT_EQ(car->GetComponent<Cars::DerbyCar>()->Vehicle::VehicleDamage()->AttackDamageMultiplier,
                            0.3f + 0.05f * static_cast<float>(wave - 1));
            const auto& plates = car->GetComponent<Cars::DerbyCar>()->VehicleVisuals()->RoofNumberPlateTextMeshes();
            // A car without a roof plate is passed over; where there is one, it has to show the
            // wave.
            if (!plates.empty() && plates[0]) {
                EXPECT_EQ(plates[0]->Text, std::to_string(wave));
            }
            Platform::SceneObject* park = Bay(i, "Nodes/Park");
            ASSERT_NE(park, nullptr);
            EXPECT_LT(Platform::Math::Distance(car->Position(), park->Position()), ParkTolerance) << car->Name;
            Platform::SceneObject* gate = Bay(i, "Gate");
            ASSERT_NE(gate, nullptr);
            // The height is taken relative to the gate's parent, so it is the same for the three
            // bays wherever they stand.
            EXPECT_NEAR(gate->LocalPosition().y, ClosedGateY, 0.01f) << i;
        }
        Platform::SceneObject* banner = World().Find("Ironpit/RoundSign/Banner");
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->GetComponent<Platform::TextMesh>()->Text, "");
        auto* cameras = TessaroEngine::Cameras::CameraManager::Instance();
        ASSERT_TRUE(cameras && cameras->CameraInterface());
        // The game camera has to be back on, or the player would drive without seeing the arena
        // from the car.
        EXPECT_TRUE(cameras->CameraInterface()->IsEnabled());
    }

    void WreckTheWave(EndlessGameMode& mode) {
        // Kept in a local list, so the loop does not walk the mode's own while Break runs the
        // handlers of each wreck.
        auto drivers = mode.SpawnedAi();
        for (const auto& driver : drivers)
            if (driver) driver->GetComponent<Cars::DerbyCar>()->VehicleDamage()->Break();
    }

    void PressNext() {
        auto* result = dynamic_cast<Gui::EndlessWaveResultMenu*>(ActiveMenu());
        ASSERT_TRUE(result && result->ButtonNext);
        // Raises the button's event directly, so no pointer position is needed. The result menu
        // has to be the active one at this moment, so the tests wait for it first.
        result->ButtonNext->OnClicked.Raise(*result->ButtonNext);
    }

    Gameplay::DerbyMission* mission = nullptr;
    std::vector<std::string> opened;
};

TEST_F(EndlessLevelTest, AWaveArrivesTheSameWhetherItsCutsceneIsWatchedOrSkippedAtAnyMoment) {
    // -1 watches the cutscene to its end; the others skip it so many seconds in.
    for (float skipAt : {-1.0f, 0.1f, 2.0f, 4.5f, 7.0f}) {
        SCOPED_TRACE(skipAt);
        EndlessGameMode* mode = Start();
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 2.0f));
        EXPECT_NE(dynamic_cast<Gui::CutsceneControlMenu*>(ActiveMenu()), nullptr);
        if (skipAt >= 0.0f) {
            Play(skipAt);
            // The cutscene may already be over by the later moments, and then there is nothing to
            // skip.
            if (mode->IsCutsceneModeEnabled()) mode->ActiveCutscene()->Skip();
            // One frame for the skip to take effect before the arena is looked at.
            Frames(1);
        } else {
            ASSERT_TRUE(PlayUntil([&] { return !mode->IsCutsceneModeEnabled(); }, 30.0f));
        }
        ExpectWaveArrived(*mode, 1);
        // The drivers drive once neither the countdown nor the cutscene holds them.
        for (const auto& driver : mode->SpawnedAi()) EXPECT_EQ(driver->Enabled(), mode->IsCountdownFinished());
        // Longer than the three seconds of the countdown, so by now the drivers must be running
        // however the cutscene ended.
        Play(3.5f);
        for (const auto& driver : mode->SpawnedAi()) EXPECT_TRUE(driver->Enabled());
        // The "smash all cars" notice of the countdown is gone with it, though the HUD was hidden at its go.
        ASSERT_TRUE(mode->HudDerby() && mode->HudDerby()->NotificationSmashAll);
        EXPECT_EQ(mode->HudDerby()->NotificationSmashAll->Color.a, 0.0f);
        // The message is evaluated only when the check fails, and then the list has an entry, so
        // front() is not called on an empty one.
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
        // The next pass starts with an empty list, since the level is loaded again but the fixture
        // is not.
        opened.clear();
    }
}

TEST_F(EndlessLevelTest, RetiringInAWavesSlowMotionShowsItsResultAndPaysItsBonusOnce) {
    EndlessGameMode* mode = Start();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 2.0f));
    mode->ActiveCutscene()->Skip();
    Play(4.0f);
    // Gives the wave a known score, so the bonus below can be worked out.
    mode->AddScore(1000);
    // The 45 coins below come to 15 for each of the three cars.
    WreckTheWave(*mode);
    // Wrecked by nobody: the coins of each wreck, no points.
    EXPECT_EQ(mode->Rewards().CrashMoney, 45);
    int before = mode->ScoreTracker().Score();
    EXPECT_EQ(before, 1000);
    // Short enough to stay within the slow motion that follows the last wreck, before the wave's
    // result has been shown.
    Play(0.3f);
    mode->PlayerCar()->VehicleDamage()->Break();  // the pause menu's retire does this
    ASSERT_TRUE(mode->HasFinished());
    // Time enough for the result to open, and to open twice if the end of the wave and the end of
    // the match each asked for it.
    Play(6.0f);
    EXPECT_EQ(Opened("EndlessWaveResultMenu"), 1);
    float s = 1000.0f;
    float c = Gameplay::ScoreMultiplier::GetCombinedMultiplier(mode->ScoreMultipliers());
    // The bonus is s * c - s on top of the score so far. With a multiplier of 1.25 that is 1250 -
    // 1000 + 1000 = 1250; paid twice it would be 1500. The result is rounded up.
    EXPECT_EQ(mode->ScoreTracker().Score(), static_cast<int>(std::ceil(s * c - s + static_cast<float>(before))));
    EXPECT_EQ(mode->Rewards().CompletionMoney, 200);
    EXPECT_EQ(mode->Rewards().XpGained, 150);
    PressNext();
    ASSERT_TRUE(PlayUntil([&] { return dynamic_cast<Gui::EndlessGameOverMenu*>(ActiveMenu()) != nullptr; }, 5.0f));
    auto* over = dynamic_cast<Gui::EndlessGameOverMenu*>(ActiveMenu());
    EXPECT_EQ(over->Highscore(), mode->ScoreTracker().Score());
    EXPECT_EQ(over->TextWaveReached->Text, "1");
    const auto& stack = MenuManager::Instance()->MenuStack();
    // The active menu shows just the top of the stack, so the whole stack is searched for a second
    // copy underneath.
    EXPECT_EQ(std::count_if(stack.begin(), stack.end(),
                            [](const auto& menu) { return dynamic_cast<Gui::EndlessGameOverMenu*>(menu.Get()); }),
              1);
    // Its garage button opens the garage over the arena, with the endless header.
    ASSERT_NE(over->ButtonGarage, nullptr);
    over->ButtonGarage->Click();
    Play(1.0f);
    EXPECT_NE(dynamic_cast<Gui::CarSelectionMenu*>(ActiveMenu()), nullptr);
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(EndlessLevelTest, TheClearingCutsceneHaulsTheWrecksAndTheNextStrongerWaveDrivesIn) {
    EndlessGameMode* mode = Start();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 2.0f));
    mode->ActiveCutscene()->Skip();
    Play(4.0f);
    Cars::DerbyCarDamage* health = mode->PlayerCar()->VehicleDamage();
    // Half health leaves room to see the gain before the next wave; a full bar could not rise.
    health->SetHealth(health->MaxHealth() * 0.5f);
    WreckTheWave(*mode);
    ASSERT_TRUE(PlayUntil([&] { return dynamic_cast<Gui::EndlessWaveResultMenu*>(ActiveMenu()) != nullptr; }, 8.0f));
    PressNext();
    ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 5.0f));
    EXPECT_EQ(mode->ActiveCutscene(), mode->OpponentDestroyedCutscene());
    // The wave counts on as soon as the clearing starts, before the new cars are there.
    EXPECT_EQ(mode->CurrentWave(), 2);
    // Watched to its end, the clearing sinks the wrecks; the spawn cutscene that follows finds the new cars.
    ASSERT_TRUE(PlayUntil([&] { return mode->ActiveCutscene() == mode->SpawnOpponentCutscene(); }, 30.0f));
    // From 0.5 to 0.75 of the maximum, so the player has gained a quarter of it between the waves.
    EXPECT_NEAR(health->Health(), health->MaxHealth() * 0.75f, 0.5f);
    mode->ActiveCutscene()->Skip();
    Frames(1);
    // Run with wave 2, this also checks the higher difficulty, damage and number on the plates.
    ExpectWaveArrived(*mode, 2);
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(EndlessLevelTest, TheClearingEndsTheSameWhetherWatchedOrSkippedAtAnyMoment) {
    // -1 watches it to its end; the others skip it so many seconds in.
    for (float skipAt : {-1.0f, 0.2f, 1.5f, 3.0f}) {
        SCOPED_TRACE(skipAt);
        EndlessGameMode* mode = Start();
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 2.0f));
        mode->ActiveCutscene()->Skip();
        Play(4.0f);
        WreckTheWave(*mode);
        ASSERT_TRUE(
            PlayUntil([&] { return dynamic_cast<Gui::EndlessWaveResultMenu*>(ActiveMenu()) != nullptr; }, 8.0f));
        PressNext();
        ASSERT_TRUE(PlayUntil([&] { return mode->ActiveCutscene() == mode->OpponentDestroyedCutscene(); }, 5.0f));
        // Seen as the clearing completes: every wreck sunk in its bay, every gate down.
        std::vector<Platform::Ref<Platform::SceneObject>> wrecks;
        // Taken before the clearing ends, because afterwards the mode's list holds the cars of the
        // next wave.
        for (const auto& driver : mode->SpawnedAi()) wrecks.emplace_back(&driver->Owner());
        bool seen = false;
        // The state is checked inside the event, since the next wave's cutscene follows and opens
        // the gates again. The handler refers to locals of this pass, so the pass has to last
        // until it has fired.
        mode->OpponentDestroyedCutscene()->OnCompleted.Subscribe([&](Cutscenes::Cutscene&) {
            // Set before the checks, because a failed ASSERT leaves the handler early and the wait
            // below would otherwise run to its limit.
            seen = true;
            for (int i = 1; i <= 3; ++i) {
                Platform::SceneObject* wreck = wrecks[static_cast<std::size_t>(i - 1)].Get();
                ASSERT_NE(wreck, nullptr);
                Platform::Vector3 drop = Bay(i, "Drop")->Position();
                // A played move ends within a frame of its goal, a skipped one on it.
                EXPECT_NEAR(wreck->Position().x, drop.x, 0.15f);
                // The wreck ends 3.5 m below the bay's drop point, which takes it out of sight and
                // out of the way of the next car.
                EXPECT_NEAR(wreck->Position().y, drop.y - 3.5f, 0.15f);
                EXPECT_NEAR(Bay(i, "Gate")->LocalPosition().y, ClosedGateY, 0.01f);
            }
        });
        if (skipAt >= 0.0f) {
            Play(skipAt);
            mode->ActiveCutscene()->Skip();
        }
        // Waits for the event itself and not for the cutscene's end, so a clearing that ends
        // without reporting it fails here.
        ASSERT_TRUE(PlayUntil([&] { return seen; }, 20.0f));
        EXPECT_EQ(mode->CurrentWave(), 2);
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
    }
}

TEST_F(EndlessLevelTest, AClearingCutsceneThatCannotPlayCountsAsPlayed) {
    EndlessGameMode* mode = Start();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 2.0f));
    mode->ActiveCutscene()->Skip();
    Play(4.0f);
    // Taken away after the first wave has arrived, so only the clearing is left without steps.
    mode->OpponentDestroyedCutscene()->StepsRoot.Reset();
    WreckTheWave(*mode);
    ASSERT_TRUE(PlayUntil([&] { return dynamic_cast<Gui::EndlessWaveResultMenu*>(ActiveMenu()) != nullptr; }, 8.0f));
    PressNext();
    // The wrecks go and the next wave comes as if the clearing had been watched.
    ASSERT_TRUE(PlayUntil([&] { return mode->ActiveCutscene() == mode->SpawnOpponentCutscene(); }, 5.0f));
    EXPECT_EQ(mode->CurrentWave(), 2);
    // One complaint and no more: the cutscene reports its lack of steps, and nothing that follows
    // from it adds another. The check stops the test because the next line reads the first entry.
    ASSERT_EQ(Complaints().size(), 1u);
    EXPECT_NE(Complaints()[0].find("has no steps; skipped"), std::string::npos) << Complaints()[0];
}

TEST_F(EndlessLevelTest, AFirstPlayReadsThePagesWhileTheGameIsPausedAndLaterPlaysStartAtOnce) {
    EndlessGameMode* mode = Start(false);
    ASSERT_NE(mode, nullptr);
    Frames(2);
    auto* tutorial = dynamic_cast<Gui::EndlessTutorialMenu*>(ActiveMenu());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(TessaroEngine::Core::TessaroCore::IsPaused());
    // The match waits behind the pages, so no car is spawned or moving while the player reads.
    EXPECT_FALSE(mode->IsStarted());
    // With a single page the first would also be the last, and the checks on the buttons below
    // would contradict each other.
    ASSERT_GE(tutorial->PageCount(), 2);
    EXPECT_EQ(tutorial->TextCurrentStep->Text, "1/" + std::to_string(tutorial->PageCount()));
    EXPECT_FALSE(tutorial->ButtonBack->Owner().ActiveSelf());
    EXPECT_FALSE(tutorial->ButtonStart->Owner().ActiveSelf());
    // One click fewer than there are pages: three pages take two clicks to reach the last, where
    // Next gives way to Start.
    for (int page = 1; page < tutorial->PageCount(); ++page)
        tutorial->ButtonNext->OnClicked.Raise(*tutorial->ButtonNext);
    EXPECT_FALSE(tutorial->ButtonNext->Owner().ActiveSelf());
    ASSERT_TRUE(tutorial->ButtonStart->Owner().ActiveSelf());
    tutorial->ButtonStart->OnClicked.Raise(*tutorial->ButtonStart);
    // Frames are run although the game is paused until the click, as menus have to work during a
    // pause.
    Frames(2);
    EXPECT_FALSE(TessaroEngine::Core::TessaroCore::IsPaused());
    EXPECT_TRUE(EndlessGameMode::TutorialCompleted());
    EXPECT_TRUE(mode->IsStarted());
    EXPECT_EQ(mode->SpawnedAi().size(), 3u);

    // The flag is set again by Start, so this play does not depend on what the first one stored.
    mode = Start(true);
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->IsStarted());
    EXPECT_EQ(Opened("EndlessTutorialMenu"), 0);
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(EndlessLevelTest, TheBackKeySkipsTheCutsceneAndTheSameReleaseOpensNoPauseMenu) {
    EndlessGameMode* mode = Start();
    ASSERT_NE(mode, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return mode->IsCutsceneModeEnabled(); }, 2.0f));
    Play(1.0f);
    // A player's tap: the key is down for a few frames, then released.
    app->GetInput().QueueKey(Platform::Key::Escape, true);
    // The key stays down for several frames, so that press and release reach the game in different
    // frames. The cutscene and the pause menu listen to the same key, and one tap must serve just
    // one of them.
    Frames(6);
    app->GetInput().QueueKey(Platform::Key::Escape, false);
    // Half a second or so in which a pause menu opened late would still be noticed.
    Frames(30);
    ExpectWaveArrived(*mode, 1);
    EXPECT_EQ(Opened("VmPauseMenu"), 0);
    // The cutscene's own menu has to be gone too, which leaves the player in the running game.
    EXPECT_EQ(ActiveMenu(), nullptr);
}

}  // namespace
}  // namespace Velmora::Testing
