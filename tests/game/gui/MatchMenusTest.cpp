/*
 * Drives a headless game frame by frame through the menus of a running and a finished match, and
 * reads back what they show. A test usually writes the match state first (player's car, place
 * list, rewards, flags) into a staged derby, then opens a screen through the menu manager, runs
 * frames so it can react, and checks its fields or the active menu. Handlers are mostly called
 * directly; Escape and the touch option go through queued input instead. The last test uses a
 * small concrete result menu, so that the record keeping of the generic base can be checked with
 * plain integers.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TessaroCore.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/CoreLink.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/cars/DerbyCarDamage.h"
#include "game/gui/MatchScreensFixture.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GameOverCauseMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/gui/menus/OptionsMenu.h"
#include "game/gui/menus/ResultMenu.h"
#include "game/gui/menus/TouchInputModeSelector.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/management/PlayerProfile.h"
#include "game/shop/Storage.h"
#include "platform/storage/Preferences.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {
namespace {

using TessaroEngine::Gui::CoreLink::IsPaused;
using TessaroEngine::Gui::CoreLink::Volume;

class MatchMenusTest : public MatchScreensFixture {
protected:
    // Throws instead of using a fatal gtest assertion, which only compiles in a function returning
    // void. The frame before returning lets the menu settle, so callers can check the paused state
    // at once.
    Gui::VmPauseMenu& Pause() {
        auto* pause = dynamic_cast<Gui::VmPauseMenu*>(Menus().ActivatePauseMenu());
        if (!pause) throw std::runtime_error("the level's menus have no pause menu");
        Frames();
        return *pause;
    }
};

TEST_F(MatchMenusTest, APauseHoldsWhileTheMenuIsStackedAndResumeGivesTheSoundSwitchsVolume) {
    // Both settings are needed: with sound on, resume must bring the volume back to 1, and with
    // sound off it must stay at 0 instead of being raised to a fixed value.
    for (bool soundOn : {true, false}) {
        TessaroEngine::Gui::CoreLink::SetSoundEnabled(soundOn);
        Gui::VmPauseMenu& pause = Pause();
        EXPECT_TRUE(IsPaused());
        EXPECT_EQ(Volume(), 0.0f);
        // A slow-motion routine writes its time scale behind the menu: the pause holds all the same.
        World().Time.SetTimeScale(0.3f);
        Frames();
        EXPECT_TRUE(IsPaused());
        pause.OnResumeClicked();
        Frames();
        EXPECT_FALSE(IsPaused());
        EXPECT_EQ(Menus().ActiveMenu(), nullptr);
        EXPECT_EQ(Volume(), soundOn ? 1.0f : 0.0f);
    }
}

TEST_F(MatchMenusTest, EscapeOpensThePauseMenuFromTheHudAndClosesItAgain) {
    StageDerby();
    Hud().SetHudEnabled(true);
    Frames();
    // Press and release are queued together as one keystroke, then handled over the next two
    // frames.
    Input().QueueKey(Platform::Key::Escape, true);
    Input().QueueKey(Platform::Key::Escape, false);
    Frames(2);
    ASSERT_NE(dynamic_cast<Gui::VmPauseMenu*>(Menus().ActiveMenu()), nullptr);
    Input().QueueKey(Platform::Key::Escape, true);
    Input().QueueKey(Platform::Key::Escape, false);
    // Thirty frames, half a second, leave time for the HUD to react to the same press; a shorter
    // wait could miss a menu that opens again.
    Frames(30);
    EXPECT_EQ(Menus().ActiveMenu(), nullptr) << "one press is one back: the HUD does not open it again";
    EXPECT_FALSE(IsPaused());
}

TEST_F(MatchMenusTest, RetireIsOfferedWhileTheMatchRunsAndWrecksThePlayersCar) {
    StagedDerby& derby = StageDerby();
    Cars::DerbyCar& car = SpawnCar("Player", {0, 0.05f, 0});
    // The staged derby spawns no cars of its own, so the player's car must be set before retiring
    // can wreck it.
    derby.SetPlayerCar(car);
    Gui::VmPauseMenu& pause = Pause();
    EXPECT_TRUE(pause.RetireButton->Owner().ActiveSelf());
    pause.OnRetireClicked();
    Frames();
    EXPECT_TRUE(car.VehicleDamage()->IsBroken());
    EXPECT_FALSE(IsPaused());
    // Only the pause menu itself is ruled out; the check allows another menu to have come up after
    // the wreck.
    EXPECT_NE(dynamic_cast<Gui::VmPauseMenu*>(Menus().ActiveMenu()), &pause);

    // The car is repaired after the match is marked finished, so a broken car further down could
    // only come from the second retire call.
    derby.MarkFinished();
    car.VehicleDamage()->ResetHealth();
    Gui::VmPauseMenu& again = Pause();
    EXPECT_FALSE(again.RetireButton->Owner().ActiveSelf()) << "a finished match cannot be retired from";
    // The handler is called although its button is hidden, which proves that the handler itself
    // refuses: the car stays whole and the game stays paused.
    again.OnRetireClicked();
    EXPECT_FALSE(car.VehicleDamage()->IsBroken());
    EXPECT_TRUE(IsPaused());
}

TEST_F(MatchMenusTest, TheTouchModeSelectorFollowsTheProfileAndStoresAChoice) {
    auto* profile = Management::PlayerProfile::Instance();
    profile->SetInputTouchMode(Management::TouchInputMode::ArrowPedals);
    ASSERT_NE(Menus().ActivateMenu<Gui::OptionsMenu>(), nullptr);
    Frames(30);
    auto* selector = Menus().ActiveMenu()->Owner().GetComponentInChildren<Gui::TouchInputModeSelector>();
    ASSERT_NE(selector, nullptr);
    // The order of the options matters below: index 0 is the arrow pedals and index 1 the tilt
    // mode.
    ASSERT_EQ(selector->Options.size(), 2u);
    Gui::TouchInputModeOption& arrows = *selector->Options[0];
    Gui::TouchInputModeOption& tilt = *selector->Options[1];
    EXPECT_TRUE(arrows.EnabledImage->Owner().ActiveSelf());
    EXPECT_FALSE(tilt.EnabledImage->Owner().ActiveSelf());

    // No frame runs between this change and the two checks, so the selector has to follow the
    // profile at once and not at its next update.
    profile->SetInputTouchMode(Management::TouchInputMode::AccelerometerSliders);  // elsewhere
    EXPECT_FALSE(arrows.EnabledImage->Owner().ActiveSelf());
    EXPECT_TRUE(tilt.EnabledImage->Owner().ActiveSelf());

    // The click goes to the centre of the button's screen rectangle through the input queue, so
    // hit testing and the button's wiring are covered along with the handler.
    Platform::Vector2 at = arrows.Button->Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center();
    Input().QueueMouseButton(0, true, at);
    Input().QueueMouseButton(0, false, at);
    Frames(2);
    EXPECT_EQ(profile->TouchInputMode(), Management::TouchInputMode::ArrowPedals);
    EXPECT_TRUE(arrows.EnabledImage->Owner().ActiveSelf());
    EXPECT_EQ(app->Prefs().GetString(
                  Management::PlayerProfile::GetPreferencesKey(Management::PlayerProfile::TouchInputModeKey)),
              "ArrowPedals")
        << "the choice is saved at once";
}

class ResultsTest : public MatchMenusTest {
protected:
    // Members are initialised in the order of their declaration, so the derby is staged before
    // either car is spawned. Keep `derby` declared first if fields are added or moved.
    ResultsTest()
        : derby(StageDerby()), player(SpawnCar("Player", {0, 0.05f, 0})), rival(SpawnCar("Rusty Vane", {8, 0.05f, 0})) {
        derby.SetPlayerCar(player);
    }
    /// The player in the given place behind the rival (listed again for every place ahead).
    void Finish(int place) {
        // Finish(3) gives the list rival, rival, player. Finish(0) leaves the player out. Entries
        // are appended and nothing is cleared, so a test that calls this twice must call
        // ClearRankings in between.
        for (int i = 1; i < place; ++i) derby.Rank(rival);
        if (place > 0) derby.Rank(player);
        derby.MarkFinished();
    }

    StagedDerby& derby;
    Cars::DerbyCar& player;
    Cars::DerbyCar& rival;
};

TEST_F(ResultsTest, ThePodiumShowsStarsAndTheRestTheStamp) {
    struct Case {
        int Place, Stars;
    };
    // First to third place earn 3, 2 and 1 stars; fifth earns none and shows the stamp in their
    // place.
    for (Case c : {Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{5, 0}}) {
        // Without this the second case would add to the first, giving player, rival, player, and
        // the player would still be listed in first place.
        derby.ClearRankings();
        Finish(c.Place);
        auto* menu = Menus().ActivateMenu<Gui::EndPositionMenu>();
        ASSERT_NE(menu, nullptr);
        Frames();
        EXPECT_EQ(Menus().ActiveMenu(), menu) << "place " << c.Place << " has a picture: the place screen stays";
        EXPECT_EQ(menu->StarsRoot->ActiveSelf(), c.Stars > 0) << "place " << c.Place;
        EXPECT_EQ(menu->SpriteDisqualificationPosition->ActiveSelf(), c.Stars == 0);
        if (c.Stars > 0) {
            EXPECT_EQ(menu->StarsBar->Segments(), c.Stars);
        }
        // Pictures are indexed from zero, so fifth place uses index 4.
        EXPECT_EQ(menu->SpriteEndPosition->Sprite, menu->EndPositionSprites[c.Place - 1]);
        // Emptying the stack lets the next case open its screen afresh, not on top of this one.
        Menus().EraseStack();
        Frames();
    }
}

TEST_F(ResultsTest, APlayerWithoutAPlacePictureGoesStraightToTheResults) {
    derby.Rank(rival);  // the player never finished
    derby.MarkFinished();
    Menus().ActivateMenu<Gui::EndPositionMenu>();
    Frames();
    auto* results = dynamic_cast<Gui::GeneralGameOverMenu*>(Menus().ActiveMenu());
    ASSERT_NE(results, nullptr);
    // A player missing from the place list has the place -1, and the result screen prints it as it
    // is.
    EXPECT_EQ(results->TextPosition->Text, "-1");
}

TEST_F(ResultsTest, TheResultScreenShowsTheRewardsAndAddsCarsThatFinishWhileItIsOpen) {
    Finish(2);
    derby.EditRewards().CompletionMoney = 800;
    derby.EditRewards().CrashMoney = 230;
    derby.EditRewards().XpGained = 500;
    auto* results = Menus().ActivateMenu<Gui::GeneralGameOverMenu>();
    ASSERT_NE(results, nullptr);
    Frames();
    EXPECT_EQ(results->TextPosition->Text, "2");
    EXPECT_EQ(results->TextRankMoney->Text, "800");
    EXPECT_EQ(results->TextCrashMoney->Text, "230");
    EXPECT_EQ(results->TextXPGained->Text, "500");
    // The two lines come from Finish(2), in finishing order, and carry the names given to the
    // spawned cars.
    ASSERT_EQ(results->RankingEntries().size(), 2u);
    EXPECT_EQ(results->RankingEntries()[0]->Text, "Rusty Vane");
    EXPECT_EQ(results->RankingEntries()[1]->Text, "Player");

    Cars::DerbyCar& late = SpawnCar("Marla Cobb", {-8, 0.05f, 0});
    // The screen is not opened again after this, so the third line can only appear if the open
    // menu keeps watching the place list.
    derby.Rank(late);
    Seconds(5.0);  // past the interface's short hiding for the game-over advertisement
    ASSERT_EQ(results->RankingEntries().size(), 3u);
    EXPECT_EQ(results->RankingEntries()[2]->Text, "Marla Cobb");
    Platform::Vector3 step =
        results->RankingEntries()[2]->Owner().LocalPosition() - results->RankingEntries()[1]->Owner().LocalPosition();
    EXPECT_EQ(step, results->RankingsRoot->ChildrenSpacing) << "each line one step below the last";
}

TEST_F(ResultsTest, ALevelUpBoxOpensOverTheResultsAndNextClosesItBeforeTheMapOpens) {
    Finish(1);
    // These rewards must be in place before the results open, since the box is expected one frame
    // later.
    derby.EditRewards().ReceivedLevelUpReward = true;
    derby.EditRewards().RewardLevel = 5;
    derby.EditRewards().VcGained = 20;
    auto* results = Menus().ActivateMenu<Gui::GeneralGameOverMenu>();
    ASSERT_NE(results, nullptr);
    Frames();
    EXPECT_NE(dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(Menus().ActiveMenu()), nullptr);
    // Next is called while the box is still on top, so the results have to remove the box
    // themselves.
    results->OnButtonNextClicked(*results->ButtonNext);
    Frames();
    EXPECT_NE(dynamic_cast<Gui::MissionSelectMenu*>(Menus().ActiveMenu()), nullptr) << "the level's menus hold the map";
    // The whole stack is searched because a box left beneath the map would not show up as the
    // active menu.
    for (const auto& menu : Menus().MenuStack())
        EXPECT_EQ(dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(menu.Get()), nullptr) << "the box is closed";
}

TEST_F(ResultsTest, RearWheelsGoneExplainsItselfForThreeSecondsOfGameTime) {
    derby.SetCause(Gameplay::GameOverCause::PlayerRearWheelsGone);
    auto* cause = Menus().ActivateMenu<Gui::GameOverCauseMenu>();
    ASSERT_NE(cause, nullptr);
    Frames();
    EXPECT_TRUE(cause->CauseRearWheelsGone->ActiveSelf());
    // With the single frame above, this makes 169 frames or about 2.82 seconds, just short of the
    // limit. The next 24 frames bring it to about 3.22 seconds, just past it.
    Seconds(2.8);
    EXPECT_EQ(Menus().ActiveMenu(), cause);
    Seconds(0.4);
    EXPECT_NE(Menus().ActiveMenu(), cause);
}

TEST_F(ResultsTest, RestartAfterAnUntrackedMissionPlaysThatMissionAgain) {
    using TessaroEngine::Gameplay::Mission;
    using TessaroEngine::Gameplay::MissionManager;
    Platform::SceneObject& holder = World().CreateObject("Missions");
    auto& older = World().CreateObject("Older", &holder).AddComponent<Mission>();
    auto& played = World().CreateObject("Played", &holder).AddComponent<Mission>();
    // A different mission is recorded as completed, so a restart that picked the last completed
    // mission would load the wrong one and fail the check below.
    MissionManager::SetCompletedMission(&older);
    MissionManager::SetMission(&played, false);
    Finish(1);
    auto* results = Menus().ActivateMenu<Gui::GeneralGameOverMenu>();
    ASSERT_NE(results, nullptr);
    Frames();
    results->OnButtonRestartClicked(*results->ButtonRestart);
    EXPECT_EQ(MissionManager::Mission(), &played);
    EXPECT_FALSE(MissionManager::IsProgressBeingTracked());
    // No frame has run since the click, so the scene is still pending and can be read here.
    EXPECT_EQ(TessaroEngine::Core::TessaroCore::PendingScene(), "UiMatch") << "the level loads again";
}

/// Laps in whole numbers, fewer being better: a result screen as a concrete one would keep it.
class LapCountMenu : public Gui::ResultMenu<int> {
public:
    int Current = 0;

    // Fills the text and button pointers that the base class works with. Next gets a position away
    // from the origin, so that a Restart button moved onto it can be told from one that stayed.
    void Build() {
        for (auto* text : {&textCurrent, &textLast, &textBest})
            *text = &GetWorld()->CreateObject("Text", &Owner()).AddComponent<Platform::TextMesh>();
        buttonRestart = &GetWorld()->CreateObject("Restart", &Owner()).AddComponent<TessaroEngine::Gui::Button>();
        buttonNextMission = &GetWorld()->CreateObject("Next", &Owner()).AddComponent<TessaroEngine::Gui::Button>();
        buttonNextMission->Owner().SetPosition({4, -2, 0});
    }
    // Makes the protected stacking hook callable, so a test can replay the opening of the screen
    // without the menu manager.
    void Stack() { OnStacked(); }
    std::string CurrentText() const { return textCurrent->Text; }
    std::string LastText() const { return textLast->Text; }
    std::string BestText() const { return textBest->Text; }
    Platform::Vector3 RestartPosition() const { return buttonRestart->Owner().Position(); }

protected:
    int GetCurrent() override { return Current; }
    // A key that was never stored reads as 0, which is why the first run below expects a last
    // result of "0".
    int GetValue(const std::string& key) override { return Shop::ReadStoredInt(Shop::Prefs(), key, 0); }
    void SetValue(const std::string& key, int value) override { Shop::Prefs().SetInt(key, value); }
    // Strictly fewer laps win, so an equal result is no improvement. Against the 0 of a missing
    // record 7 is not better either, so the first best cannot come from this comparison alone.
    bool IsBetterThan(int input, int compareTo) override { return input < compareTo; }
    std::string FormatString(int value) override { return std::to_string(value); }
};

TEST_F(ResultsTest, AResultScreenKeepsTheBestAndTheLastResultAndALossMovesRestartToNext) {
    Platform::RegisterType<Gui::ResultMenu<int>, TessaroEngine::Gui::Menu>();
    Platform::RegisterType<LapCountMenu, Gui::ResultMenu<int>>();
    Platform::SceneObject& holder = World().CreateObject("LapResults");
    // The object stays inactive until Build has set the pointers, so the menu never becomes active
    // with empty fields.
    holder.SetActive(false);
    auto& menu = holder.AddComponent<LapCountMenu>();
    menu.Build();
    holder.SetActive(true);
    menu.ClearRecords();

    derby.SetWon(true);
    struct Run {
        int Laps;
        std::string Best, Last;
    };
    // The last result shown is that of the run before. 7 sets the best; 9 is worse, so the best
    // stays 7 and the last is 7; 5 beats 7, so the best becomes 5 and the last is 9.
    for (const Run& run : {Run{7, "7", "0"}, Run{9, "7", "7"}, Run{5, "5", "9"}}) {
        SCOPED_TRACE(run.Laps);
        menu.Current = run.Laps;
        menu.Stack();
        EXPECT_EQ(menu.CurrentText(), std::to_string(run.Laps));
        EXPECT_EQ(menu.BestText(), run.Best);
        EXPECT_EQ(menu.LastText(), run.Last);
    }
    EXPECT_EQ(Shop::Prefs().GetInt(derby.PreferencesKeyBest()), 5);
    menu.ClearRecords();
    EXPECT_FALSE(Shop::Prefs().HasKey(derby.PreferencesKeyBest()));
    EXPECT_FALSE(Shop::Prefs().HasKey(derby.PreferencesKeyLast()));

    // A loss records nothing; Restart stays beside more games, or takes Next's place without them.
    derby.SetWon(false);
    // The records were just cleared, so a key found after the loss below would have been written
    // by that loss.
    const Platform::Vector3 restart = menu.RestartPosition();
    menu.Stack();
    EXPECT_EQ(menu.RestartPosition(), restart);
    EXPECT_FALSE(Shop::Prefs().HasKey(derby.PreferencesKeyLast()));
    // With cross promotions off, the same loss must now put Restart exactly where Build placed
    // Next.
    Ads::VmAdManager::Instance()->CrossPromotionsEnabled = false;
    menu.Stack();
    EXPECT_EQ(menu.RestartPosition(), Platform::Vector3(4, -2, 0));
}

}  // namespace
}  // namespace Velmora::Testing
