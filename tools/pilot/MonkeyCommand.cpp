// monkey: plays at random, as an impatient player would, from a fresh save: taps (most on controls that are shown and
// take a press, some where the tutorial points, the rest anywhere), drags, keys, Escape, drive keys held down, resizes
// of the screen and focus lost and regained. Then it looks for the main menu by back presses and taps alone.
#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include <unistd.h>

#include "Controls.h"
#include "Pilot.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/app/Launch.h"
#include "platform/base/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"
#include "platform/services/LinkOpener.h"

namespace Velmora::Pilot {
namespace {

using Platform::Key;
using Platform::Vector2;

const std::string kMainMenuScene = "MainMenu";
constexpr double kWayBackSeconds = 300.0;  ///< game time to find the main menu after the play
constexpr double kStepSeconds = 1.5;       ///< between two tries on the way back

/// Screens a phone or a desktop window may have: landscape, wide, old, portrait and small.
const Platform::Vector2Int kSizes[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768},
                                       {720, 1280}, {800, 480},   {640, 360}};
constexpr Key kSteerKeys[] = {Key::Left, Key::Right, Key::A, Key::D};
constexpr Key kOtherKeys[] = {Key::Enter, Key::Space, Key::Tab, Key::Backspace, Key::B,
                              Key::C,     Key::M,     Key::P,   Key::Alpha1,    Key::F1};

TessaroEngine::Gui::Menu* ActiveMenu() {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    return menus ? menus->ActiveMenu() : nullptr;
}

class Monkey {
public:
    Monkey(const PilotOptions& options, std::string data) : options(options), data(std::move(data)) {
        random.seed(options.Seed);
    }
    ~Monkey() { Stop(); }
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// Starts the game on the save; false with the reason when it cannot.
    bool Start(std::string& error);
    void Play(double seconds);
    /// Back presses and taps until the main menu is in front; false when it is not within the time.
    bool FindMainMenu(double seconds);

    nlohmann::json MenusSeen() const { return nlohmann::json(std::vector<std::string>(menus.begin(), menus.end())); }
    int SceneLoads() const { return sceneLoads; }
    int Restarts() const { return restarts; }
    /// The scene and the menu in front, for a report.
    std::string WhereItIs();

private:
    Platform::Application& App() { return session->App(); }
    Platform::Input& Input() { return App().GetInput(); }
    void Stop();
    /// One frame, then a look at what the game shows.
    void Frames(int count);
    void Observe();
    /// A player who left through the quit box starts the game again.
    bool RestartIfQuit();
    void Act();

    void TapControl();
    bool TapTutorialPointer();
    void TapAnywhere();
    void Tap(Vector2 at);
    void Drag();
    void PressKey(Key key);
    void HoldDriveKeys();
    void ReleaseDriveKeys();
    void Resize();
    void LoseFocus();
    bool AtMainMenu();
    /// A tap on one of the shown controls of a menu, at random.
    bool TapWithin(TessaroEngine::Gui::Menu& menu);

    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
    }

    const PilotOptions& options;
    std::string data;
    std::unique_ptr<Session> session;
    Platform::EventToken loadToken;
    std::mt19937_64 random;
    std::map<std::string, int> taps;  ///< by the control's path: the less tapped, the likelier the next tap
    std::set<std::string> menus;
    std::vector<Key> held;
    int holdFrames = 0;
    int sceneLoads = 0;
    int restarts = 0;
};

bool Monkey::Start(std::string& error) {
    Stop();
    PilotOptions settings = options;
    settings.Data = data;
    session = std::make_unique<Session>(settings, false);
    if (!session->Started()) {
        error = session->Error();
        return false;
    }
    // Links to other games and stores stay in the game: a player's browser would open.
    Platform::SetLinkOpener([](const std::string& link) {
        Platform::Log::Info("The monkey did not open " + link + ".");
        return true;
    });
    loadToken = App().GetWorld().OnSceneLoaded.Subscribe([this](Platform::Scene& scene) {
        if (scene.Name() != kLoadingScene && !scene.Name().starts_with(kTilePrefix)) ++sceneLoads;
    });
    held.clear();
    holdFrames = 0;
    std::string first = Platform::FirstScene(App());
    if (first.empty()) {
        error = "the content names no first scene";
        return false;
    }
    App().GetWorld().LoadScene(first);
    return true;
}

void Monkey::Stop() {
    if (!session) return;
    App().GetWorld().OnSceneLoaded.Unsubscribe(loadToken);
    session.reset();
}

void Monkey::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        session->Frames(1);
        Observe();
        if (holdFrames > 0) {
            --holdFrames;
            if (holdFrames == 0) ReleaseDriveKeys();
        }
    }
}

void Monkey::Observe() {
    auto* manager = TessaroEngine::Gui::MenuManager::Instance();
    if (!manager) return;
    for (const auto& menu : manager->MenuStack()) {
        if (menu && !menu->IsDestroying() && menu->Owner().ActiveInHierarchy()) menus.insert(menu->Type().Name());
    }
}

bool Monkey::RestartIfQuit() {
    if (!App().IsQuitting()) return true;
    Platform::Log::Info("The monkey left the game through its quit box and starts it again.");
    ++restarts;
    std::string error;
    if (Start(error)) return true;
    Platform::Log::Error("The game did not start again: " + error);
    return false;
}

void Monkey::Play(double seconds) {
    const int frames = static_cast<int>(seconds * 60.0);
    for (int played = 0; played < frames;) {
        if (!RestartIfQuit()) return;
        Act();
        int wait = Between(6, 60);
        Frames(wait);
        played += wait;
    }
    ReleaseDriveKeys();
}

void Monkey::Act() {
    double roll = Uniform(0.0, 100.0);
    if (roll < 45.0) {
        TapControl();
    } else if (roll < 57.0) {
        if (!TapTutorialPointer()) TapControl();
    } else if (roll < 65.0) {
        TapAnywhere();
    } else if (roll < 70.0) {
        Drag();
    } else if (roll < 75.0) {
        PressKey(Key::Escape);
    } else if (roll < 78.0) {
        PressKey(Pick(kOtherKeys));
    } else if (roll < 93.0) {
        HoldDriveKeys();
    } else if (roll < 95.0) {
        Resize();
    } else if (roll < 97.0) {
        LoseFocus();
    } else {
        Frames(Between(60, 240));
    }
}

void Monkey::TapControl() {
    std::vector<Control> shown = ShownControls(App());
    if (shown.empty()) return TapAnywhere();
    // Controls seldom pressed yet are the likeliest: every screen a button leads to gets its turn.
    std::vector<double> weights;
    for (const Control& control : shown) {
        double count = taps[control.Name];
        weights.push_back(1.0 / ((1.0 + count) * (1.0 + count)));
    }
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    const Control& control = shown[choose(random)];
    ++taps[control.Name];
    Tap(control.At);
}

bool Monkey::TapTutorialPointer() {
    using Management::TutorialManager;
    auto* tutorials = TutorialManager::Instance();
    if (!TutorialManager::IsTutorialInProgress() || !tutorials || tutorials->Pointers().empty()) return false;
    const auto& pointer = tutorials->Pointers().back();
    if (!pointer || !pointer->Overlay || !pointer->Overlay->Owner().ActiveInHierarchy()) return false;
    Tap(pointer->Overlay->ScreenRect().Center());
    return true;
}

void Monkey::TapAnywhere() {
    Tap({static_cast<float>(Uniform(0.0, App().ScreenWidth() - 1.0)),
         static_cast<float>(Uniform(0.0, App().ScreenHeight() - 1.0))});
}

void Monkey::Tap(Vector2 at) {
    // Half of the taps are fingers, half the mouse.
    if (Chance(0.5)) {
        Input().QueueTouch(1, Platform::TouchPhase::Began, at);
        Frames(Between(1, 8));
        Input().QueueTouch(1, Platform::TouchPhase::Ended, at);
    } else {
        Input().QueueMouseButton(0, true, at);
        Frames(Between(1, 8));
        Input().QueueMouseButton(0, false, at);
    }
    Frames(1);
}

void Monkey::Drag() {
    Vector2 from{static_cast<float>(Uniform(0.0, App().ScreenWidth() - 1.0)),
                 static_cast<float>(Uniform(0.0, App().ScreenHeight() - 1.0))};
    Vector2 to{static_cast<float>(Uniform(0.0, App().ScreenWidth() - 1.0)),
               static_cast<float>(Uniform(0.0, App().ScreenHeight() - 1.0))};
    int steps = Between(3, 30);
    Input().QueueTouch(2, Platform::TouchPhase::Began, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Input().QueueTouch(2, Platform::TouchPhase::Moved, from + (to - from) * t);
        Frames(1);
    }
    Input().QueueTouch(2, Chance(0.9) ? Platform::TouchPhase::Ended : Platform::TouchPhase::Cancelled, to);
    Frames(1);
}

void Monkey::PressKey(Key key) {
    Input().QueueKey(key, true);
    Frames(Between(1, 4));
    Input().QueueKey(key, false);
    Frames(1);
}

void Monkey::HoldDriveKeys() {
    ReleaseDriveKeys();
    // Mostly forwards, now and then backwards; a turn and the nitro with it at times.
    held.push_back(Chance(0.8) ? (Chance(0.5) ? Key::Up : Key::W) : (Chance(0.5) ? Key::Down : Key::S));
    if (Chance(0.5)) held.push_back(Pick(kSteerKeys));
    if (Chance(0.2)) held.push_back(Key::Space);
    for (Key key : held) Input().QueueKey(key, true);
    holdFrames = Between(60, 480);
}

void Monkey::ReleaseDriveKeys() {
    for (Key key : held) Input().QueueKey(key, false);
    held.clear();
    holdFrames = 0;
}

void Monkey::Resize() {
    Platform::Vector2Int size = Pick(kSizes);
    App().SetScreenSize(size.x, size.y);
    Frames(1);
}

void Monkey::LoseFocus() {
    // Another app in front: focus goes, the game may go to the background, and both come back.
    bool background = Chance(0.5);
    App().SetFocus(false);
    Input().QueueFocus(false);
    if (background) App().SetPaused(true);
    Frames(Between(1, 120));
    if (background) App().SetPaused(false);
    App().SetFocus(true);
    Input().QueueFocus(true);
    Frames(1);
}

bool Monkey::AtMainMenu() {
    return App().GetWorld().ActiveScene().Name() == kMainMenuScene &&
           dynamic_cast<Gui::VmMainMenu*>(ActiveMenu()) != nullptr;
}

bool Monkey::TapWithin(TessaroEngine::Gui::Menu& menu) {
    std::vector<Control> own;
    for (const Control& control : ShownControls(App())) {
        for (const Platform::SceneObject* o = &control.Target->Owner(); o; o = o->Parent()) {
            if (o == &menu.Owner()) {
                own.push_back(control);
                break;
            }
        }
    }
    if (own.empty()) return false;
    Tap(own[static_cast<std::size_t>(Between(0, static_cast<int>(own.size()) - 1))].At);
    return true;
}

std::string Monkey::WhereItIs() {
    TessaroEngine::Gui::Menu* top = ActiveMenu();
    std::string where = "in scene \"" + App().GetWorld().ActiveScene().Name() + "\", ";
    where += top ? top->Type().Name() + " in front" : std::string("no menu in front");
    if (auto* box = dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(top))
        where += " saying \"" + box->Text() + "\"" + (box->Content() ? " with " + box->Content()->Type().Name() : "");
    if (Management::TutorialManager::IsTutorialInProgress()) where += ", a tutorial running";
    return where;
}

bool Monkey::FindMainMenu(double seconds) {
    ReleaseDriveKeys();
    Platform::Ref<TessaroEngine::Gui::Menu> previous;
    const int tries = static_cast<int>(seconds / kStepSeconds);
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (!RestartIfQuit()) return false;
        if (AtMainMenu()) return true;
        TessaroEngine::Gui::Menu* top = ActiveMenu();
        // Taken before any tap: a tap plays frames, in which the menu may go.
        const bool stayed = top && top == previous.Get();
        previous = top;
        Platform::Vector2 at{0.0f};
        auto tapIfShown = [&](Platform::Component* control) {
            if (!control || !Reachable(App(), *control, at)) return false;
            Tap(at);
            return true;
        };
        bool tapped = false;
        if (auto* pause = dynamic_cast<Gui::VmPauseMenu*>(top)) {
            tapped = tapIfShown(pause->QuitButton.Get()) || tapIfShown(pause->RetireButton.Get());
        } else if (top && top->BackButton) {
            tapped = tapIfShown(top->BackButton.Get());
        }
        if (!tapped && attempt % 3 == 2) tapped = TapTutorialPointer();
        // A menu that stayed in front through a back press is answered with one of its own buttons.
        if (!tapped && stayed) tapped = TapWithin(*top);
        if (!tapped) PressKey(Key::Escape);
        Frames(static_cast<int>(kStepSeconds * 60.0));
    }
    return AtMainMenu();
}

}  // namespace

int RunMonkey(const PilotOptions& options, double minutes, Report& report) {
    // The save outlives a game that was quit and started again.
    std::string data = options.Data;
    std::error_code ec;
    std::filesystem::path temporary;
    if (data.empty()) {
        temporary = std::filesystem::temp_directory_path(ec) / ("velmora-monkey-" + std::to_string(::getpid()));
        std::filesystem::remove_all(temporary, ec);
        std::filesystem::create_directories(temporary, ec);
        data = temporary.string();
    }
    {
        Monkey monkey(options, data);
        std::string error;
        if (!monkey.Start(error)) {
            report.Fail(error);
        } else {
            monkey.Play(minutes * 60.0);
            if (!monkey.FindMainMenu(kWayBackSeconds))
                report.Fail("the main menu could not be reached afterwards (" + monkey.WhereItIs() + ")");
            report.Json()["menus_seen"] = monkey.MenusSeen();
            report.Json()["scene_loads"] = monkey.SceneLoads();
            report.Json()["restarts"] = monkey.Restarts();
        }
    }
    if (!temporary.empty()) std::filesystem::remove_all(temporary, ec);
    return report.Finish();
}

}  // namespace Velmora::Pilot
