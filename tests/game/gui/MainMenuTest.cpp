// The main-menu scene on the shipped content: the showcase race behind the menu, the menu's buttons, the quit box,
// and the start-up scene before it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "engine/vehicles/AdvancedCar.h"
#include "engine/vehicles/presentation/AdvancedCarAudio.h"
#include "game/ads/VmAdManager.h"
#include "game/gameplay/showcase/DerbyRaceMenuGameMode.h"
#include "game/gui/mainmenu/MainMenuManager.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/CarSelectionLink.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/messagebox/MessageBoxContents.h"
#include "game/gui/startup/StartupMessageManager.h"
#include "game/gui/startup/StartupMessageMenu.h"
#include "game/gui/startup/TextMeshExtender.h"
#include "game/gui/widgets/PlayerProfileBar.h"
#include "game/levels/LevelFixture.h"
#include "game/shop/ShopManager.h"
#include "game/shop/Storage.h"
#include "platform/base/Format.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/TextMesh.h"
#include "platform/storage/Preferences.h"

namespace Velmora::Testing {
namespace {

using Gameplay::DerbyRaceMenuGameMode;
using TessaroEngine::Gui::MenuManager;
using TessaroEngine::Gui::Menus::MessageBox;

// Finds the showcase and the menu anew on each call instead of keeping them, so the helpers answer
// for the scene that is loaded at that moment.
class MainMenuTest : public LevelFixture {
protected:
    MainMenuTest() { SkipMainTutorial(); }
    // Throws when there is no showcase, which gtest reports as a failure of the running test. The
    // ASSERT macros are no choice here, as they return without a value and so fit only void
    // functions.
    DerbyRaceMenuGameMode& Showcase() {
        auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
        auto* mode = modes ? modes->GetGameMode<DerbyRaceMenuGameMode>() : nullptr;
        if (!mode) throw std::runtime_error("no showcase behind the main menu");
        return *mode;
    }
    Gui::VmMainMenu& MainMenu() {
        auto* menu = MenuManager::Instance()->GetMenu<Gui::VmMainMenu>();
        if (!menu) throw std::runtime_error("no main menu");
        return *menu;
    }
    /// Every showcase car sounds (or is silent).
    bool CarsAudible(bool audible) {
        for (const auto& car : Showcase().SpawnedCars())
            if (car && car->VehicleAudio() && car->VehicleAudio()->IsAudioEnabled() != audible) return false;
        // Cars without audio are passed over above, but an empty grid answers false for either
        // question, so a check cannot succeed merely because no car was spawned.
        return !Showcase().SpawnedCars().empty();
    }
    // The key goes down and up in separate frames, so that it is held for a whole frame; the last
    // two frames let the menus react.
    void PressEscape() {
        auto* input = World().Service<Platform::Input>();
        input->QueueKey(Platform::Key::Escape, true);
        Frames(1);
        input->QueueKey(Platform::Key::Escape, false);
        Frames(2);
    }
};

TEST_F(MainMenuTest, TheShowcaseRacesComputerDriversOnlyUnderCamerasThatTakeTurns) {
    Load("MainMenu");
    EXPECT_NE(dynamic_cast<Gui::VmMainMenu*>(MenuManager::Instance()->ActiveMenu()), nullptr);
    DerbyRaceMenuGameMode& showcase = Showcase();
    EXPECT_EQ(showcase.SpawnedCars().size(), 5u);
    EXPECT_EQ(showcase.PlayerCar(), nullptr);
    EXPECT_FALSE(showcase.UseCountdown);
    EXPECT_FALSE(TessaroEngine::Gui::HudManager::Instance()->IsHudEnabled());
    ASSERT_EQ(showcase.Cameras().size(), 5u);
    EXPECT_EQ(showcase.CurrentCameraIndex(), 0);
    EXPECT_TRUE(showcase.CurrentCamera()->Owner().ActiveSelf());
    EXPECT_FALSE(showcase.Cameras()[1]->Owner().ActiveSelf());

    Platform::Vector3 start = showcase.SpawnedCars()[0]->Owner().Position();
    // Half a second into the second placement, as each films for five seconds.
    Play(5.5f);
    EXPECT_EQ(showcase.CurrentCameraIndex(), 1) << "a placement films for five seconds";
    // A placement looks at the car nearest to it when it takes over (chosen again here, as the cars have moved on
    // since the switch).
    showcase.SetCameraIndex(1);
    Gameplay::CinematicCamera& placement = *showcase.CurrentCamera();
    Platform::Vector3 eye = placement.Owner().Position();
    // The target is itself one of these cars, so the distances are equal once; hence "less or
    // equal".
    for (const auto& car : showcase.SpawnedCars())
        EXPECT_LE(glm::distance(eye, placement.Target()->Owner().Position()),
                  glm::distance(eye, car->Owner().Position()));
    EXPECT_GT(glm::distance(start, showcase.SpawnedCars()[0]->Owner().Position()), 20.0f) << "the race runs";
    // Brings the total to 27.5 s. Five placements of 5 s make a round of 25 s, so the first is on
    // again. It would be as well if SetCameraIndex(1) restarted the five seconds at 5.5 s: the
    // first would then take over at 25.5 s.
    Play(5.5f * 4);
    EXPECT_EQ(showcase.CurrentCameraIndex(), 0) << "after the last placement the first again";
    // front() must not be called on an empty list; gtest evaluates the streamed message only when
    // the check fails, and then the list has an entry.
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(MainMenuTest, AShowcaseWithMoreDriversThanSpawnPointsSpawnsAsManyAsFitAndSaysSo) {
    Load("MainMenu");
    // The first load is needed only to reach the mission. The change made to it outlasts the
    // scene, so the second load asks for 12 drivers.
    Gameplay::DerbyMission& mission = *Gui::MainMenuManager::Instance()->Mission;
    mission.Opponents = 12;
    Load("MainMenu");
    std::size_t grid = Showcase().SpawnPoints.size();
    // Guards the premise: with 12 or more spawn points nothing would be left over and the rest of
    // the test would prove nothing.
    EXPECT_LT(grid, 12u);
    EXPECT_EQ(Showcase().SpawnedCars().size(), grid);
    ASSERT_EQ(Complaints().size(), 1u);
    EXPECT_NE(Complaints()[0].find("spawn points for 12 bots"), std::string::npos) << Complaints()[0];
}

TEST_F(MainMenuTest, TheMenuHidesWhatHasNothingBehindItAndTheCarsSoundOnlyWhileItShows) {
    Load("MainMenu");
    Gui::VmMainMenu& menu = MainMenu();
    // No cross promotions on a desktop without a session service: neither more games nor multiplayer.
    EXPECT_FALSE(menu.MoreGamesButton->Owner().ActiveSelf());
    EXPECT_FALSE(menu.MultiplayerButton->Owner().ActiveSelf());
    // Until the scene's menus hold the garage and the endless mission is set, neither is offered.
    EXPECT_EQ(menu.GarageButton->Owner().ActiveSelf(), Gui::HasCarSelection());
    // Compared with the condition itself rather than with a fixed true or false, so the checks
    // hold whether or not there is an endless mission or billing.
    EXPECT_EQ(menu.EndlessButton->Owner().ActiveSelf(), menu.EndlessMission.Get() != nullptr);
    EXPECT_EQ(menu.RemoveAdsButton->Owner().ActiveSelf(), Shop::ShopManager::IsBillingEnabled());
    EXPECT_EQ(menu.RemoveAdsCurrencyText->Content, "2,000");
    EXPECT_FALSE(Gui::PlayerProfileBar::Instance()->Owner().ActiveSelf()) << "no profile bar on the main menu";
    EXPECT_TRUE(CarsAudible(true));

    menu.OnButtonStartClicked();
    // Gives the change of menus time to finish before the new state is read.
    Frames(30);
    // Has to stop the test on failure, since the instance is dereferenced further down.
    ASSERT_NE(Gui::MissionSelectMenu::Instance(), nullptr);
    EXPECT_EQ(MenuManager::Instance()->ActiveMenu(), Gui::MissionSelectMenu::Instance());
    EXPECT_TRUE(Gui::PlayerProfileBar::Instance()->Owner().ActiveSelf()) << "the bar is back over the map";
    EXPECT_TRUE(CarsAudible(false));
    Gui::MissionSelectMenu::Instance()->OnButtonBackClicked();
    Frames(30);
    // Going back removes the map menu altogether, while the main menu is still the same object as
    // before; the reference taken at the top stays good throughout.
    EXPECT_EQ(Gui::MissionSelectMenu::Instance(), nullptr);
    EXPECT_EQ(MenuManager::Instance()->ActiveMenu(), &menu);
    EXPECT_TRUE(CarsAudible(true));

    Ads::VmAdManager::SetAdsRemoved(true);
    // The button is worked out again by this call, so the flag must be set before it.
    menu.RefreshRemoveAdsButton();
    EXPECT_FALSE(menu.RemoveAdsButton->Owner().ActiveSelf()) << "ads already removed";
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(MainMenuTest, EscapeAsksBeforeQuittingOnceAndCancelGoesBack) {
    Load("MainMenu");
    Frames(30);
    PressEscape();
    auto* box = dynamic_cast<MessageBox*>(MenuManager::Instance()->ActiveMenu());
    ASSERT_NE(box, nullptr);
    // Tells the quit box from other message boxes by the panel inside it, not by its wording.
    auto* quit = box->GetComponentInChildren<Gui::QuitConfirmationMessageBoxPanel>();
    ASSERT_NE(quit, nullptr);
    PressEscape();
    // Two entries are the main menu and the box; a second box would make three.
    EXPECT_EQ(MenuManager::Instance()->MenuStack().size(), 2u) << "the box takes the key: no second box";
    quit->CancelButton->OnClick.Raise();
    Frames(30);
    EXPECT_EQ(MenuManager::Instance()->ActiveMenu(), &MainMenu());
}

// A full disk, made by a limit on the size of files (the tests may run as root, whom a full folder does not stop).
TEST_F(MainMenuTest, ASaveThatFailsIsToldOnceOnTheScreenAndTheMenuGoesOn) {
    Load("MainMenu");
    Frames(30);
    Platform::Preferences& prefs = Shop::Prefs();
    const std::filesystem::path file = prefs.Folder() / "preferences.db";
    // Caps files at the current size of the database, so that it cannot grow. Writing past the cap
    // raises SIGXFSZ, which by default ends the process; ignored, it lets the write fail with an
    // error instead. Only the soft limit moves, so it can be raised again to the hard one without
    // special rights.
    auto fillDisk = [&](bool full) {
        signal(SIGXFSZ, full ? SIG_IGN : SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = full ? std::filesystem::file_size(file) : limit.rlim_max;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    // The round is part of the key, so each call adds 500 new entries with 50,000 characters of
    // values, which forces the file to grow. The frames after the failed flush give the game time
    // to notice it and open the box.
    auto failedSave = [&](int round) {
        for (int i = 0; i < 500; ++i)
            prefs.SetString(Platform::Format("FILLER_{0}_{1}", round, i), std::string(100, 'x'));
        EXPECT_FALSE(prefs.Flush());
        Frames(3);
    };
    // Null when the active menu is something other than a message box, which is how the test sees
    // that nothing was told.
    auto toldBox = [&]() { return dynamic_cast<MessageBox*>(MenuManager::Instance()->ActiveMenu()); };

    fillDisk(true);
    failedSave(1);
    MessageBox* box = toldBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Text(),
              "Your progress could not be saved: the disk is full. Play on: it is saved as soon as there is room.");
    ASSERT_EQ(box->Buttons().size(), 1u);
    box->Buttons()[0]->OnClick.Raise();
    Frames(30);
    EXPECT_EQ(MenuManager::Instance()->ActiveMenu(), &MainMenu());
    // The disk is still full and no save has succeeded since, so the failure is the one already
    // told.
    failedSave(2);
    EXPECT_EQ(toldBox(), nullptr) << "the same reason is told once";

    // The limit has to go before the flush can succeed. The good save clears the problem, and the
    // frames after it let the game see that; without this step the third failure would stay as
    // silent as the second.
    fillDisk(false);
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.SaveProblem(), "");
    Frames(3);
    // Reads the file size again: the good save has made the file larger, and the cap must sit at
    // its new end to make the next save fail.
    fillDisk(true);
    failedSave(3);
    EXPECT_NE(toldBox(), nullptr) << "a new failure after a good save is told again";
    // The limit and the signal setting belong to the whole process, so they must be put back or
    // later tests in it could not write larger files.
    fillDisk(false);
}

TEST_F(MainMenuTest, TheStartupSceneGoesOnToTheMainMenuAndShowsAStoredMessageFirst) {
    Load("StartupMessage");
    Frames(3);
    EXPECT_EQ(World().ActiveScene().Name(), "MainMenu") << "no message: straight on";

    // The message has to be stored before the scene loads, as the scene otherwise moves on to the
    // main menu within three frames.
    Shop::Prefs().SetString(Gui::StartupMessageManager::settingNameText, "");
    Load("StartupMessage");
    Frames(3);
    ASSERT_EQ(World().ActiveScene().Name(), "StartupMessage");
    auto* message = MenuManager::Instance()->GetMenu<Gui::StartupMessageMenu>();
    ASSERT_NE(message, nullptr);
    // The test stores nothing but the text, so the style, the caption and the hidden button are
    // what the menu falls back to.
    EXPECT_EQ(message->Style(), Gui::MessageStyle::Terms);
    EXPECT_EQ(message->TextButtonOK->Text, "OK");
    EXPECT_FALSE(message->ButtonMoreInfo->Owner().ActiveSelf()) << "no address, no More info";
    Gui::StartupMessageManager::Instance()->OnButtonOKClicked(*message->ButtonOK);
    Frames(3);
    EXPECT_EQ(World().ActiveScene().Name(), "MainMenu");
}

TEST_F(MainMenuTest, TheMessageWrapsAtBlanksOnlyAndLeavesAShortOneAlone) {
    Load("StartupMessage");
    Platform::SceneObject& object = World().CreateObject("Message");
    // Lines are measured with the mesh itself, so it gets its font and character size before the
    // first SetText.
    auto& mesh = object.AddComponent<Platform::TextMesh>();
    mesh.Font = app->Content().Load<Platform::Font>("Fonts/RobotoCondensed-Regular");
    mesh.CharacterSize = 1.0f;
    auto& wrapper = object.AddComponent<Gui::TextMeshExtender>();
    wrapper.WrapLines = true;
    wrapper.MaxWidth = 8.0f;
    wrapper.SetText("Short one");
    EXPECT_EQ(mesh.Text, "Short one");

    const std::string text = "The quarry circuit has been resurfaced, and the league races at night";
    wrapper.SetText(text);
    // Takes the wrapped text apart again. The blank at a break stays at the end of its line, so
    // joining the lines with nothing between them must give back the original.
    std::vector<std::string> lines = Gui::TextMeshExtender::GetLines(mesh.Text);
    EXPECT_GT(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    EXPECT_EQ(joined, text) << "broken only at blanks, each keeping the blank that followed it";
    // Puts each line alone into the mesh to measure it. This overwrites the wrapped text, which is
    // no longer needed, as the lines are copies.
    for (const std::string& line : lines) {
        mesh.Text = line;
        EXPECT_LE(mesh.GetBounds().Size().x, wrapper.MaxWidth + 0.6f) << line;  // a trailing blank may hang over
    }

    // The first word does not fit in 8 units, so a break goes before it although its line is still
    // empty, which leaves "" as the first line. Nothing fits after it either, so "abound" moves to
    // a third line.
    wrapper.SetText("Incomprehensibilities abound");
    lines = Gui::TextMeshExtender::GetLines(mesh.Text);
    ASSERT_EQ(lines.size(), 3u) << "a first word wider than the width stands alone after an empty line";
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Incomprehensibilities ");
    EXPECT_EQ(lines[2], "abound");
}

// A number must match an existing style: 0 is Terms and 1 is Update, while 7 gives no value
// instead of an enum value without a name.
TEST(StartupMessageStyle, NamesInAnyCaseAndNumbersParseAndNothingElse) {
    using Gui::MessageStyle;
    struct Case {
        const char* Text;
        std::optional<MessageStyle> Style;
    };
    for (const Case& c :
         {Case{"update", MessageStyle::Update}, Case{"UpDaTe", MessageStyle::Update}, Case{"1", MessageStyle::Update},
          Case{"Terms", MessageStyle::Terms}, Case{"0", MessageStyle::Terms}, Case{"fancy", std::nullopt},
          Case{"7", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(Gui::StartupMessageManager::ParseStyle(c.Text), c.Style) << c.Text;
    }
}

}  // namespace
}  // namespace Velmora::Testing
