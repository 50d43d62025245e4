// The main tutorial on the shipped content: a new player pressing what the pointer points at, from the main menu
// through the first derby and back to the map; its boost refund; and the tutorial stopping, rather than locking the
// player in, when a press is refused or a lesson's data is missing.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "engine/vehicles/damage/VehicleDamage.h"
#include "game/gameplay/CarBoost.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/garage/BoostShopMenu.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/map/MissionSlot.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/levels/LevelFixture.h"
#include "game/management/CarSlot.h"
#include "game/management/CarUpgrade.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/management/tutorials/main/MainTutorial.h"
#include "game/shop/ShopManager.h"
#include "game/shop/Storage.h"
#include "platform/input/Input.h"

namespace Velmora::Testing {
namespace {

using Management::TutorialManager;
using Management::TutorialStep;
using TessaroEngine::Gui::MenuManager;
using TessaroEngine::Gui::Menus::MessageBox;

// The tests act through taps at screen positions rather than by calling the menus, so a control
// that cannot be reached by a finger fails here as well.
class MainTutorialTest : public LevelFixture {
protected:
    static int Step() { return TutorialManager::StepIndex(); }
    static Management::PlayerProfile& Profile() { return *Management::PlayerProfile::Instance(); }
    // Like Profile, this dereferences the current instance, so a scene that provides one has to be
    // loaded first.
    static Management::GarageManager& Garage() { return *Management::GarageManager::Instance(); }
    static TessaroEngine::Gui::Menu* Top() { return MenuManager::Instance()->ActiveMenu(); }
    template <class T>
    static T* TopIs() {
        // Null both when no menu is open and when the one in front is of another type, so a single
        // null check covers both.
        return dynamic_cast<T*>(Top());
    }

    /// A quick tap where the player's finger lands.
    void Tap(Platform::Vector2 at) {
        // Press and release are queued together at the same spot, and the frames afterwards let
        // the input and the menus react before the test looks at the result.
        auto* input = World().Service<Platform::Input>();
        input->QueueMouseButton(0, true, at);
        input->QueueMouseButton(0, false, at);
        Frames(2);
    }
    void Tap(const Platform::Component& element) {
        // Aims at the middle of the element's rectangle on screen, so the element must have a
        // RectTransform.
        Tap(element.Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center());
    }
    /// Waits for the menus and the box to settle, then taps the newest pointer's overlay, which must lie on screen
    /// over its target.
    void PressPointed() {
        // Menus and the box may still be moving when a step begins; a position read too early
        // would send the tap to the wrong place.
        Frames(60);
        const auto& pointers = TutorialManager::Instance()->Pointers();
        ASSERT_FALSE(pointers.empty()) << "nothing pointed at in step " << Step();
        // A step can leave earlier pointers in the list, and the last one added marks the control
        // to press now.
        auto& pointer = *pointers.back();
        ASSERT_NE(pointer.Overlay.Get(), nullptr);
        // The screen size is written out here, so it has to agree with the size the headless game
        // runs at.
        Platform::Rect screen{0, 0, 1280, 720};
        Platform::Vector2 at = pointer.Overlay->ScreenRect().Center();
        EXPECT_TRUE(screen.Contains(at)) << "the control of step " << Step() << " is off screen";
        Tap(at);
    }
    void PlayUntil(const std::function<bool()>& done, float seconds) {
        // The condition is asked before each frame, so play stops as soon as it holds. The limit
        // is in game time, one step per frame, and does not depend on the speed of the machine.
        for (float t = 0.0f; t < seconds && !done(); t += Platform::Clock::StepTime) Frames(1);
        ASSERT_TRUE(done()) << "still waiting in step " << Step();
    }
    /// The main menu of a player who has not yet seen the tutorial: it starts.
    void Fresh() {
        // The mark has to be cleared before the load, because coming into the main menu is what
        // starts the tutorial.
        Shop::Prefs().SetInt(Management::MainTutorial::CompletedKey, 0);
        Load("MainMenu");
    }
    /// Leaves the running welcome and jumps to a step, bringing its menu up.
    void JumpTo(int step, bool bringUpItsMenu = true) {
        // A step can only be set while a tutorial is running, so the main menu must have been
        // loaded with the tutorial still open.
        ASSERT_TRUE(TutorialManager::IsTutorialInProgress());
        TutorialManager::SetStep(step, bringUpItsMenu);
    }
};

// Follows steps 0 to 5 in order, each reached only by pressing what the one before pointed at, so
// a break early on makes the later checks fail too.
TEST_F(MainTutorialTest, ANewPlayerIsLedFromTheMainMenuIntoTheFirstDerby) {
    // The temporary save is empty and SkipMainTutorial is not called, so the tutorial starts by
    // itself.
    Load("MainMenu");
    ASSERT_TRUE(TutorialManager::IsTutorialInProgress());
    EXPECT_EQ(Step(), 0);
    // Because the mark is written at the start, a player who leaves halfway is not offered the
    // tutorial again.
    EXPECT_EQ(Shop::Prefs().GetInt(Management::MainTutorial::CompletedKey), 1) << "completed as soon as it starts";
    Frames(60);
    ASSERT_NE(TutorialStep::MessageBox(), nullptr);
    ASSERT_EQ(TutorialStep::MessageBox()->Buttons().size(), 2u);
    Tap(*TutorialStep::MessageBox()->Buttons()[0]);  // Yes

    ASSERT_EQ(Step(), 1);
    PressPointed();  // Play
    auto* map = Gui::MissionSelectMenu::Instance();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Step(), 2);
    PressPointed();  // the first derby's slot
    EXPECT_EQ(map->SelectedMissionSlot(), map->MissionSlots()[0].Get());
    // The player cannot undo the choice while the lesson needs it; otherwise the next pointer
    // would lead to a Start without a mission.
    EXPECT_FALSE(map->AllowDeselecting);
    PressPointed();  // Start
    ASSERT_NE(TopIs<Gui::CarSelectionMenu>(), nullptr);
    EXPECT_EQ(Step(), 3);
    // Without that screen the next press cannot lead on, so the rest is skipped; the checks made
    // up to here still count.
    if (!MenuManager::Instance()->GetMenuTemplate<Gui::BoostShopMenu>())
        GTEST_SKIP() << "the main menu's scene has no boost shop screen";
    PressPointed();  // Next
    ASSERT_NE(TopIs<Gui::BoostShopMenu>(), nullptr);
    ASSERT_EQ(Step(), 4);
    // Read only once step 4 has begun, because entering that step can itself change the diamonds
    // by refunding boosts or topping them up.
    int diamonds = Profile().GetVCAmount();
    PressPointed();  // the nitro boost
    Gameplay::CarBoost* nitro = Garage().GetCarBoostByID("NITRO_001");
    ASSERT_NE(nitro, nullptr);
    EXPECT_TRUE(Garage().BoostStorage()->ContainsBoost(*nitro));
    EXPECT_EQ(Profile().GetVCAmount(), diamonds - Gui::BoostShopMenu::BoostPrice);
    PressPointed();  // Start
    EXPECT_EQ(Step(), 5);
    // The level loads over several frames, so the test waits for the derby's mode to exist rather
    // than for a fixed time.
    PlayUntil([] { return Gameplay::DerbyGameMode::Instance() != nullptr; }, 30.0f);
    EXPECT_EQ(World().ActiveScene().Name(), "DirtBowlDay");
    EXPECT_EQ(TutorialStep::MessageBox(), nullptr) << "nothing in the way while racing";
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(MainTutorialTest, AfterTheFirstDerbyThePlayerIsLedThroughTheGarageBackToTheMap) {
    Load("MainMenu");
    // The tutorial was started by the main menu just before. The derby is not driven: loading its
    // level is enough to put the result step in its place.
    Load("DirtBowlDay", Career()[0]);
    ASSERT_TRUE(TutorialManager::IsTutorialInProgress()) << "the run goes on across scenes";
    JumpTo(5);       // the result screen of the first derby
    PressPointed();  // Next, to the map
    ASSERT_NE(TopIs<Gui::MissionSelectMenu>(), nullptr);
    EXPECT_EQ(Step(), 6);
    auto* map = Gui::MissionSelectMenu::Instance();
    PressPointed();  // the oval's slot
    // Slot numbers count from 0, so this is the third slot on the map, the same one the failure
    // cases further down lock or remove.
    EXPECT_EQ(map->SelectedMissionSlot(), map->MissionSlots()[2].Get());
    PressPointed();  // Start
    ASSERT_NE(TopIs<Gui::CarSelectionMenu>(), nullptr);
    EXPECT_EQ(Step(), 7);
    PressPointed();  // Upgrade
    ASSERT_NE(TopIs<Gui::CarUpgradeMenu>(), nullptr);
    EXPECT_EQ(Step(), 8);
    Management::CarUpgrade* engine = Garage().GetCarUpgradeByID("ENGINE_001");
    ASSERT_NE(engine, nullptr);
    // Taken before the purchase, so the check after Buy measures exactly the price and does not
    // depend on what a new player starts with.
    int coins = Profile().Dollars();
    PressPointed();  // the engine upgrade
    PressPointed();  // Buy
    EXPECT_EQ(Profile().Dollars(), coins - engine->PriceDollars);
    ASSERT_NE(TutorialStep::MessageBox(), nullptr);
    // The text is compared with the stored message of that ID, so its wording can change without
    // breaking the test. Message 3 belongs to the wait for the installation and message 4 follows
    // the skip.
    EXPECT_EQ(TutorialStep::MessageBox()->MessageText->Content,
              TutorialManager::GetTutorialMessage("MAIN_010_3")->Text);
    int diamonds = Profile().GetVCAmount();
    PressPointed();  // the installation's skip
    EXPECT_EQ(Profile().GetVCAmount(), diamonds - engine->PaywallSettings.SkipPriceVC);
    // The skip is paid in diamonds, and the lesson must not leave the player without any.
    EXPECT_GE(Profile().GetVCAmount(), 10) << "diamonds to spare";
    EXPECT_EQ(TutorialStep::MessageBox()->MessageText->Content,
              TutorialManager::GetTutorialMessage("MAIN_010_4")->Text);
    PressPointed();  // Back
    ASSERT_NE(TopIs<Gui::CarSelectionMenu>(), nullptr);
    EXPECT_EQ(Step(), 9);
    // The starting index is kept because the test does not assume which car is shown first; two
    // presses must move it on by exactly two.
    int shown = TopIs<Gui::CarSelectionMenu>()->CarSlotIndex();
    PressPointed();  // the next car
    PressPointed();  // and the one after
    EXPECT_EQ(TopIs<Gui::CarSelectionMenu>()->CarSlotIndex(), shown + 2);
    PressPointed();  // Back
    ASSERT_NE(TopIs<Gui::MissionSelectMenu>(), nullptr);
    EXPECT_EQ(Step(), 10);
    Frames(60);
    // The closing message has a single button, unlike the welcome with its Yes and No, and
    // pressing it ends the tutorial.
    ASSERT_EQ(TutorialStep::MessageBox()->Buttons().size(), 1u);
    EXPECT_EQ(TutorialStep::MessageBox()->Buttons()[0]->Text->Content, "Close");
    Tap(*TutorialStep::MessageBox()->Buttons()[0]);
    EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
    // The box is taken away over the following frames, not necessarily at the moment of the tap.
    Frames(2);
    EXPECT_EQ(TutorialStep::MessageBox(), nullptr);
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(MainTutorialTest, NoEndsTheTutorialForGood) {
    Load("MainMenu");
    Frames(60);
    ASSERT_NE(TutorialStep::MessageBox(), nullptr);
    // Button 1 is No; button 0, which the first test taps, is Yes.
    Tap(*TutorialStep::MessageBox()->Buttons()[1]);  // No
    EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
    // Not offered again, also by a game started afresh on the same save.
    app = std::make_unique<Platform::Application>(GameOptions(data));
    // The new application works on the same folder, so the mark left by the first one is all that
    // tells it not to start the tutorial.
    ASSERT_TRUE(app->Start());
    Load("MainMenu");
    EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
}

TEST_F(MainTutorialTest, TheBoostLessonRefundsStoredBoostsAndMakesTheNitroAffordable) {
    struct Case {
        int Stored;
        int Diamonds;
        int Expected;
    };
    Load("MainMenu");
    // The storage and the boost list are fetched once for all the cases, which works because no
    // scene is loaded inside the loop.
    Management::CarBoostStorage& storage = *Garage().BoostStorage();
    const auto& boosts = Garage().CarBoostDatabase->Boosts;
    // Each stored boost gives back 10 diamonds, and if the total is then still below 10, another
    // 10 are added: 5 + 2 * 10 = 25; 9 is short and becomes 19; 10 is enough and stays; 0 + 10 =
    // 10 needs no more.
    for (const Case& c : {Case{2, 5, 25}, Case{0, 9, 19}, Case{0, 10, 10}, Case{1, 0, 10}}) {
        // Ends the run that the menu or the previous case left open, so that the stock and the
        // diamonds are set while no lesson can act on them.
        TutorialManager::StopTutorial();
        storage.Clear();
        for (int i = 0; i < c.Stored; ++i) storage.AddBoost(*boosts[static_cast<std::size_t>(i)]);
        Profile().SetVCAmount(c.Diamonds);
        ASSERT_TRUE(TutorialManager::StartTutorial(Management::MainTutorial::TutorialID, false));
        // Entering the boost step is what triggers the refund, so the storage and diamonds must
        // already be in place.
        JumpTo(4);
        Frames(2);
        ASSERT_NE(TopIs<Gui::BoostShopMenu>(), nullptr);
        // The stored boosts are sold back completely, which leaves the nitro as a fresh purchase
        // for the lesson.
        EXPECT_EQ(storage.BoostCount(), 0) << c.Stored;
        EXPECT_EQ(Profile().GetVCAmount(), c.Expected) << c.Stored << " stored, " << c.Diamonds << " diamonds";
        EXPECT_FALSE(TutorialManager::Instance()->Pointers().empty()) << "the nitro is pointed at";
    }
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(MainTutorialTest, ARefusedPressOrMissingLessonDataStopsTheTutorialAndThePlayerGoesOn) {
    // Too few coins for the engine upgrade: the refusal comes up in front, usable.
    Load("MainMenu");
    JumpTo(8);
    Frames(2);
    ASSERT_NE(TopIs<Gui::CarUpgradeMenu>(), nullptr);
    // Set after the jump and before the purchase, so the upgrade screen opens normally and only
    // Buy is refused.
    Profile().SetDollars(0);
    PressPointed();  // the engine upgrade
    {
        // Lives only for the Buy press, so the warning it finds must have come from that press.
        LogCapture warned;
        PressPointed();  // Buy
        EXPECT_TRUE(warned.Contains(Platform::LogLevel::Warning, "was refused"));
    }
    EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
    // This is the tutorial's own box; the refusal below is a separate one, which must be left in
    // front for the player to answer.
    EXPECT_EQ(TutorialStep::MessageBox(), nullptr);
    EXPECT_TRUE(TutorialManager::Instance()->Pointers().empty());
    auto* refusal = TopIs<MessageBox>();
    ASSERT_NE(refusal, nullptr);
    Frames(60);
    Platform::Button* ok = nullptr;
    // The button is found by being usable rather than by its label; if several are, the last one
    // is taken.
    for (Platform::Button* button : refusal->Owner().GetComponentsInChildren<Platform::Button>(false))
        if (button->IsInteractable()) ok = button;
    ASSERT_NE(ok, nullptr);
    Tap(*ok);
    Frames(30);
    EXPECT_NE(TopIs<Gui::CarUpgradeMenu>(), nullptr) << "the player is back on the upgrade screen";

    // A locked slot on the map, and a map with too few slots: warned, stopped, the screen usable.
    struct Case {
        int Step;
        // Run after the step has begun but before the next frame, so the step finds the changed
        // map when it comes to point at its slot.
        std::function<void()> Break;
        const char* Warning;
    };
    const Case cases[] = {
        {6, [] { Gui::MissionSelectMenu::Instance()->MissionSlots()[2]->SetUnlocked(false); }, "is locked"},
        {6,
         [] {
             auto* map = Gui::MissionSelectMenu::Instance();
             auto slots = map->MissionSlots();
             // Leaves slots 0 and 1, so the slot with index 2 that step 6 points at does not
             // exist.
             slots.resize(2);
             map->SetMissionSlots(slots);
         },
         "has no mission slot 2"},
    };
    for (const Case& c : cases) {
        // Reloading the main menu with the mark cleared gives each case a new run and a new map,
        // so the damage done by the case before does not carry over.
        Fresh();
        JumpTo(c.Step);
        c.Break();
        LogCapture warned;
        Frames(2);
        EXPECT_TRUE(warned.Contains(Platform::LogLevel::Warning, c.Warning)) << c.Warning;
        EXPECT_FALSE(TutorialManager::IsTutorialInProgress());
        // A box left behind would cover the map with no step running to remove it, and the player
        // would be stuck.
        EXPECT_EQ(TutorialStep::MessageBox(), nullptr) << "no blocking panel left";
    }
}

}  // namespace
}  // namespace Velmora::Testing
