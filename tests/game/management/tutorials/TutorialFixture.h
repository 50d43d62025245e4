#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/Game.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/app/Application.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

class TutorialTestHome : public TessaroEngine::Gui::Menu {};
class TutorialTestShop : public TessaroEngine::Gui::Menu {};
class TutorialTestDeluxeShop : public TutorialTestShop {};

/// A step that writes down what happens to it ("ID.Entered", "ID.Left", "ID.Disabled") and runs an action when it
/// enters its context.
class JournalStep : public Management::TutorialStep {
public:
    JournalStep(std::string id, const Platform::TypeInfo* menuType, std::vector<std::string>& journal)
        : TutorialStep(std::move(id), menuType), journal(journal) {}
    std::function<void(JournalStep&)> WhenEntered;

    void OnEnteredContext() override {
        journal.push_back(Id + ".Entered");
        if (WhenEntered) WhenEntered(*this);
    }
    void OnLeftContext() override { journal.push_back(Id + ".Left"); }
    void OnDisable() override { journal.push_back(Id + ".Disabled"); }

private:
    std::vector<std::string>& journal;
};

/// A tutorial that keeps its completion flag in memory and counts how it ended.
class JournalTutorial : public Management::Tutorial {
public:
    using Tutorial::Tutorial;
    bool Completed = false;
    int Started = 0;
    std::vector<bool> Endings;

    bool HasBeenCompleted() const override { return Completed; }
    void SetCompleted(bool hasBeenCompleted, bool) override { Completed = hasBeenCompleted; }
    void OnStarted() override { ++Started; }
    void OnEnded(bool isCompleted) override {
        Endings.push_back(isCompleted);
        Tutorial::OnEnded(isCompleted);
    }
};

inline void RegisterTutorialTestTypes() {
    RegisterGameTypes();
    static bool done = false;
    if (done) return;
    done = true;
    using TessaroEngine::Gui::Menu;
    Platform::RegisterType<TutorialTestHome, Menu>();
    Platform::RegisterType<TutorialTestShop, Menu>();
    Platform::RegisterType<TutorialTestDeluxeShop, TutorialTestShop>();
}

/// A headless game on tests/data/game/tutorials at 1280 x 720, in its scene "Menus", with a tutorial of three
/// steps: "ONE" on the home menu, "TWO" on the shop (and its subclass), "THREE" on the home menu again.
class TutorialFixture : public testing::Test {
protected:
    TutorialFixture() {
        RegisterTutorialTestTypes();
        Platform::ApplicationOptions options;
        options.Headless = true;
        options.Sound = false;
        options.ContentDirectory = Testing::TestData() / "game" / "tutorials";
        options.DataDirectory = data.Path();
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
        World().LoadScene("Menus");
        Frames();
        using Platform::TypeOf;
        one = std::make_shared<JournalStep>("ONE", &TypeOf<TutorialTestHome>(), journal);
        two = std::make_shared<JournalStep>("TWO", &TypeOf<TutorialTestShop>(), journal);
        three = std::make_shared<JournalStep>("THREE", &TypeOf<TutorialTestHome>(), journal);
        tutorial = std::make_shared<JournalTutorial>(
            "TEST", "Test", std::vector<std::shared_ptr<Management::TutorialStep>>{one, two, three});
        Manager().AddTutorial(tutorial);
    }

    Platform::World& World() { return app->GetWorld(); }
    Platform::Input& Input() { return app->GetInput(); }
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    Management::TutorialManager& Manager() { return *Management::TutorialManager::Instance(); }
    TessaroEngine::Gui::MenuManager& Menus() { return *TessaroEngine::Gui::MenuManager::Instance(); }
    template <class T>
    T& Open() {
        T* menu = Menus().ActivateMenu<T>();
        if (!menu) throw std::runtime_error("no menu");
        return *menu;
    }
    /// A quick tap of the mouse: down and up in one batch, as a window sends them.
    void Click(Platform::Vector2 at) {
        Input().QueueMouseButton(0, true, at);
        Input().QueueMouseButton(0, false, at);
        Frames(2);
    }
    static Platform::Vector2 CentreOf(const Platform::Component& element) {
        return element.Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center();
    }
    /// The button of that name on the home menu.
    Platform::Button& HomeButton(TutorialTestHome& home, const std::string& name) {
        return *home.Owner().Find("Row/" + name)->GetComponent<Platform::Button>();
    }

    TempFolder data;
    std::unique_ptr<Platform::Application> app;
    std::vector<std::string> journal;
    std::shared_ptr<JournalStep> one, two, three;
    std::shared_ptr<JournalTutorial> tutorial;
};

}  // namespace Velmora::Testing
