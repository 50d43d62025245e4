#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gameplay/Missions.h"
#include "game/Game.h"
#include "game/gameplay/DerbyMission.h"
#include "game/management/tutorials/main/MainTutorial.h"
#include "game/shop/Storage.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"
#include "support/GameOptions.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// The level scenes: each place by day and by night.
inline const std::vector<std::string> kLevelScenes = {"DirtBowlDay", "DirtBowlNight", "Scrapyard", "ScrapyardNight",
                                                      "Stadium",     "StadiumNight",  "Oval",      "OvalNight",
                                                      "Figure8",     "Figure8Night",  "Quarry",    "QuarryNight"};

/// A headless game on the shipped content, where a level is loaded as the mission manager would see it: the
/// mission chosen first (untracked), then the scene.
class LevelFixture : public testing::Test {
protected:
    LevelFixture() {
        RegisterGameTypes();
        app = std::make_unique<Platform::Application>(GameOptions(data));
        if (!app->Start()) throw std::runtime_error(app->Error());
    }
    ~LevelFixture() override {
        TessaroEngine::Gameplay::MissionManager::SetMission(nullptr, false);
        app.reset();
    }

    Platform::World& World() { return app->GetWorld(); }
    /// A save past the main tutorial, so that the main menu does not offer it.
    static void SkipMainTutorial() { Shop::Prefs().SetInt(Management::MainTutorial::CompletedKey, 1); }

    /// The career's missions, in map order.
    std::vector<Gameplay::DerbyMission*> Career() {
        std::vector<Gameplay::DerbyMission*> missions;
        auto* manager = TessaroEngine::Gameplay::MissionManager::Instance();
        if (!manager || !manager->MissionDatabase) return missions;
        for (const auto& mission : manager->MissionDatabase->Missions) {
            if (auto* derby = dynamic_cast<Gameplay::DerbyMission*>(mission.Get())) missions.push_back(derby);
        }
        return missions;
    }

    /// Loads a scene with a mission chosen (or none) and lets it wake; the lines logged meanwhile are kept.
    void Load(const std::string& scene, Gameplay::DerbyMission* mission = nullptr) {
        TessaroEngine::Gameplay::MissionManager::SetMission(mission, false);
        log = std::make_unique<LogCapture>();
        World().LoadScene(scene);
        Frames(2);
    }

    /// Warnings and errors logged since the load.
    std::vector<std::string> Complaints() const {
        std::vector<std::string> found;
        if (!log) return found;
        for (const Platform::LogRecord& record : log->Records()) {
            if (record.Level != Platform::LogLevel::Warning && record.Level != Platform::LogLevel::Error) continue;
            found.push_back(record.Text);
        }
        return found;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Frame(Platform::Clock::StepTime);
    }
    void Play(float seconds) { Frames(static_cast<int>(seconds / Platform::Clock::StepTime + 0.5f)); }

    TempFolder data;
    std::unique_ptr<Platform::Application> app;
    std::unique_ptr<LogCapture> log;
};

}  // namespace Velmora::Testing
