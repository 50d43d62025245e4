/*
 * Turns log output and command findings into one JSON report with an exit code, runs one
 * application on its own save, and looks up missions and memory use. Play and GoTo both advance
 * the game through Frames, at 1/60 s a step, so their durations are simulated time. The mission
 * lookups read the current application's content, so they need a live Session.
 */
#include "Pilot.h"

#include <unistd.h>
#include <cmath>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/Engine.h"
#include "engine/core/TessaroCore.h"
#include "engine/gameplay/Missions.h"
#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {

Report::Report() {
    // The sink holds `this`, so the report must stay at one address and take the sink out before
    // it dies.
    sink = Platform::Log::AddSink([this](const Platform::LogRecord& record) {
        if (record.Level == Platform::LogLevel::Error)
            errors.push_back(record.Text);
        else if (record.Level == Platform::LogLevel::Warning)
            warnings.push_back(record.Text);
    });
}

Report::~Report() { Platform::Log::RemoveSink(sink); }

void Report::Fail(const std::string& reason) {
    // The first reason wins; later ones are usually consequences of it.
    if (failure.empty()) failure = reason;
}

int Report::Finish() {
    json["errors"] = errors;
    json["warnings"] = warnings;
    // Logged errors fail the run even when the command reached its goal, but a reason given
    // through Fail takes precedence. Warnings never change the exit code.
    if (failure.empty() && !errors.empty()) failure = "errors were logged";
    if (!failure.empty()) json["failure"] = failure;
    std::cout << json.dump(2) << '\n' << std::flush;
    return failure.empty() ? 0 : 1;
}

Session::Session(const PilotOptions& options, bool window) {
    TessaroEngine::RegisterEngineTypes();
    Platform::ApplicationOptions settings;
    settings.Headless = !window;
    settings.Offscreen = window;
    settings.Sound = false;
    settings.Width = options.Width;
    settings.Height = options.Height;
    settings.Seed = options.Seed;
    settings.ContentDirectory = options.Content;
    if (options.Data.empty()) {
        std::error_code ec;
        // The process ID keeps pilots that run side by side apart. A folder left by an earlier
        // process with the same ID is emptied first, so the save starts fresh.
        auto base = std::filesystem::temp_directory_path(ec) / ("velmora-pilot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base, ec);
        std::filesystem::create_directories(base, ec);
        // Set only for a folder made here; the destructor deletes by it, so a save named in
        // options.Data is kept.
        temporaryData = base.string();
        settings.DataDirectory = base;
    } else {
        settings.DataDirectory = options.Data;
    }
    app = std::make_unique<Platform::Application>(settings);
    started = app->Start();
    if (!started) error = app->Error();
}

Session::~Session() {
    // The application goes first, so that it no longer uses the folder when that is removed.
    app.reset();
    if (!temporaryData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryData, ec);
    }
}

void Session::Play(double seconds) {
    // Rounds to the nearest frame: 0.5 s is 30 frames, 0.02 s is 1, and 0.005 s is none.
    int frames = static_cast<int>(std::lround(seconds * 60.0));
    Frames(frames);
}

void Session::Frames(int count) {
    for (int i = 0; i < count; ++i) app->Frame(1.0 / 60.0);
}

namespace {

/// Every mission: the career's in order, then those outside it.
std::vector<TessaroEngine::Gameplay::Mission*> AllMissions() {
    std::vector<TessaroEngine::Gameplay::Mission*> all;
    auto* manager = TessaroEngine::Gameplay::MissionManager::Instance();
    if (manager && manager->MissionDatabase) {
        for (const auto& mission : manager->MissionDatabase->Missions) {
            if (mission) all.push_back(mission.Get());
        }
    }
    Platform::ContentLibrary& content = Platform::Application::Current()->Content();
    for (const auto& [path, extension] : content.ResourcePaths(Platform::LoadMode::GameAssetsOnly)) {
        if (extension != "yaml" || !path.starts_with("Missions/")) continue;
        Platform::SceneObject* object = content.LoadTemplate(path);
        auto* mission = object ? object->GetComponent<TessaroEngine::Gameplay::Mission>() : nullptr;
        // Career missions are also found among the templates; comparing pointers keeps each object
        // in the list once, at its career place.
        if (mission && std::find(all.begin(), all.end(), mission) == all.end()) all.push_back(mission);
    }
    return all;
}

}  // namespace

TessaroEngine::Gameplay::Mission* FindMission(const std::string& id) {
    for (auto* mission : AllMissions()) {
        if (mission->ID == id) return mission;
    }
    return nullptr;
}

TessaroEngine::Gameplay::Mission* FirstMissionIn(const std::string& scene) {
    for (auto* mission : AllMissions()) {
        if (mission->LevelName == scene) return mission;
    }
    return nullptr;
}

double ResidentMib() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0.0;
    long size = 0, resident = 0;
    int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    // The kernel counts in pages: 25600 pages of 4096 bytes give 100 MiB. A result of 0.0 means
    // the count could not be read.
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                     : 0.0;
}

bool Session::GoTo(const std::string& scene, double maxSeconds) {
    auto* core = TessaroEngine::Core::TessaroCore::Instance();
    if (!core) return false;
    core->LoadLevel(scene);
    // The limit counts simulated frames, so 20 s allows 1200 of them however long they take to
    // run.
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.0); ++frame) {
        Frames(1);
        if (app->GetWorld().ActiveScene().Name() == scene) return true;
    }
    return false;
}

}  // namespace Velmora::Pilot
