// Pictures of the match for looking at, not a check: run on demand with
//   VELMORA_PICTURES=DIR build/tests/velmora_tests --gtest_also_run_disabled_tests --gtest_filter='MatchPictures*'
// It plays the first derby and the first race of the career offscreen at four sizes (4:3 the narrowest) and shoots
// the countdown and the HUD in play (with a hit notice), then opens every match screen over the dirt bowl.
#include <gtest/gtest.h>

#include <string>

#include "engine/gameplay/Missions.h"
#include "game/Game.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/MatchScreensFixture.h"
#include "game/gui/hud/CollisionFeedbackDisplay.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/menus/CutsceneControlMenu.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GameOverCauseMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/gui/menus/OptionsMenu.h"
#include "platform/services/AdNetwork.h"
#include "support/PictureRun.h"

namespace Velmora::Testing {
namespace {

using TessaroEngine::Gameplay::MissionManager;

struct Size {
    int Width, Height;
};
constexpr Size Sizes[] = {{960, 540}, {1280, 720}, {2520, 1080}, {1440, 1080}};

// Holds one offscreen run of the game at one size. The test makes a new one for each size, so
// nothing staged at one size carries over to the next.
class Shooter {
public:
    Shooter(Size size) {
        RegisterGameTypes();
        // The staged derby is known only to the tests, so it is registered here on top of the
        // game's own types, before the run is created and the screens part adds it as a component.
        Platform::RegisterType<StagedDerby, Gameplay::DestructionDerbyGameMode>();
        run = std::make_unique<PictureRun>(size.Width, size.Height);
        app = &run->App();
    }
    // The current mission is static state that outlives the run, while the mission itself comes
    // from the run's database. It is cleared first so that no pointer to a destroyed mission
    // remains.
    ~Shooter() {
        MissionManager::SetMission(nullptr, false);
        run.reset();
    }
    void Frames(int count) { run->Frames(count); }
    void Shoot(const std::string& what) { run->Shoot(what); }
    /// The first career mission whose laps say it is a race (or not).
    Gameplay::DerbyMission* FirstMission(bool race) {
        auto* manager = MissionManager::Instance();
        for (const auto& mission : manager->MissionDatabase->Missions) {
            // Missions of other types fail the cast and are skipped. A derby mission counts as a
            // race when its laps are above zero, so FirstMission(false) returns the first one
            // without laps. The result is null if none fits.
            auto* derby = dynamic_cast<Gameplay::DerbyMission*>(mission.Get());
            if (derby && (derby->Laps > 0) == race) return derby;
        }
        return nullptr;
    }
    void Play(Gameplay::DerbyMission& mission) {
        // The mission is made current before its level loads, so the level can find it while
        // starting. Passing false keeps the run out of the tracked progress.
        MissionManager::SetMission(&mission, false);
        app->GetWorld().LoadScene(mission.LevelName);
        Frames(2);
    }

    std::unique_ptr<PictureRun> run;
    // Borrowed from `run`, so it is valid only until the destructor resets it.
    Platform::Application* app = nullptr;
};

TEST(MatchPictures, DISABLED_TheHudInPlayAndEveryMatchScreen) {
    ASSERT_FALSE(PictureRun::Folder().empty()) << "VELMORA_PICTURES names the folder for the pictures";
    for (Size size : Sizes) {
        Shooter shooter(size);
        for (bool race : {false, true}) {
            Gameplay::DerbyMission* mission = shooter.FirstMission(race);
            ASSERT_NE(mission, nullptr);
            shooter.Play(*mission);
            shooter.Frames(80);
            shooter.Shoot(race ? "race-countdown" : "derby-countdown");
            // A further 360 frames carry the match past the countdown and into play before the HUD
            // is shot.
            shooter.Frames(60 * 6);
            auto* derby = Gameplay::DerbyGameMode::Instance();
            ASSERT_NE(derby, nullptr);
            // A mode without a derby HUD is still shot, just without the notice and the lap time.
            if (Gui::DerbyHudPart* hud = derby->HudDerby()) {
                hud->CollisionFeedbackDisplay->EnqueueMessage("FRONT BUMPER", 24, false);
                if (race) hud->FadeInLapTime(31.25f);
            }
            shooter.Frames(50);
            shooter.Shoot(race ? "race-hud" : "derby-hud");
        }

        // The screens, over the dirt bowl, with a staged result: second of four.
        shooter.app->GetWorld().LoadScene("UiMatch");
        shooter.Frames(2);
        auto& world = shooter.app->GetWorld();
        Platform::SceneObject& holder = world.CreateObject("StagedDerbyTemplate");
        // The template stays inactive, so only the game mode made from it runs. The code below
        // therefore fetches the running mode from the manager and does not write to the prototype.
        holder.SetActive(false);
        auto& prototype = holder.AddComponent<StagedDerby>();
        prototype.UseCountdown = false;
        auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
        modes->SetGameMode(prototype, false);
        auto& derby = *modes->GetGameMode<StagedDerby>();
        auto car = [&](const char* name, Platform::Vector3 at, float yaw) -> Cars::DerbyCar& {
            auto* original = shooter.app->Content().LoadTemplate("Cars/Dustrunner");
            Platform::SceneObject& o = world.Instantiate(*original, at, Platform::Math::Euler(0, yaw, 0));
            o.Name = name;
            return *o.GetComponent<Cars::DerbyCar>();
        };
        Cars::DerbyCar& player = car("Player", {-3, 0.05f, -8}, 40);
        derby.SetPlayerCar(player);
        // The order of these calls is the finishing order: one rival, the player, then two more,
        // which makes the player second of four.
        derby.Rank(car("Rusty Vane", {4, 0.05f, -2}, -30));
        derby.Rank(player);
        derby.Rank(car("Marla Cobb", {-9, 0.05f, 2}, 10));
        derby.Rank(car("Dez Ortega", {8, 0.05f, 6}, -70));
        derby.EditRewards() = {800, 230, 500};
        shooter.Frames(10);
        auto& menus = *TessaroEngine::Gui::MenuManager::Instance();
        // Takes a menu that is already open, waits for it to settle, shoots it and clears the
        // stack for the next one. The assertion returns only from this lambda, so a missing menu
        // is reported as a failure and the remaining screens are still shot.
        auto show = [&](TessaroEngine::Gui::Menu* menu, const char* what, int frames = 60) {
            ASSERT_NE(menu, nullptr) << what;
            shooter.Frames(frames);
            // The stand-in advertisement of the result screens, closed as a player would.
            auto* ads = world.FindObjectOfType<Platform::AdNetwork>(true);
            if (ads && ads->IsShowingCard()) {
                ads->PressCardButton();
                // The wait is repeated after the card closes, so that the picture shows the
                // settled screen beneath it.
                shooter.Frames(frames);
            }
            shooter.Shoot(what);
            menus.EraseStack();
            shooter.Frames(20);
        };
        show(menus.ActivatePauseMenu(), "pause");
        show(menus.ActivateMenu<Gui::OptionsMenu>(), "options");
        show(menus.ActivateMenu<Gui::CutsceneControlMenu>(), "cutscene");
        // Set only now because the pause picture above should show a match still running; the
        // screens from here on belong to a finished one.
        derby.MarkFinished();
        derby.SetCause(Gameplay::GameOverCause::PlayerRearWheelsGone);
        show(menus.ActivateMenu<Gui::GameOverCauseMenu>(), "game-over-cause");
        show(menus.ActivateMenu<Gui::EndPositionMenu>(), "end-position");
        // Past the interface's short hiding for the game-over advertisement.
        show(menus.ActivateMenu<Gui::GeneralGameOverMenu>(), "results", 300);
        // Fifth: off the podium.
        Cars::DerbyCar& winner = car("Hank Spool", {0, 0.05f, 10}, 0);
        // The player must leave second place first. Four entries for the same winner then stand in
        // for the places ahead, and the player lands fifth.
        derby.ClearRankings();
        for (int i = 0; i < 4; ++i) derby.Rank(winner);
        derby.Rank(player);
        show(menus.ActivateMenu<Gui::EndPositionMenu>(), "end-position-fifth");
    }
}

}  // namespace
}  // namespace Velmora::Testing
