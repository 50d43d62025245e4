#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/gameplay/GameMode.h"
#include "engine/gui/HudManager.h"
#include "engine/gui/MenuManager.h"
#include "game/Game.h"
#include "game/cars/DerbyCar.h"
#include "game/gameplay/modes/DestructionDerbyGameMode.h"
#include "game/gui/hud/CarHudPart.h"
#include "game/gui/hud/CountdownHudPart.h"
#include "game/gui/hud/DerbyHudPart.h"
#include "platform/app/Application.h"
#include "platform/canvas/RectTransform.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A destruction derby whose results a test writes: the place list, the player's car and the finish, without
/// spawning or driving anything.
class StagedDerby : public Gameplay::DestructionDerbyGameMode {
public:
    void SetPlayerCar(Cars::DerbyCar& car) { playerCar = &car; }
    void Rank(TessaroEngine::Vehicles::AdvancedCar& car) { rankings.emplace_back(car); }
    void ClearRankings() { rankings.clear(); }
    void MarkFinished() { hasFinished = true; }
    void SetWon(bool won) { playerWon = won; }
    Gameplay::PlayerRewards& EditRewards() { return rewards; }
    void SetCause(Gameplay::GameOverCause cause) { gameOverCause = cause; }
};

/// A headless game on the shipped content at 1280 x 720 in the scene "UiMatch": the dirt bowl with a level's menus
/// and a staged derby woken (not started), so its HUD parts exist and follow the menu stack.
class MatchScreensFixture : public testing::Test {
protected:
    MatchScreensFixture() {
        RegisterGameTypes();
        Platform::RegisterType<StagedDerby, Gameplay::DestructionDerbyGameMode>();
        Platform::ApplicationOptions options = GameOptions(data);
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
        World().LoadScene("UiMatch");
        Frames();
    }

    Platform::World& World() { return app->GetWorld(); }
    Platform::Input& Input() { return app->GetInput(); }
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    TessaroEngine::Gui::MenuManager& Menus() { return *TessaroEngine::Gui::MenuManager::Instance(); }
    TessaroEngine::Gui::HudManager& Hud() { return *TessaroEngine::Gui::HudManager::Instance(); }

    /// Wakes a staged derby as a mission would; its HUD parts are made then.
    StagedDerby& StageDerby() {
        Platform::SceneObject& holder = World().CreateObject("StagedDerbyTemplate");
        holder.SetActive(false);
        auto& prototype = holder.AddComponent<StagedDerby>();
        prototype.UseCountdown = false;
        auto* modes = TessaroEngine::Gameplay::GameModeManager::Instance();
        modes->SetGameMode(prototype, false);
        Frames();
        return *modes->GetGameMode<StagedDerby>();
    }
    /// A garage car parked in the bowl.
    Cars::DerbyCar& SpawnCar(const std::string& name, Platform::Vector3 position, float yaw = 0.0f) {
        auto* original = app->Content().LoadTemplate("Cars/Dustrunner");
        Platform::SceneObject& car = World().Instantiate(*original, position, Platform::Math::Euler(0, yaw, 0));
        car.Name = name;
        Frames();
        return *car.GetComponent<Cars::DerbyCar>();
    }
    /// A touch that goes down on a canvas element and stays.
    void Press(std::int64_t finger, const Platform::Component& element) {
        Platform::Vector2 at = element.Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center();
        Input().QueueTouch(finger, Platform::TouchPhase::Began, at);
        Frames();
    }
    void Release(std::int64_t finger, const Platform::Component& element) {
        Platform::Vector2 at = element.Owner().GetComponent<Platform::RectTransform>()->ScreenRect().Center();
        Input().QueueTouch(finger, Platform::TouchPhase::Ended, at);
        Frames();
    }

    TempFolder data;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
