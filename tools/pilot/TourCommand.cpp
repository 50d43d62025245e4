// tour: a picture of every level in play and of every car, drawn offscreen at the requested size.
#include <filesystem>

#include "CarPhotos.h"
#include "Pilot.h"
#include "engine/core/TessaroCore.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {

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
    for (const std::string& name : app.Content().SceneNames()) {
        if (name == kLoadingScene) continue;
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
        // Let it settle: cars land, particles fill, the camera arrives.
        session.Play(2.0);
        shoot(name);
    }
    ShootCars(session, report, options.Out, files);
    report.Json()["files"] = files;
    return report.Finish();
}

}  // namespace Velmora::Pilot
