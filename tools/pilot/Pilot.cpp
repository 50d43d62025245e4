#include "Pilot.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/Engine.h"
#include "engine/core/TessaroCore.h"
#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {

Report::Report() {
    sink = Platform::Log::AddSink([this](const Platform::LogRecord& record) {
        if (record.Level == Platform::LogLevel::Error)
            errors.push_back(record.Text);
        else if (record.Level == Platform::LogLevel::Warning)
            warnings.push_back(record.Text);
    });
}

Report::~Report() { Platform::Log::RemoveSink(sink); }

void Report::Fail(const std::string& reason) {
    if (failure.empty()) failure = reason;
}

int Report::Finish() {
    json["errors"] = errors;
    json["warnings"] = warnings;
    if (failure.empty() && !errors.empty()) failure = "errors were logged";
    if (!failure.empty()) json["failure"] = failure;
    std::cout << json.dump(2) << std::endl;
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
        auto base = std::filesystem::temp_directory_path(ec) / ("velmora-pilot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base, ec);
        std::filesystem::create_directories(base, ec);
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
    app.reset();
    if (!temporaryData.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(temporaryData, ec);
    }
}

void Session::Play(double seconds) {
    int frames = static_cast<int>(seconds * 60.0 + 0.5);
    Frames(frames);
}

void Session::Frames(int count) {
    for (int i = 0; i < count; ++i) app->Frame(1.0 / 60.0);
}

bool Session::GoTo(const std::string& scene, double maxSeconds) {
    auto* core = TessaroEngine::Core::TessaroCore::Instance();
    if (!core) return false;
    core->LoadLevel(scene);
    for (int frame = 0; frame < static_cast<int>(maxSeconds * 60.0); ++frame) {
        Frames(1);
        if (app->GetWorld().ActiveScene().Name() == scene) return true;
    }
    return false;
}

}  // namespace Velmora::Pilot
