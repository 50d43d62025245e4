/*
 * Checks that the game's input manager is also the engine's, and that a profile with no stored
 * touch mode takes the manager's default.
 */
#include <gtest/gtest.h>

#include "engine/input/InputManager.h"
#include "game/gui/ScreensFixture.h"
#include "game/input/VmInputManager.h"
#include "game/management/PlayerProfile.h"

namespace Velmora::Testing {
namespace {

using Management::TouchInputMode;

class VmInputManagerTest : public ScreensFixture {};

TEST_F(VmInputManagerTest, AProfileWithoutAStoredModeTakesTheManagersDefault) {
    Input::VmInputManager* manager = Input::VmInputManager::Instance();
    ASSERT_NE(manager, nullptr) << "the game's input manager serves every scene";
    EXPECT_EQ(TessaroEngine::Input::InputManager::Instance(), manager);
    EXPECT_TRUE(TessaroEngine::Input::InputManager::MultiTouchEnabled());
    Management::PlayerProfile& profile = *Management::PlayerProfile::Instance();
    EXPECT_EQ(profile.TouchInputMode(), TouchInputMode::ArrowPedals);

    // The default is only consulted when the mode is loaded, so it is changed first. The fixture's
    // own save holds no mode that could override it.
    manager->DefaultInputMode = TouchInputMode::AccelerometerSliders;
    profile.LoadInputTouchMode();
    EXPECT_EQ(profile.TouchInputMode(), TouchInputMode::AccelerometerSliders);
}

}  // namespace
}  // namespace Velmora::Testing
