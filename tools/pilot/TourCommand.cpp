// tour: a picture of every level in play, drawn offscreen at the requested size.
#include <filesystem>

#include "Pilot.h"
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
    for (const std::string& name : app.Content().SceneNames()) {
        app.GetWorld().LoadScene(name);
        // Let it settle: cars land, particles fill, the camera arrives.
        session.Play(2.0);
        std::string file = (std::filesystem::path(options.Out) / ("scene-" + name + ".png")).string();
        renderer->QueueScreenshot(file);
        session.Frames(1);
        if (std::filesystem::exists(file, ec))
            files.push_back(file);
        else
            report.Fail("no picture of scene \"" + name + "\"");
    }
    report.Json()["files"] = files;
    return report.Finish();
}

}  // namespace Velmora::Pilot
