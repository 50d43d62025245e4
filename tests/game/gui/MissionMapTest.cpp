// The career's map in the main-menu scene on the shipped content: which groups open, which slot is chosen for the
// player, the stars, the fee tint and the fee check at Start, the popup's side and the ways to clear a selection.
#include <gtest/gtest.h>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/levels/LevelFixture.h"
#include "game/management/PlayerProfile.h"

namespace Velmora::Testing {
namespace {

using Gui::MissionSelectMenu;
using Gui::MissionSlot;
using TessaroEngine::Gui::MenuManager;

// Opens and closes the map as a player would, through the main menu's Start and the map's Back
// button, and reaches slots by their career index, with free drive last at 24.
class MissionMapTest : public LevelFixture {
protected:
    MissionMapTest() { SkipMainTutorial(); }
    /// The main menu's scene with the map opened from it, and a few frames for it to settle.
    MissionSelectMenu& OpenMap() {
        // The scene is loaded only once per test. When the map is opened again after CloseMap, the
        // scene is the same, so new places or coins must be picked up by the opening itself.
        if (World().ActiveScene().Name() != "MainMenu") Load("MainMenu");
        MenuManager::Instance()->GetMenu<Gui::VmMainMenu>()->OnButtonStartClicked();
        Frames(5);
        MissionSelectMenu* map = MissionSelectMenu::Instance();
        if (!map) throw std::runtime_error("the map did not open");
        return *map;
    }
    void CloseMap() {
        MissionSelectMenu::Instance()->OnButtonBackClicked();
        // Half a second or so lets the map finish closing before a test opens it again.
        Frames(30);
    }
    MissionSlot& Slot(int index) { return *MissionSelectMenu::Instance()->MissionSlots()[index]; }
    /// The stars shown on a slot, or -1 without a star holder.
    static int Stars(MissionSlot& slot) {
        // -1 and 0 mean different things: no holder at all for an event never played, and a holder
        // with every star switched off for one finished outside the top three.
        if (!slot.Stars()) return -1;
        int shown = 0;
        for (std::size_t i = 0; i < slot.Stars()->Owner().ChildCount(); ++i)
            shown += slot.Stars()->Owner().Child(i).ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(MissionMapTest, AFreshCareerOpensTheFirstGroupOnlyAndSelectsItsFirstEventOnScreen) {
    MissionSelectMenu& map = OpenMap();
    ASSERT_EQ(map.MissionSlots().size(), 25u) << "the career's 24 and free drive";
    ASSERT_EQ(map.MissionSlotGroups().size(), 7u);
    EXPECT_TRUE(Slot(24).IsUnlocked()) << "free drive is always open";
    EXPECT_EQ(Slot(24).Mission->ID, "FREE_DRIVE");
    // Only indices 0 to 3, the first group, are open. Mission numbers start at 1, so slot 0 holds
    // number 1.
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i).IsUnlocked(), i < 4);
        EXPECT_EQ(Slot(i).Button->IsInteractable(), i < 4);
        EXPECT_EQ(Slot(i).Mission->Number, i + 1) << "the slots in career order";
        EXPECT_EQ(Stars(Slot(i)), -1) << "never played, no star holder";
    }
    ASSERT_EQ(map.SelectedMissionSlot(), &Slot(0));
    EXPECT_TRUE(map.SlotBorderGlowInstance()->Owner().ActiveInHierarchy());
    Gui::MissionDetailsPopupBox& popup = *map.MissionDetailsPopupBox;
    EXPECT_TRUE(popup.Owner().ActiveSelf());
    EXPECT_EQ(popup.MissionNameText->Content, "First Blood");
    EXPECT_EQ(popup.LapsText->Content, "-");
    EXPECT_EQ(popup.EarningsText->Content, "400");
    EXPECT_EQ(popup.ConditionsText->Content, "Day");
    EXPECT_EQ(popup.EntryFeeText->Content, "0");
    // The slot is on the left: the popup sits at the right edge, 50 units in.
    EXPECT_EQ(popup.Rect()->AnchorMin.x, 1.0f);
    // The offset is measured from the right edge the popup is anchored to, so it is negative to
    // reach inwards.
    EXPECT_EQ(popup.TargetPosition().x, -50.0f);
    // Slots 0 to 2 are on screen when the map opens, whatever its width.
    Platform::Rect view = map.ScrollView->GetComponent<Platform::RectTransform>()->ScreenRect();
    // Both rectangles are in screen coordinates, so each slot's left and right edges can be
    // compared directly with those of the scroll view.
    for (int i = 0; i < 3; ++i) {
        Platform::Rect slot = Slot(i).Rect()->ScreenRect();
        EXPECT_GE(slot.X, view.X);
        EXPECT_LE(slot.X + slot.Width, view.X + view.Width);
    }
    // The message is evaluated only when the check fails, which is what makes front() valid here:
    // the list then has at least one entry.
    EXPECT_TRUE(Complaints().empty()) << Complaints().front();
}

TEST_F(MissionMapTest, BestPlacesGiveStarsAndATopThreeEverywhereOpensTheNextGroup) {
    auto career = Career();
    career[0]->SaveBestPosition(1);
    career[1]->SaveBestPosition(2);
    career[2]->SaveBestPosition(3);
    // Fifth is the one place outside the top three, so this event alone holds the second group
    // back and is the one suggested.
    career[3]->SaveBestPosition(5);
    MissionSelectMenu& map = OpenMap();
    EXPECT_EQ(Stars(Slot(0)), 3);
    EXPECT_EQ(Stars(Slot(1)), 2);
    EXPECT_EQ(Stars(Slot(2)), 1);
    EXPECT_EQ(Stars(Slot(3)), 0) << "fourth or worse: the holder with no star";
    EXPECT_FALSE(Slot(4).IsUnlocked()) << "a fifth place keeps the group unfinished";
    EXPECT_EQ(map.SelectedMissionSlot(), &Slot(3)) << "the one not yet placed in the top three";
    CloseMap();

    // Third is just good enough. It completes the first group and opens slots 4 to 7, while the
    // group from slot 8 on stays locked.
    career[3]->SaveBestPosition(3);
    MissionSelectMenu& again = OpenMap();
    EXPECT_TRUE(Slot(4).IsUnlocked());
    EXPECT_FALSE(Slot(8).IsUnlocked());
    EXPECT_EQ(again.SelectedMissionSlot(), &Slot(4));
    CloseMap();

    for (auto* mission : career) mission->SaveBestPosition(1);
    MissionSelectMenu& done = OpenMap();
    EXPECT_EQ(done.SelectedMissionSlot(), &Slot(24)) << "the career finished: free drive is what is left";
}

TEST_F(MissionMapTest, TheFeeTintsTheSlotAndStartRefusesOneCoinShort) {
    auto career = Career();
    // Winning the first group opens slot 4, the first with a fee, and makes it the slot the map
    // selects.
    for (int i = 0; i < 4; ++i) career[i]->SaveBestPosition(1);
    auto* profile = Management::PlayerProfile::Instance();
    int fee = career[4]->EntryFee;
    ASSERT_GT(fee, 0);
    // The two amounts sit on either side of the limit: one coin short must be refused, the exact
    // fee accepted. The accepted start leaves the map open, so it has to come last.
    for (int coins : {fee - 1, fee}) {
        SCOPED_TRACE(coins);
        profile->SetDollars(coins);
        MissionSelectMenu& map = OpenMap();
        MissionSlot& slot = Slot(4);
        ASSERT_EQ(map.SelectedMissionSlot(), &slot);
        EXPECT_EQ(slot.ArenaImage->Color == slot.InsufficientMoneyColor, coins < fee);
        EXPECT_NE(Slot(8).ArenaImage->Color, Slot(8).InsufficientMoneyColor) << "a locked slot is never tinted";
        // The current mission is static, so it is emptied first; otherwise a mission left from
        // before could hide whether Start set one.
        TessaroEngine::Gameplay::MissionManager::SetMission(nullptr, false);
        map.OnStartMissionClicked(*slot.Mission);
        if (coins < fee) {
            EXPECT_NE(dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(MenuManager::Instance()->ActiveMenu()),
                      nullptr);
            EXPECT_EQ(TessaroEngine::Gameplay::MissionManager::Mission(), nullptr) << "not made current";
            // The message box lies over the map and has to go before the map's own Back button is
            // used.
            MenuManager::Instance()->DeactivateMenu();
            Frames(30);
            CloseMap();
        } else {
            EXPECT_EQ(TessaroEngine::Gameplay::MissionManager::Mission(), slot.Mission.Get());
        }
    }
}

TEST_F(MissionMapTest, ADragAlwaysClearsTheSelectionAndABackgroundTapOnlyWhenAllowed) {
    MissionSelectMenu& map = OpenMap();
    map.SetSelectedMissionSlot(&Slot(2));
    EXPECT_FALSE(map.MissionDetailsPopupBox->Rect()->AnchorMin.x == 0.0f) << "the oval is on the left too";
    // With deselecting switched off, a background tap must leave the selection alone, yet the drag
    // raised below must still clear it.
    map.AllowDeselecting = false;
    map.OnBackgroundClicked();
    EXPECT_EQ(map.SelectedMissionSlot(), &Slot(2));
    map.ScrollView->OnBeginMapDrag.Raise();
    EXPECT_EQ(map.SelectedMissionSlot(), nullptr);
    EXPECT_FALSE(map.MissionDetailsPopupBox->Owner().ActiveSelf());
    EXPECT_EQ(Slot(2).Owner().LocalScale(), Platform::Vector3(1.0f)) << "the pulse is undone";
    map.AllowDeselecting = true;
    map.SetSelectedMissionSlot(&Slot(1));
    // A quarter of a second puts the pulse in its shrunken part, so the scale reads below 1.
    Play(0.25f);
    EXPECT_LT(Slot(1).Owner().LocalScale().x, 1.0f) << "the selected slot pulses";
    map.OnBackgroundClicked();
    EXPECT_EQ(map.SelectedMissionSlot(), nullptr);
}

}  // namespace
}  // namespace Velmora::Testing
