// match: one career mission from a prepared save to its result screen, driven with the keys; frames: the same in
// real time, drawn, to measure how fast the game draws it.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>

#include "CityTour.h"
#include "MatchDriver.h"
#include "MatchWatch.h"
#include "Pilot.h"
#include "engine/gameplay/Missions.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/MenuManager.h"
#include "engine/gui/menus/MessageBox.h"
#include "engine/tools/ResourcesManager.h"
#include "engine/vehicles/damage/AdvancedCarDamage.h"
#include "game/ai/agents/derby/racing/Path.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/ChunkDefaultGameMode.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gameplay/modes/DerbyRaceGameMode.h"
#include "game/gameplay/modes/EndlessGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "game/gui/menus/VmPauseMenu.h"
#include "game/gui/menus/endless/EndlessGameOverMenu.h"
#include "game/gui/menus/endless/EndlessWaveResultMenu.h"
#include "game/management/GarageManager.h"
#include "game/management/PlayerProfile.h"
#include "game/management/VmMissionManager.h"
#include "game/management/tutorials/TutorialManager.h"
#include "game/shop/ShopManager.h"
#include "platform/canvas/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {
namespace {

using Gameplay::DerbyGameMode;

constexpr double kMaxMatchSeconds = 15.0 * 60.0;    ///< game seconds before the pilot gives up
constexpr double kMaxEndlessSeconds = 40.0 * 60.0;  ///< the waves go on for as long as the player lasts
constexpr double kMaxLoadSeconds = 30.0;
constexpr double kCrippledSeconds = 20.0;      ///< of trying on with a car beyond driving before the pilot retires it
constexpr float kStuckRadius = 4.0f;           ///< m: a car that stays this near one spot is getting nowhere
constexpr double kStuckSeconds = 40.0;         ///< game seconds of getting nowhere before the pilot retires
constexpr double kRetireSeconds = 8.0 * 60.0;  ///< game seconds of a match before the pilot retires

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double PeakRssMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/// A save past the tutorials, with the car of garage slot `slotNumber` bought, selected and, when `maxed`, carrying
/// every upgrade that adds levels; and coins for the mission's fee.
bool PrepareSave(const MatchOptions& match, const Gameplay::DerbyMission* mission, Report& report) {
    auto* garage = Management::GarageManager::Instance();
    auto* profile = Management::PlayerProfile::Instance();
    if (!garage || !profile) {
        report.Fail("the garage or the profile is missing");
        return false;
    }
    for (const auto& tutorial : Management::TutorialManager::Instance()->Tutorials())
        if (tutorial) tutorial->SetCompleted(true, false);
    Management::CarSlot* slot = garage->GetCarSlot(match.Car);
    if (!slot || !slot->Car()) {
        report.Fail("there is no garage slot " + std::to_string(match.Car) + " with a car");
        return false;
    }
    slot->IsUnlocked = true;
    auto* shop = Shop::ShopManager::Instance();
    if (match.Maxed && garage->CarUpgradeDatabase && shop) {
        // Bought for the slot and installed: an upgrade counts only once the shop holds it as available.
        const Management::CarUpgradeDatabase& upgrades = *garage->CarUpgradeDatabase;
        for (const auto* group : {&upgrades.Armor, &upgrades.Brakes, &upgrades.Engine, &upgrades.Wheels})
            for (const auto& upgrade : *group) {
                if (!upgrade || upgrade->IsSelectableWhenUnlocked()) continue;
                if (!shop->IsAvailable(*upgrade, slot->ShopID()))
                    shop->PurchaseNoCharge(*upgrade, slot->ShopID(), /*avertPaywall=*/true);
                slot->EnsureHasUpgrade(*upgrade);
            }
    }
    slot->SaveToPreferences();
    Gameplay::EndlessGameMode::SetTutorialCompleted(true);
    garage->SetSelectedCarSlot(match.Car);
    if (mission && profile->Dollars() < mission->EntryFee) profile->SetDollars(mission->EntryFee);
    profile->Save();
    return true;
}

/// Beyond driving: both front wheels gone (it cannot steer), or more than half of its wheels.
bool IsCrippled(const Cars::DerbyCar& car) {
    const auto& wheels = car.WheelData();
    auto broken = std::count_if(wheels.begin(), wheels.end(), [](const auto& wheel) { return wheel.IsBroken; });
    bool steerless = wheels.size() >= 2 && wheels[0].IsBroken && wheels[1].IsBroken;
    return steerless || broken * 2 > static_cast<long>(wheels.size());
}

std::vector<Platform::Vector3> RoadOf(const DerbyGameMode& mode) {
    std::vector<Platform::Vector3> road;
    const auto* race = dynamic_cast<const Gameplay::DerbyRaceGameMode*>(&mode);
    if (!race || !race->Path) return road;
    TessaroEngine::Tools::TransformCollection& nodes = race->Path->Nodes();
    for (std::size_t i = 0; i < nodes.Count(); ++i) road.push_back(nodes[i].Position());
    return road;
}

}  // namespace

int RunMatch(const PilotOptions& options, const MatchOptions& match, Report& report, bool realTime) {
    Session session(options, realTime);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    session.Frames(2);
    TessaroEngine::Gameplay::Mission* mission = FindMission(match.Mission);
    if (!mission) {
        report.Fail("there is no mission \"" + match.Mission + "\"");
        return report.Finish();
    }
    auto* derby = dynamic_cast<Gameplay::DerbyMission*>(mission);
    if (!PrepareSave(match, derby, report)) return report.Finish();

    TessaroEngine::Gameplay::MissionManager::SetMission(mission, true);
    Management::VmMissionManager::StartMission(false);
    if (dynamic_cast<const Gameplay::ChunkDefaultGameMode*>(mission->GameMode.Get())) {
        if (match.LayoutSize > 0 && !UseTestLayout(session, match.LayoutSize, report)) return report.Finish();
        return RunCityTour(session, report, options.Seed, match, realTime);
    }
    DriveMission(session, match, report, realTime, report.Json());
    return report.Finish();
}

bool DriveMission(Session& session, const MatchOptions& match, Report& report, bool realTime, nlohmann::json& json) {
    Platform::Application& app = session.App();
    const TessaroEngine::Gameplay::Mission* mission = TessaroEngine::Gameplay::MissionManager::Mission();
    double maxSeconds = mission && dynamic_cast<const Gameplay::EndlessGameMode*>(mission->GameMode.Get())
                            ? kMaxEndlessSeconds
                            : kMaxMatchSeconds;
    MatchWatch watch;
    MatchDriver driver;
    KeyHands hands(app.GetInput());
    double startCpu = CpuSeconds();
    auto startWall = std::chrono::steady_clock::now();
    double startGame = -1.0;
    std::vector<double> frameMs;  ///< wall time of each frame of the match, drawn
    double worstFrameMs = 0.0;
    double worstFrameAt = 0.0;  ///< game seconds into the match of the slowest frame
    long long frames = 0, triangles = 0, casters = 0, surfaceLights = 0;
    bool finished = false, tappedNext = false, retired = false;
    Platform::Vector3 anchor{0.0f};  ///< where the pilot's car was when it last got anywhere
    double anchorTime = 0.0;
    int place = -1;
    bool gaveUp = false;
    std::vector<Platform::Vector3> road;
    auto last = std::chrono::steady_clock::now();
    const double loopStart = app.GetWorld().Time.Time();
    // A car beyond driving is retired from the pause menu, as a player would when the others leave the wreck alone.
    double crippledFor = 0.0;
    bool retiring = false;

    while (true) {
        double dt = 1.0 / 60.0;
        if (realTime) {
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (frames > 1) {
                if (dt * 1000.0 > worstFrameMs) worstFrameAt = app.GetWorld().Time.Time() - startGame;
                worstFrameMs = std::max(worstFrameMs, dt * 1000.0);
                frameMs.push_back(dt * 1000.0);
            }
        }
        app.Frame(dt);
        bool playing = startGame >= 0.0;  // frames of the match only, not of the loading
        if (playing) ++frames;
        if (playing && realTime && app.GetRenderer()) {
            const Platform::RenderStats& drawn = app.GetRenderer()->Stats();
            triangles += drawn.Triangles;
            casters += drawn.ShadowCasters;
            surfaceLights += drawn.SurfaceLights;
        }
        DerbyGameMode* mode = DerbyGameMode::Instance();
        double gameTime = app.GetWorld().Time.Time();
        if (!mode) {
            if (startGame < 0.0 && gameTime - loopStart > kMaxLoadSeconds) {
                report.Fail("the mission's game mode did not start");
                gaveUp = true;
                break;
            }
            continue;
        }
        if (startGame < 0.0) {
            // The match starts here: the level has loaded and its mode has woken.
            startGame = gameTime;
            startCpu = CpuSeconds();
            startWall = std::chrono::steady_clock::now();
            road = RoadOf(*mode);
        }
        double played = gameTime - startGame;
        watch.Observe(*mode, app.GetWorld().Time.DeltaTime());

        auto* menus = TessaroEngine::Gui::MenuManager::Instance();
        TessaroEngine::Gui::Menu* active = menus ? menus->ActiveMenu() : nullptr;
        // The results, or a box over them (a level-up's reward) once the place screen has been left.
        bool boxOverResults = tappedNext && dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(active);
        if (dynamic_cast<Gui::GeneralGameOverMenu*>(active) || dynamic_cast<Gui::EndlessGameOverMenu*>(active) ||
            boxOverResults) {
            finished = true;
            break;
        }
        // A wave's result: read its bonus lines, then Next.
        if (auto* result = dynamic_cast<Gui::EndlessWaveResultMenu*>(active);
            result && result->ButtonNext && result->ButtonNext->Owner().ActiveInHierarchy()) {
            hands.ReleaseAll();
            session.Play(2.0);
            if (auto at = ScreenPoint(*result->ButtonNext)) Tap(session, *at);
            continue;
        }
        // A notice over the place screen (the progress could not be saved) is read and closed.
        if (auto* box = dynamic_cast<TessaroEngine::Gui::Menus::MessageBox*>(active);
            box && !tappedNext && mode->HasFinished() && box->Buttons().size() == 1) {
            hands.ReleaseAll();
            session.Play(1.0);
            if (!TapWhenShown(session, box->Buttons()[0].Get())) session.Play(1.0);
            continue;
        }
        if (auto* end = dynamic_cast<Gui::EndPositionMenu*>(active); end && !tappedNext && end->ButtonNext) {
            hands.ReleaseAll();
            session.Play(1.0);  // the screen has come in and been read
            if (auto at = ScreenPoint(*end->ButtonNext)) Tap(session, *at);
            tappedNext = true;
            continue;
        }
        Cars::DerbyCar* car = mode->PlayerCar();
        auto* endless = dynamic_cast<Gameplay::EndlessGameMode*>(mode);
        // A cutscene is watched, hands off.
        bool watching = endless && endless->IsCutsceneModeEnabled();
        // A match that goes nowhere is given up from the pause menu too, in the career.
        if (match.RetireWhenStuck && car && !retired && !mode->HasFinished()) {
            if (Platform::Math::Magnitude(car->Owner().Position() - anchor) > kStuckRadius) {
                anchor = car->Owner().Position();
                anchorTime = played;
            }
            if (played - anchorTime > kStuckSeconds || played > kRetireSeconds) {
                hands.ReleaseAll();
                PressKey(session, Platform::Key::Escape);
                retiring = retired = true;
                continue;
            }
        }
        if (auto* pause = dynamic_cast<Gui::VmPauseMenu*>(active); pause && retiring) {
            if (pause->RetireButton && pause->RetireButton->Owner().ActiveInHierarchy())
                if (auto at = ScreenPoint(*pause->RetireButton)) Tap(session, *at);
            retiring = false;
            continue;
        }
        if (car && !mode->HasFinished() && !match.Idle && !watching) {
            hands.Apply(driver.Decide(Look(*mode, *car, road), static_cast<float>(dt)), static_cast<float>(dt));
            crippledFor = IsCrippled(*car) ? crippledFor + dt : 0.0;
            if (crippledFor > kCrippledSeconds) {
                crippledFor = 0.0;
                hands.ReleaseAll();
                PressKey(session, Platform::Key::Escape);
                retiring = true;
            } else if (auto* hud = mode->HudCar(); hud && hud->IsRespawnButtonEnabled() && hud->ButtonRespawn) {
                if (auto at = ScreenPoint(*hud->ButtonRespawn)) Tap(session, *at);
            }
        } else {
            hands.ReleaseAll();
        }
        if (played > maxSeconds) {
            report.Fail("the match did not reach its result screen");
            gaveUp = true;
            break;
        }
        if (realTime &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall).count() > match.Seconds)
            break;
    }
    DerbyGameMode* mode = DerbyGameMode::Instance();
    if (mode && mode->PlayerCar()) place = mode->FindPositionInRankings(mode->PlayerCar());
    double cpu = CpuSeconds() - startCpu;
    if (realTime) {
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall).count();
        json["fps"] = wall > 0.0 ? static_cast<double>(frames) / wall : 0.0;
        json["cpu_ms_per_frame"] = frames > 0 ? cpu * 1000.0 / static_cast<double>(frames) : 0.0;
        double median = Median(frameMs);
        json["worst_frame_ms"] = worstFrameMs;
        json["worst_frame_at"] = worstFrameAt;
        json["frame_ms_median"] = median;
        json["frames_over_three_medians"] =
            std::count_if(frameMs.begin(), frameMs.end(), [&](double ms) { return ms > 3.0 * median; });
        json["triangles"] = frames > 0 ? triangles / frames : 0;
        json["shadow_casters"] = frames > 0 ? casters / frames : 0;
        json["surface_lights"] = frames > 0 ? surfaceLights / frames : 0;
        json["peak_rss_mib"] = PeakRssMib();
    } else {
        json["finished"] = finished;
        json["place"] = place;
        json["cars"] = mode ? static_cast<int>(mode->SpawnedCars().size()) : 0;
        if (auto* endless = dynamic_cast<Gameplay::EndlessGameMode*>(mode))
            json["wave"] = endless->CurrentWave();
        else
            json["wave"] = nullptr;
        json["game_seconds"] = startGame < 0.0 ? 0.0 : app.GetWorld().Time.Time() - startGame;
        json["cpu_seconds"] = cpu;
        json["longest_stall_seconds"] = watch.LongestStall();
        json["longest_stall_car"] = watch.LongestStallWhere();
        json["escapes"] = watch.Escapes();
        json["state_hash"] = mode ? watch.StateHash(*mode) : std::string();
    }
    return !gaveUp;
}

}  // namespace Velmora::Pilot
