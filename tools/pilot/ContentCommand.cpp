// content: loads every scene and copies every template, so that every reference is resolved once.
#include <array>

#include "Pilot.h"
#include "engine/core/TessaroCore.h"
#include "engine/gameplay/GameMode.h"
#include "engine/gameplay/Missions.h"
#include "game/gameplay/DerbyMission.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {

/// What kind of event a game mode runs, by the nearest of its types that the pilot knows.
std::string MissionKind(const TessaroEngine::Gameplay::Mission& mission) {
    const TessaroEngine::Gameplay::GameMode* mode = mission.GameMode.Get();
    for (const Platform::TypeInfo* type = mode ? &mode->Type() : nullptr; type; type = type->Base()) {
        if (type->Name() == "EndlessGameMode") return "endless";
        if (type->Name() == "DestructionDerbyGameMode") return "destruction";
        if (type->Name() == "DerbyRaceGameMode") return "race";
    }
    return "city";
}

/// The missions outside the career that a screen leads to, listed after it: the endless waves and free drive.
constexpr std::array<const char*, 2> kOtherMissions{"Missions/Endless", "Missions/FreeDrive"};
constexpr const char* kCityScene = "TheCity";

nlohmann::json MissionEntry(const TessaroEngine::Gameplay::Mission& mission) {
    auto* derby = dynamic_cast<const Gameplay::DerbyMission*>(&mission);
    return {{"id", mission.ID}, {"kind", MissionKind(mission)}, {"cars", derby ? derby->Opponents + 1 : 1}};
}

nlohmann::json CareerMissions() {
    nlohmann::json missions = nlohmann::json::array();
    auto* manager = TessaroEngine::Gameplay::MissionManager::Instance();
    if (!manager || !manager->MissionDatabase) return missions;
    for (const auto& mission : manager->MissionDatabase->Missions) {
        if (mission) missions.push_back(MissionEntry(*mission));
    }
    for (const char* path : kOtherMissions) {
        Platform::SceneObject* other = Platform::Application::Current()->Content().LoadTemplate(path);
        if (auto* mission = other ? other->GetComponent<TessaroEngine::Gameplay::Mission>() : nullptr)
            missions.push_back(MissionEntry(*mission));
    }
    return missions;
}

int RunContent(const PilotOptions& options, Report& report) {
    Session session(options, false);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    Platform::Application& app = session.App();
    Platform::ContentLibrary& content = app.Content();
    Platform::World& world = app.GetWorld();

    nlohmann::json scenes = nlohmann::json::array();
    // Every level is reached the way the game reaches it, through the loading scene.
    std::vector<std::string> tiles;
    for (const std::string& name : content.SceneNames()) {
        if (name == kLoadingScene) continue;
        if (name.starts_with(kTilePrefix)) {
            tiles.push_back(name);
        } else if (session.GoTo(name)) {
            scenes.push_back(name);
            // A scene that moves on by itself (the start-up message's, with no message) does so before the next.
            session.Frames(3);
        } else {
            report.Fail("scene \"" + name + "\" did not load");
        }
    }
    // Each tile loads beside the city, as the streaming loads it, and goes again.
    if (!tiles.empty() && session.GoTo(kCityScene)) {
        for (const std::string& name : tiles) {
            Platform::Ref<Platform::SceneLoad> load = world.LoadSceneAdditive(name);
            for (int frame = 0; frame < 600 && load && !load->IsDone; ++frame) session.Frames(1);
            Platform::Scene* tile = world.FindScene(name);
            if (tile) {
                world.UnloadScene(*tile);
                session.Frames(1);
                scenes.push_back(name);
            } else {
                report.Fail("tile scene \"" + name + "\" did not load");
            }
        }
    }
    if (content.HasScene(kLoadingScene)) scenes.push_back(kLoadingScene);

    nlohmann::json templates = nlohmann::json::array();
    for (Platform::LoadMode root : {Platform::LoadMode::GameAssetsOnly, Platform::LoadMode::EngineAssetsOnly}) {
        for (const auto& [path, extension] : content.ResourcePaths(root)) {
            if (extension != "yaml") continue;
            Platform::SceneObject* original = content.LoadTemplate(path, root);
            if (!original) continue;  // a data asset or a shape
            // The run has its core already; a copy of it would only be turned away.
            if (original->GetComponent<TessaroEngine::Core::TessaroCore>()) {
                templates.push_back(path);
                continue;
            }
            Platform::SceneObject& copy = world.Instantiate(*original);
            session.Frames(1);
            world.Destroy(copy);
            session.Frames(1);
            templates.push_back(path);
        }
    }
    report.Json()["scenes"] = scenes;
    report.Json()["templates"] = templates;
    report.Json()["missions"] = CareerMissions();
    return report.Finish();
}

}  // namespace Velmora::Pilot
