#include <gtest/gtest.h>

#include "engine/gui/CoreLink.h"
#include "engine/gui/GuiFixture.h"
#include "engine/gui/menus/SampleMenus.h"
#include "platform/canvas/CanvasGroup.h"
#include "support/LogCapture.h"

using namespace TessaroEngine::Gui;
using Platform::LogLevel;
using Platform::Ref;

namespace Velmora::Testing {
namespace {

using Lines = std::vector<std::string>;

class MenuStackTest : public GuiFixture {};

TEST_F(MenuStackTest, MenusStackHideTheOneBelowAndShowItAgainWhenPopped) {
    MenuManager& menus = Menus();
    Lines activated, deactivated;
    menus.OnMenuActivated.Subscribe([&](Menu& m) { activated.push_back(m.Type().Name()); });
    menus.OnMenuDeactivated.Subscribe([&](Menu& m) { deactivated.push_back(m.Type().Name()); });

    // The default handler shows at once, inside the call.
    auto* home = menus.ActivateMenu<GuiTestHome>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(GuiJournal(), (Lines{"GuiTestHome.Stacked", "GuiTestHome.Shown"}));
    EXPECT_EQ(home->Owner().Parent(), &Gui().UiRoot()->MenuRoot->Owner()) << "canvas menus go under the menu root";
    EXPECT_TRUE(home->HasFocus());

    // The shop fades in; the home menu is hidden (not destroyed) when its own hide has run.
    GuiJournal().clear();
    auto* shop = menus.ActivateMenu<GuiTestShop>();
    ASSERT_NE(shop, nullptr);
    auto* group = shop->Owner().GetComponent<Platform::CanvasGroup>();
    EXPECT_LT(group->Alpha, 0.5f);
    Frames(60);
    EXPECT_EQ(group->Alpha, 1.0f);
    EXPECT_FALSE(home->Owner().ActiveSelf());
    EXPECT_TRUE(home->IsStacked());
    EXPECT_EQ(StackNames(), (Lines{"GuiTestHome", "GuiTestShop"}));

    // An overlay leaves the shop visible; popping it shows nothing again and announces nothing.
    auto* overlay = menus.ActivateMenu<GuiTestOverlay>();
    Frames(60);
    EXPECT_TRUE(shop->Owner().ActiveSelf());
    EXPECT_EQ(overlay->Rect()->AnchoredPosition, Platform::Vector2(0.0f)) << "a slide ends exactly in place";
    activated.clear();
    EXPECT_EQ(menus.DeactivateMenu(), overlay);
    EXPECT_TRUE(activated.empty());
    Frames(60);

    // Popping the shop shows the home menu again, announced before the shop's hide begins.
    GuiJournal().clear();
    Ref<Menu> oldShop(shop);
    EXPECT_EQ(menus.DeactivateMenu(), shop);
    EXPECT_EQ(activated, Lines{"GuiTestHome"});
    EXPECT_EQ(deactivated, (Lines{"GuiTestOverlay", "GuiTestShop"}));
    EXPECT_TRUE(home->Owner().ActiveSelf());
    EXPECT_EQ(menus.GetMenu<GuiTestShop>(), nullptr) << "forgotten at once";
    Frames(60);
    EXPECT_FALSE(oldShop) << "destroyed at the end of its hide";
    EXPECT_EQ(GuiJournal(), (Lines{"GuiTestShop.Unstacked", "GuiTestHome.Shown", "GuiTestShop.Hidden"}));

    // The top again: nothing happens. Closing a menu that is not on top does nothing either.
    activated.clear();
    menus.ActivateMenu(home);
    EXPECT_TRUE(activated.empty());
    auto* kept = menus.ActivateMenu<GuiTestKept>();
    home->Close();
    EXPECT_EQ(StackNames(), (Lines{"GuiTestHome", "GuiTestKept"}));

    // A kept menu comes back as the same instance.
    menus.DeactivateMenu();
    Frames(60);
    EXPECT_EQ(menus.ActivateMenu<GuiTestKept>(), kept);
}

TEST_F(MenuStackTest, LookupIsByExactTypeAndMissingOnesWarn) {
    LogCapture capture;
    EXPECT_EQ(Menus().ActivateMenu<GuiTestMenu>(), nullptr) << "only subclasses have templates";
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning, "[MenuManager] Unable to show menu GuiTestMenu because its prefab could not be found."));
    Menus().ActivateMenu(nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "[MenuManager] Unable to activate menu because it is null."));
    EXPECT_TRUE(Menus().MenuStack().empty());
    // Popping an empty stack opens the pause menu.
    EXPECT_EQ(Menus().DeactivateMenu(), nullptr);
    EXPECT_EQ(StackNames(), Lines{"GuiTestKept"});
}

TEST_F(MenuStackTest, TransitionsRunOnRealTimeWhileThePauseHolds) {
    World().Time.SetTimeScale(0.0f);
    auto* kept = Menus().ActivateMenu<GuiTestKept>();
    auto* panel = kept->Owner().Find("Panel")->GetComponent<SlidePanel>();
    // The show waits half a second of real time, then the panel slides in over a third of a second.
    Frames(20);
    EXPECT_EQ(panel->SlideT(), 0.0f);
    EXPECT_TRUE(kept->TransitionHandler()->IsTransitioning());
    Frames(40);
    EXPECT_EQ(panel->SlideT(), 1.0f);
    EXPECT_FALSE(kept->TransitionHandler()->IsTransitioning());
    EXPECT_EQ(GuiJournal().back(), "GuiTestKept.Shown");

    auto* shop = Menus().ActivateMenu<GuiTestShop>();
    Frames(60);
    EXPECT_EQ(shop->Owner().GetComponent<Platform::CanvasGroup>()->Alpha, 1.0f);
    EXPECT_FALSE(kept->Owner().ActiveSelf());
    EXPECT_EQ(World().Time.TimeScale(), 0.0f);
}

TEST_F(MenuStackTest, OneReleaseOfTheBackKeyClosesOneMenu) {
    auto* home = Menus().ActivateMenu<GuiTestHome>();
    Menus().ActivateMenu<GuiTestShop>();
    Menus().ActivateMenu<GuiTestOverlay>();
    Frames(30);
    PressKey(Platform::Key::Escape);
    EXPECT_EQ(StackNames(), (Lines{"GuiTestHome", "GuiTestShop"}));
    PressKey(Platform::Key::Escape);
    EXPECT_EQ(StackNames(), Lines{"GuiTestHome"});

    // The on-screen back button does the same, and locking the input stops the key.
    Menus().ActivateMenu<GuiTestShop>();
    GuiManager::SetInputEnabled(false);
    PressKey(Platform::Key::Escape);
    EXPECT_EQ(StackNames(), (Lines{"GuiTestHome", "GuiTestShop"}));
    GuiManager::SetInputEnabled(true);
    Menus().DeactivateMenu();
    Frames(30);
    Click(CentreOf(*home->BackButton));
    EXPECT_TRUE(Menus().MenuStack().empty());
}

TEST_F(MenuStackTest, MenusChangedFromTheirOwnHooksEndUpShownOnlyWhereTheyShouldAndListedOnce) {
    MenuManager& menus = Menus();
    // Covered during its own OnStacked: the shop ends on top, the home menu hidden below it.
    auto* homeTemplate = menus.GetMenuTemplate<GuiTestHome>();
    ASSERT_NE(homeTemplate, nullptr);
    auto* home = static_cast<GuiTestHome*>(menus.InstantiateMenu(homeTemplate));
    home->WhenStacked = [&] { menus.ActivateMenu<GuiTestShop>(); };
    menus.ActivateMenu(home);
    Frames(60);
    EXPECT_EQ(StackNames(), (Lines{"GuiTestHome", "GuiTestShop"}));
    EXPECT_FALSE(home->Owner().ActiveSelf());
    auto* shop = menus.GetMenu<GuiTestShop>();
    EXPECT_TRUE(shop->Owner().ActiveSelf());

    // Reopened from its own close: still on top, shown and registered.
    static_cast<GuiTestShop*>(shop)->WhenClosed = [&] { menus.ActivateMenu<GuiTestShop>(); };
    menus.DeactivateMenu();
    Frames(60);
    EXPECT_EQ(StackNames(), (Lines{"GuiTestHome", "GuiTestShop"}));
    EXPECT_TRUE(shop->Owner().ActiveSelf());
    EXPECT_EQ(menus.GetMenu<GuiTestShop>(), shop);
    EXPECT_FALSE(home->Owner().ActiveSelf());

    // Activated from lower in the stack: it moves to the top, once, and the one it covers is hidden.
    menus.ActivateMenu(home);
    Frames(60);
    EXPECT_EQ(StackNames(), (Lines{"GuiTestShop", "GuiTestHome"}));
    EXPECT_TRUE(home->Owner().ActiveSelf());
    EXPECT_FALSE(shop->Owner().ActiveSelf());
}

TEST_F(MenuStackTest, ADyingInstanceForgetsOnlyItself) {
    MenuManager& menus = Menus();
    Ref<Menu> first(menus.ActivateMenu<GuiTestShop>());
    Frames(60);
    menus.DeactivateMenu();  // fades out over the next frames
    Menu* second = menus.ActivateMenu<GuiTestShop>();
    EXPECT_NE(second, first.Get()) << "a popped menu is forgotten and made again";
    Frames(60);
    EXPECT_FALSE(first);
    EXPECT_EQ(menus.GetMenu<GuiTestShop>(), second);
    EXPECT_EQ(StackNames(), Lines{"GuiTestShop"});
}

TEST_F(MenuStackTest, ClearingTheStackPopsTheTopAndUnstacksTheRest) {
    MenuManager& menus = Menus();
    menus.ActivateMenu<GuiTestHome>();
    menus.ActivateMenu<GuiTestOverlay>();
    Frames(30);
    GuiJournal().clear();
    menus.EraseStack();
    EXPECT_TRUE(menus.MenuStack().empty());
    EXPECT_EQ(GuiJournal(), (Lines{"GuiTestOverlay.Unstacked", "GuiTestHome.Unstacked"}));
    EXPECT_NE(menus.GetMenu<GuiTestHome>(), nullptr) << "menus below the top stay registered";
}

TEST_F(MenuStackTest, TheSamplePauseMenuPausesExactlyWhileItIsStacked) {
    CoreLink::SetVolume(0.5f);
    auto* pause = Menus().ActivateMenu<TessaroEngine::Gui::Menus::PauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Owner().Parent(), Menus().MenuTransform()) << "a world-space menu goes before the GUI camera";
    EXPECT_EQ(World().Time.TimeScale(), 0.0f);
    EXPECT_EQ(CoreLink::Volume(), 0.0f);
    Frames();
    // Resume is 1.5 units above the middle of the GUI camera's view, at 72 pixels a unit.
    Click({640.0f, 360.0f + 108.0f});
    EXPECT_TRUE(Menus().MenuStack().empty());
    EXPECT_EQ(World().Time.TimeScale(), 1.0f);
    EXPECT_EQ(CoreLink::Volume(), 1.0f) << "full volume, whatever it was before";

    // Gone with its scene while stacked: the next scene is not left paused.
    Menus().ActivateMenu<TessaroEngine::Gui::Menus::PauseMenu>();
    Load("Empty");
    EXPECT_EQ(World().Time.TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Velmora::Testing
