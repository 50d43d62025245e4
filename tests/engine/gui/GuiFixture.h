/*
 * Gives the GUI tests a running headless game, menus and widgets that record what happens to them,
 * and short helpers for input. The fixture registers the test types, starts the application on its
 * own content folder and loads a scene, so a test body begins with the managers in place. The
 * menus write their hooks into one shared journal, which a test compares with the order it
 * expects. Input is queued first and takes effect when frames are run, so the helpers do both.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "platform/app/Application.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// What the test menus went through, as "Type.What" lines.
inline std::vector<std::string>& GuiJournal() {
    // One list for the whole process; the fixture empties it before each test, so entries do not
    // carry over.
    static std::vector<std::string> journal;
    return journal;
}

/// A menu that writes down its hooks and can run an action from OnStacked or on its close.
class GuiTestMenu : public TessaroEngine::Gui::Menu {
public:
    std::function<void()> WhenStacked;
    std::function<void()> WhenClosed;

protected:
    void OnCreate() override {
        // The base goes first, then the menu subscribes to its own closing event, through which
        // WhenClosed is run.
        Menu::OnCreate();
        OnClosed.Subscribe(this, &GuiTestMenu::Closed);
    }
    void OnStacked() override {
        // Noted before the action runs, so that whatever the action sets off comes later in the
        // journal.
        Note("Stacked");
        // The exchange empties WhenStacked before the call. The action therefore runs once, even
        // if it causes this menu to be stacked again, and may itself set a new one.
        if (auto action = std::exchange(WhenStacked, nullptr)) action();
    }
    void OnUnstacked() override { Note("Unstacked"); }
    void OnTransitionEnded(const TessaroEngine::Gui::TransitionEventArgs& args) override {
        Note(args.IsOpening ? "Shown" : "Hidden");
    }

private:
    void Closed() {
        if (auto action = std::exchange(WhenClosed, nullptr)) action();
    }
    // Uses the type of the actual object, so a subclass writes under its own name, such as
    // "GuiTestShop.Stacked".
    void Note(const std::string& what) { GuiJournal().push_back(Type().Name() + "." + what); }
};
// Empty on purpose: menus are looked up by type, so a test needs several types to tell them apart.
class GuiTestHome : public GuiTestMenu {};
class GuiTestShop : public GuiTestMenu {};
class GuiTestOverlay : public GuiTestMenu {};
class GuiTestKept : public GuiTestMenu {};

class GuiTestPanel : public TessaroEngine::Gui::Menus::MessageBoxPanel {
public:
    int Attached = 0;

protected:
    void OnMessageBoxSet() override { ++Attached; }
};

// Adds only a type of its own, to test lookups by base and by derived type.
class GuiTestHudPart : public TessaroEngine::Gui::MainHudPart {};

/// A world-space widget that can be hit and writes down where the pointer was while it was held.
class GuiTestWidget : public TessaroEngine::Gui::GuiComponent {
public:
    GuiTestWidget() { ReceivesPointer = true; }
    std::vector<Platform::Vector3> Moves;
    int Clicks = 0;
    void UpdatePressedDown(const Platform::Vector3& position) override { Moves.push_back(position); }
    void Click() override {
        ++Clicks;
        // The base still has to run, so that a counted click also does what a click on any widget
        // does.
        GuiComponent::Click();
    }
};

inline void RegisterGuiTestTypes() {
    using namespace TessaroEngine::Gui;
    using Platform::RegisterType;
    // Comes before the flag and so runs on each call; the engine's types must be known before the
    // test types name them as their bases.
    TessaroEngine::RegisterEngineTypes();
    static bool done = false;
    if (done) return;
    done = true;
    // Registered ahead of the four menus that name it as their base.
    RegisterType<GuiTestMenu, Menu>();
    RegisterType<GuiTestHome, GuiTestMenu>();
    RegisterType<GuiTestShop, GuiTestMenu>();
    RegisterType<GuiTestOverlay, GuiTestMenu>();
    RegisterType<GuiTestKept, GuiTestMenu>();
    RegisterType<GuiTestPanel, Menus::MessageBoxPanel>();
    RegisterType<GuiTestHudPart, MainHudPart>();
    RegisterType<GuiTestWidget, GuiComponent>();
}

/// A headless game on tests/data/engine/gui at 1280 x 720, in its scene "Stack".
class GuiFixture : public testing::Test {
protected:
    explicit GuiFixture(const std::string& scene = "Stack") {
        // The types come before the application starts and loads a scene, so that its content can
        // refer to them.
        RegisterGuiTestTypes();
        GuiJournal().clear();
        Platform::ApplicationOptions options;
        options.Headless = true;
        options.Sound = false;
        options.ContentDirectory = Testing::TestData() / "engine" / "gui";
        options.DataDirectory = data.Path();
        app = std::make_unique<Platform::Application>(options);
        // Fatal GoogleTest assertions cannot be used in a constructor, so a failed start is
        // thrown, with the application's own error as the text.
        if (!app->Start()) throw std::runtime_error(app->Error());
        Load(scene);
    }

    Platform::World& World() { return app->GetWorld(); }
    Platform::Input& Input() { return app->GetInput(); }
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    void Load(const std::string& scene) {
        World().LoadScene(scene);
        // One frame is run after loading, so a test body does not begin on an untouched scene.
        Frames();
    }
    TessaroEngine::Gui::MenuManager& Menus() { return *TessaroEngine::Gui::MenuManager::Instance(); }
    TessaroEngine::Gui::GuiManager& Gui() { return *TessaroEngine::Gui::GuiManager::Instance(); }

    /// A quick tap of the mouse: down and up in one batch, as a window sends them.
    void Click(Platform::Vector2 at) {
        // Both events are queued before any frame runs, so a press and its release must be handled
        // even when they arrive together.
        Input().QueueMouseButton(0, true, at);
        Input().QueueMouseButton(0, false, at);
        Frames(2);
    }
    void PressKey(Platform::Key key) {
        Input().QueueKey(key, true);
        Input().QueueKey(key, false);
        Frames(2);
    }
    /// The centre of a canvas element on screen.
    static Platform::Vector2 CentreOf(const Platform::Component& element) {
        // The element needs a RectTransform on its object; the result is used unchecked.
        return element.Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center();
    }
    std::vector<std::string> StackNames() {
        std::vector<std::string> names;
        // An entry in the stack can refer to a menu that is gone. It is listed as "<dead>", so a
        // test can see it.
        for (const auto& menu : Menus().MenuStack()) names.push_back(menu ? menu->Type().Name() : "<dead>");
        return names;
    }

    // Declared before the application, so it is destroyed after it: the data folder is still there
    // while the application shuts down.
    TempFolder data;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
