#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../cars/ProvingGround.h"
#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "engine/gameplay/WorldManager.h"
#include "engine/gui/Bar.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "game/ai/AIManager.h"
#include "game/ai/DriverDatabase.h"
#include "game/ai/DriverProfile.h"
#include "game/ai/RaceCarAISettingsDatabase.h"
#include "game/gameplay/DerbyMission.h"
#include "game/gameplay/modes/DerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "game/gui/hud/MessageHudPart.h"
#include "game/gui/menus/EndPositionMenu.h"
#include "game/gui/menus/GameOverCauseMenu.h"
#include "game/gui/menus/GeneralGameOverMenu.h"
#include "platform/canvas/Image.h"
#include "platform/render/text/TextMesh.h"
#include "support/LogCapture.h"

namespace Velmora::Testing {

/// A derby on the proving ground's floor: spawn points in a row, a driver database of shipped cars, a derby mission
/// and a game mode made from a template, as the mission manager makes it. Time is stepped, never waited for.
class MatchFixture : public ProvingGround {
protected:
    static constexpr float SpawnSpacing = 8.0f;  ///< m between two spawn points
    static constexpr const char* FirstCar = "Cars/Dustrunner";

    MatchFixture() {
        // The AI manager is placed in the scene before the core starts, as a level holds it.
        Platform::SceneObject& managers = World().CreateObject("Managers");
        Platform::SceneObject& holder = World().CreateObject("AIManager");
        holder.SetActive(false);
        holder.SetParent(&managers);
        auto& ai = holder.AddComponent<AI::AIManager>();
        database = std::make_unique<AI::DriverDatabase>();
        settings = std::make_unique<AI::RaceCarAISettingsDatabase>();
        ai.DriverDatabase = Platform::Ref<AI::DriverDatabase>(database.get());
        ai.RaceCarAISettingsDatabase = Platform::Ref<AI::RaceCarAISettingsDatabase>(settings.get());
        // So is its world manager, which marks it a gameplay scene.
        Platform::SceneObject& worldHolder = World().CreateObject("WorldManager");
        worldHolder.SetActive(false);
        worldHolder.SetParent(&managers);
        worldHolder.AddComponent<TessaroEngine::Gameplay::WorldManager>().IsGameplayScene = true;
        // So is a menu manager with the two result screens.
        Platform::SceneObject& menuHolder = World().CreateObject("MenuManager");
        menuHolder.SetActive(false);
        menuHolder.SetParent(&managers);
        auto& menuDatabase = menuHolder.AddComponent<TessaroEngine::Gui::MenuDatabase>();
        menuDatabase.Menus.emplace_back(&MenuTemplate<Gui::EndPositionMenu>());
        menuDatabase.Menus.emplace_back(&MenuTemplate<Gui::GameOverCauseMenu>());
        menuDatabase.Menus.emplace_back(&MenuTemplate<Gui::GeneralGameOverMenu>());
        menuHolder.AddComponent<TessaroEngine::Gui::MenuManager>().MenuDatabase =
            Platform::Ref<TessaroEngine::Gui::MenuDatabase>(&menuDatabase);
        MainCamera();
        holder.SetActive(true);
        worldHolder.SetActive(true);
        menuHolder.SetActive(true);
        if (auto* menus = TessaroEngine::Gui::MenuManager::Instance())
            menus->OnMenuActivated.Subscribe(
                [this](TessaroEngine::Gui::Menu& menu) { openedMenus.push_back(menu.Type().Name()); });
        RegisterHudTemplates();
        Frames(1);
    }

    /// Bare HUD parts, so that the modes find every part they push into.
    void RegisterHudTemplates() {
        auto* hud = TessaroEngine::Gui::HudManager::Instance();
        if (!hud) throw std::runtime_error("no HUD manager");
        AddHudTemplate<Gui::MessageHudPart>(*hud);
        if (Gui::CarHudPart* car = AddHudTemplate<Gui::CarHudPart>(*hud)) {
            auto& fill = car->Owner().AdoptChild(std::make_unique<Platform::SceneObject>("NitroFill"));
            car->NitroFillImage = Platform::Ref<Platform::Image>(&fill.AddComponent<Platform::Image>());
            auto button = [&](const char* name) {
                auto& child = car->Owner().AdoptChild(std::make_unique<Platform::SceneObject>(name));
                return Platform::Ref<TessaroEngine::Input::UiInputButton>(
                    &child.AddComponent<TessaroEngine::Input::UiInputButton>());
            };
            car->ButtonPedalAccel = button("ButtonPedalAccel");
            car->ButtonPedalReverse = button("ButtonPedalReverse");
            car->ButtonArrowLeft = button("ButtonArrowLeft");
            car->ButtonArrowRight = button("ButtonArrowRight");
            car->ButtonPedalAccelGyro = button("ButtonPedalAccelGyro");
            car->ButtonPedalReverseGyro = button("ButtonPedalReverseGyro");
            car->ButtonNitro = button("ButtonNitro");
        }
        AddHudTemplate<Gui::CountdownHudPart>(*hud);
        Gui::DerbyHudPart* derby = AddHudTemplate<Gui::DerbyHudPart>(*hud);
        if (!derby) return;
        auto text = [&](const char* name) {
            auto& child = derby->Owner().AdoptChild(std::make_unique<Platform::SceneObject>(name));
            return Platform::Ref<Platform::TextMesh>(&child.AddComponent<Platform::TextMesh>());
        };
        derby->HealthText = text("HealthText");
        derby->TextDestructionPosition = text("TextDestructionPosition");
        derby->TextRacePosition = text("TextRacePosition");
        derby->TextRaceLap = text("TextRaceLap");
        derby->TextLapTime = text("TextLapTime");
        auto bar = [&](const char* name) {
            auto& child = derby->Owner().AdoptChild(std::make_unique<Platform::SceneObject>(name));
            return Platform::Ref<TessaroEngine::Gui::Bar>(&child.AddComponent<TessaroEngine::Gui::Bar>());
        };
        derby->HealthBar = bar("HealthBar");
        derby->ArmorBar = bar("ArmorBar");
    }

    template <class T>
    T& MenuTemplate() {
        auto& holder =
            menuTemplates.emplace_back(std::make_unique<Platform::SceneObject>(Platform::TypeOf<T>().Name()));
        return holder->template AddComponent<T>();
    }

    /// A bare template of the part, unless the content has one; null then.
    template <class T>
    T* AddHudTemplate(TessaroEngine::Gui::HudManager& hud) {
        if (hud.template GetHudPartTemplate<T>(false)) return nullptr;
        auto& holder = hudTemplates.emplace_back(std::make_unique<Platform::SceneObject>(Platform::TypeOf<T>().Name()));
        T& part = holder->template AddComponent<T>();
        hud.RegisterTemplate(part);
        return &part;
    }

    /// Spawn points along x, facing +z.
    void AddSpawnPoints(int count) {
        for (int i = 0; i < count; ++i) {
            Platform::SceneObject& point = World().CreateObject("SpawnPoint" + std::to_string(spawnPoints.size()));
            point.SetPosition({static_cast<float>(spawnPoints.size()) * SpawnSpacing, 0.5f, 0.0f});
            spawnPoints.emplace_back(&point);
        }
    }

    /// The AI manager with one driver per car, named "Driver1", "Driver2"...
    void AddDrivers(const std::vector<std::string>& cars) {
        for (const std::string& car : cars) {
            Platform::SceneObject& o =
                World().CreateObject("Driver" + std::to_string(database->DriverProfiles.size() + 1));
            auto& profile = o.AddComponent<AI::DriverProfile>();
            profile.Name = o.Name;
            profile.CarTemplate = Content().LoadTemplate(car, Platform::LoadMode::GameAssetsOnly);
            database->DriverProfiles.emplace_back(&profile);
        }
    }

    /// The current mission, tracked.
    Gameplay::DerbyMission& UseMission(int opponents, int laps = 0) {
        Platform::SceneObject& o = World().CreateObject("Mission");
        auto& mission = o.AddComponent<Gameplay::DerbyMission>();
        mission.ID = "TEST_MISSION";
        mission.Name = "Test mission";
        mission.Number = 7;
        mission.Opponents = opponents;
        mission.Laps = laps;
        mission.AIDifficulty = 0.5f;
        TessaroEngine::Gameplay::MissionManager::SetMission(&mission, true);
        return mission;
    }

    /// A template of the mode, outside the world, with the spawn points; change it before StartMode.
    template <class T>
    T& ModeTemplate() {
        modeTemplate = std::make_unique<Platform::SceneObject>("DerbyMode");
        T& mode = modeTemplate->AddComponent<T>();
        for (const auto& point : spawnPoints) mode.SpawnPoints.push_back(point);
        return mode;
    }

    /// The mode made from the template by the scene's game mode manager, woken and started.
    template <class T>
    T& StartMode() {
        auto* manager = TessaroEngine::Gameplay::GameModeManager::Instance();
        if (!manager) throw std::runtime_error("no game mode manager");
        manager->SetGameMode(*modeTemplate->GetComponent<T>(), true);
        T* mode = manager->GetGameMode<T>();
        if (!mode) throw std::runtime_error("the game mode was not made");
        return *mode;
    }

    std::vector<Platform::Ref<Platform::SceneObject>> spawnPoints;
    std::unique_ptr<AI::DriverDatabase> database;
    std::unique_ptr<AI::RaceCarAISettingsDatabase> settings;
    std::unique_ptr<Platform::SceneObject> modeTemplate;
    std::vector<std::unique_ptr<Platform::SceneObject>> hudTemplates;
    std::vector<std::unique_ptr<Platform::SceneObject>> menuTemplates;
    std::vector<std::string> openedMenus;  ///< type names, in the order the menus were shown
};

}  // namespace Velmora::Testing
