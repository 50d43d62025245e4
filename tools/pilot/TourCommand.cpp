// tour: a picture of every level in play and of every car, drawn offscreen at the requested size.
#include <algorithm>
#include <filesystem>
#include <functional>

#include "CarPhotos.h"
#include "Pilot.h"
#include "engine/core/TessaroCore.h"
#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/tools/ResourcesManager.h"
#include "game/city/ChunkStreamingManager.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/gui/garage/CarSelectionMenu.h"
#include "game/gui/garage/CarUpgradeMenu.h"
#include "game/gui/mainmenu/VmMainMenu.h"
#include "game/gui/map/MissionSelectMenu.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/gui/shop/ShopMenu.h"
#include "game/management/tutorials/TutorialManager.h"
#include "platform/canvas/RectTransform.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {

namespace {

/// The tour's --only that shoots the cars and no scene.
const std::string kCarsOnly = "cars";

/// The ground a level is played on: the world manager's, when a gameplay scene names it.
const Platform::MeshRenderer* LevelGround() {
    auto* world = TessaroEngine::Core::Manager<TessaroEngine::Gameplay::WorldManager>::Instance();
    if (!world || !world->IsGameplayScene || !world->Ground) return nullptr;
    return world->Ground.Get();
}

bool IsEndless(const TessaroEngine::Gameplay::Mission* mission) {
    return mission && dynamic_cast<const Gameplay::EndlessGameMode*>(mission->GameMode.Get());
}

/// Two more pictures of a level, drawn by a camera of the tour's own over whatever the game shows: from a player's
/// height where the scene's main camera stands, looking as it looks, and from above the ground.
void ShootLevelViews(Platform::World& world, const Platform::MeshRenderer& ground,
                     const std::function<void(const std::string&)>& shoot, const std::string& name) {
    Platform::Bounds b = ground.Bounds();
    Platform::Vector3 centre(b.Center.x, 0.0f, b.Center.z);
    Platform::SceneObject* main = world.FindWithTag("MainCamera");
    Platform::SceneObject& eye = world.CreateObject("TourCamera");
    auto& camera = eye.AddComponent<Platform::Camera>();
    camera.Depth = 100.0f;
    camera.FieldOfView = 60.0f;
    camera.FarClip = 700.0f;
    if (main) {
        Platform::Vector3 at = main->Position(), ahead = main->Forward();
        eye.SetPosition({at.x, b.Max().y + 1.6f, at.z});
        eye.LookAt(eye.Position() + Platform::Vector3(ahead.x, 0.0f, ahead.z) * 10.0f);
    } else {
        eye.SetPosition(centre + Platform::Vector3(-b.Extents.x * 0.5f, 1.6f, -b.Extents.z * 0.5f));
        eye.LookAt(centre + Platform::Vector3(0.0f, 1.0f, 0.0f));
    }
    shoot(name + "-player");
    float height = std::max(b.Extents.x, b.Extents.z) * 1.1f;
    eye.SetPosition(centre + Platform::Vector3(0.0f, height, -height * 0.7f));
    eye.LookAt(centre);
    shoot(name + "-above");
    world.Destroy(eye);
}

/// A tap with the mouse where a canvas element is drawn.
void Tap(Session& session, const Platform::Component& element) {
    auto* rect = element.Owner().GetComponent<Platform::RectTransform>();
    if (!rect) return;
    Platform::Vector2 at = rect->ScreenRect().Center();
    session.App().GetInput().QueueMouseButton(0, true, at);
    session.App().GetInput().QueueMouseButton(0, false, at);
    session.Play(1.5);
}

/// The main tutorial as a new player meets it, from the welcome to the boost shop, each step pressed through its
/// pointer; then the tutorial is left and the menus go back to the main menu.
void ShootTutorialScreens(Session& session, const std::function<void(const std::string&)>& shoot,
                          const std::string& name, Velmora::Gui::VmMainMenu& main) {
    using Velmora::Management::TutorialManager;
    using Velmora::Management::TutorialStep;
    if (!TutorialManager::IsTutorialInProgress()) return;
    session.Play(1.5);
    shoot(name + "-tutorial-1");
    auto* box = TutorialStep::MessageBox();
    if (box && !box->Buttons().empty() && box->Buttons().front()) Tap(session, *box->Buttons().front());
    constexpr int LastShot = 7;  // the boost shop's Start: pressing it would leave for the race
    for (int shot = 2; shot <= LastShot && TutorialManager::IsTutorialInProgress(); ++shot) {
        shoot(name + "-tutorial-" + std::to_string(shot));
        const auto& pointers = TutorialManager::Instance()->Pointers();
        if (shot == LastShot || pointers.empty() || !pointers.back()->Overlay) break;
        Tap(session, *pointers.back()->Overlay);
    }
    TutorialManager::StopTutorial();
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    for (int i = 0; i < 8 && menus->ActiveMenu() && menus->ActiveMenu() != &main; ++i) {
        menus->ActiveMenu()->Close();
        session.Play(0.5);
    }
}

template <typename T>
T* ActiveMenu() {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    return menus ? dynamic_cast<T*>(menus->ActiveMenu()) : nullptr;
}

/// Taps a control where it is drawn and lets the next screen come in.
void Press(Session& session, Platform::Component* control) {
    if (TapWhenShown(session, control)) session.Play(1.5);
}

/// The garage from the main menu: the first car, the next one (locked), the upgrades, and the shop from there.
void ShootGarageScreens(Session& session, const std::function<void(const std::string&)>& shoot, const std::string& name,
                        Velmora::Gui::VmMainMenu& main) {
    Press(session, main.GarageButton.Get());
    auto* cars = ActiveMenu<Velmora::Gui::CarSelectionMenu>();
    if (!cars) return;
    shoot(name + "-garage");
    Press(session, cars->ButtonNextCar.Get());
    shoot(name + "-garage-locked");
    Press(session, cars->ButtonPreviousCar.Get());
    Press(session, cars->ButtonUpgrade.Get());
    if (auto* upgrades = ActiveMenu<Velmora::Gui::CarUpgradeMenu>()) {
        shoot(name + "-upgrades");
        Press(session, upgrades->ButtonShop.Get());
        if (ActiveMenu<Velmora::Gui::ShopMenu>()) shoot(name + "-shop");
    }
}

/// A match's own screens: the pause menu, then, after retiring, the result and the game-over screens.
void ShootMatchScreens(Session& session, const std::function<void(const std::string&)>& shoot,
                       const std::string& name) {
    PressKey(session, Platform::Key::Escape);
    session.Play(1.0);
    auto* pause = ActiveMenu<Velmora::Gui::VmPauseMenu>();
    if (!pause) return;
    shoot(name + "-pause");
    Press(session, pause->RetireButton.Get());
    session.Play(4.0);
    auto* result = ActiveMenu<Velmora::Gui::EndPositionMenu>();
    if (!result) return;
    shoot(name + "-result");
    Press(session, result->ButtonNext.Get());
    session.Play(2.0);
    CloseAdCard(session);
    session.Play(0.5);
    shoot(name + "-game-over");
}

/// The main menu's screens: the career's map on its first event and on the oval, the settings, and the quit box.
void ShootMainMenuScreens(Session& session, const std::function<void(const std::string&)>& shoot,
                          const std::string& name) {
    auto* menus = TessaroEngine::Gui::MenuManager::Instance();
    auto* main = menus ? dynamic_cast<Velmora::Gui::VmMainMenu*>(menus->ActiveMenu()) : nullptr;
    if (!main || !main->StartButton || !main->SettingsButton) return;
    ShootTutorialScreens(session, shoot, name, *main);
    Tap(session, *main->StartButton);
    shoot(name + "-map");
    if (auto* map = Velmora::Gui::MissionSelectMenu::Instance()) {
        if (map->MissionSlots().size() > 2) {
            Tap(session, *map->MissionSlots()[2]);
            shoot(name + "-map-oval");
        }
        if (map->ButtonBack) Tap(session, *map->ButtonBack);
    }
    ShootGarageScreens(session, shoot, name, *main);
    for (int i = 0; i < 4 && !ActiveMenu<Velmora::Gui::VmMainMenu>(); ++i) {
        PressKey(session, Platform::Key::Escape);
        session.Play(1.5);
    }
    Tap(session, *main->SettingsButton);
    shoot(name + "-options");
    session.App().GetInput().QueueKey(Platform::Key::Escape, true);
    session.App().GetInput().QueueKey(Platform::Key::Escape, false);
    session.Play(1.5);
    session.App().GetInput().QueueKey(Platform::Key::Escape, true);
    session.App().GetInput().QueueKey(Platform::Key::Escape, false);
    session.Play(1.5);
    shoot(name + "-quit");
}

}  // namespace

int RunTour(const PilotOptions& options, Report& report) {
    Session session(options, true);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    Platform::Application& app = session.App();
    Platform::RenderSystem* renderer = app.GetRenderer();
    if (!renderer || !renderer->HasWindow()) {
        report.Fail("no window to draw in");
        return report.Finish();
    }
    std::error_code ec;
    std::filesystem::create_directories(options.Out, ec);
    nlohmann::json files = nlohmann::json::array();
    auto shoot = [&](const std::string& name) {
        std::string file = (std::filesystem::path(options.Out) / ("scene-" + name + ".png")).string();
        renderer->QueueScreenshot(file);
        session.Frames(1);
        if (std::filesystem::exists(file, ec))
            files.push_back(file);
        else
            report.Fail("no picture of scene \"" + name + "\"");
    };
    std::vector<std::string> matchKindsShot;
    const bool carsOnly = options.Only == kCarsOnly;
    for (const std::string& name : app.Content().SceneNames()) {
        if (carsOnly) break;
        if (name == kLoadingScene) continue;
        if (!options.Only.empty() && name.find(options.Only) == std::string::npos) continue;
        // A city tile is seen in the city, which loads it beside itself.
        if (name.starts_with(kTilePrefix)) continue;
        TessaroEngine::Gameplay::Mission* mission = FirstMissionIn(name);
        TessaroEngine::Gameplay::MissionManager::SetMission(mission, false);
        // The endless level is toured as a first play: its pages come first.
        if (IsEndless(mission)) Gameplay::EndlessGameMode::SetTutorialCompleted(false);
        auto* core = TessaroEngine::Core::TessaroCore::Instance();
        if (core && app.Content().HasScene(kLoadingScene)) {
            // The loading scene, caught while its bar moves.
            core->LoadLevel(name);
            session.Play(0.4);
            if (app.GetWorld().ActiveScene().Name() == kLoadingScene) shoot(kLoadingScene + "-" + name);
        }
        if (!session.GoTo(name)) {
            report.Fail("scene \"" + name + "\" did not load");
            continue;
        }
        if (IsEndless(mission)) {
            TourEndless(session, *mission, shoot, [&] {
                if (const Platform::MeshRenderer* ground = LevelGround())
                    ShootLevelViews(app.GetWorld(), *ground, shoot, name);
            });
            TessaroEngine::Gameplay::MissionManager::SetMission(nullptr, false);
            continue;
        }
        // The city goes on loading its first tiles behind its own bar.
        bool streamed = City::ChunkStreamingManager::Instance() != nullptr;
        if (streamed) {
            session.Play(0.3);
            shoot(name + "-streaming");
        }
        // Let it settle: cars land, particles fill, the camera arrives; a match runs past its countdown.
        session.Play(mission ? 7.0 : 2.0);
        shoot(name);
        ShootMainMenuScreens(session, shoot, name);
        // A streamed city has no whole ground to look at from above: what is there is what the car sees.
        if (const Platform::MeshRenderer* ground = streamed ? nullptr : LevelGround()) {
            ShootLevelViews(app.GetWorld(), *ground, shoot, name);
        }
        // The screens of a match, once for a derby and once for a race.
        if (mission && !streamed) {
            std::string kind = MissionKind(*mission);
            if (std::find(matchKindsShot.begin(), matchKindsShot.end(), kind) == matchKindsShot.end()) {
                matchKindsShot.push_back(kind);
                ShootMatchScreens(session, shoot, name);
            }
        }
        TessaroEngine::Gameplay::MissionManager::SetMission(nullptr, false);
    }
    if (options.Only.empty() || carsOnly) ShootCars(session, report, options.Out, files);
    report.Json()["files"] = files;
    return report.Finish();
}

}  // namespace Velmora::Pilot
