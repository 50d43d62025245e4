#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/Game.h"
#include "game/gui/VmMenuManager.h"
#include "platform/app/Application.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/World.h"
#include "publishing/core/VandorCore.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A headless game on the shipped content at 1280 x 720, in the scene "UiGame": the game's menu manager with its
/// boxes, the profile, shop and garage managers, a save of its own.
class ScreensFixture : public testing::Test {
protected:
    ScreensFixture() {
        RegisterGameTypes();
        Platform::ApplicationOptions options = GameOptions(data);
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
        World().LoadScene("UiGame");
        Frames();
    }

    Platform::World& World() { return app->GetWorld(); }
    Platform::Input& Input() { return app->GetInput(); }
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    Gui::VmMenuManager& Menus() { return *Gui::VmMenuManager::Instance(); }
    /// The framework box when it is on top, else null.
    TessaroEngine::Gui::Menus::MessageBox* TopBox() {
        return dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(Menus().ActiveMenu());
    }
    static void SetBilling(bool on) { Vandor::Core::VandorCore::BuildInfo()->SetUseBilling(on); }
    /// A quick tap of the mouse: down and up in one batch, as a window sends them.
    void Click(Platform::Vector2 at) {
        Input().QueueMouseButton(0, true, at);
        Input().QueueMouseButton(0, false, at);
        Frames(2);
    }
    void Click(const Platform::Component& element) {
        Frames(40);  // the box has slid in
        Click(element.Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center());
    }

    TempFolder data;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
