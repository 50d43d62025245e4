// lightmaps: bakes the ground light of every city tile into the picture its lightmap names, as PNG files in a folder
// (the tiles' lightmaps are those pictures: bake again after changing a tile).
#include <filesystem>

#include "Pilot.h"
#include "game/city/Chunk.h"
#include "game/city/GroundLightBake.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/World.h"

namespace Velmora::Pilot {

namespace {

constexpr const char* kCityScene = "TheCity";

/// The first component of a type on the roots of a scene or below them.
template <class T>
T* FindIn(Platform::Scene& scene) {
    // The roots are tried in order and the first match ends the search; null when none has the
    // type, which the caller must check.
    for (const auto& root : scene.Roots()) {
        if (auto* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace

// Works on one tile at a time: loaded over the city, baked, written, unloaded. A tile that fails
// is reported and the loop goes on, so the "lightmaps" object lists just the files that were
// written.
int RunLightmaps(const PilotOptions& options, Report& report) {
    Session session(options, false);
    if (!session.Started()) {
        report.Fail(session.Error());
        return report.Finish();
    }
    std::error_code ec;
    std::filesystem::create_directories(options.Out, ec);
    Platform::Application& app = session.App();
    Platform::World& world = app.GetWorld();
    nlohmann::json baked = nlohmann::json::object();
    // The city comes first because the tiles are then added to the world it stands in.
    if (!session.GoTo(kCityScene)) {
        report.Fail("the city did not load");
        return report.Finish();
    }
    for (const std::string& name : app.Content().SceneNames()) {
        if (!name.starts_with(kTilePrefix)) continue;
        Platform::Ref<Platform::SceneLoad> load = world.LoadSceneAdditive(name);
        // Waits 600 frames at most. A null load ends the wait at once, and a tile that is still
        // missing then falls into the failure below, with chunk left null.
        for (int frame = 0; frame < 600 && load && !load->IsDone; ++frame) session.Frames(1);
        Platform::Scene* tile = world.FindScene(name);
        auto* chunk = tile ? FindIn<City::Chunk>(*tile) : nullptr;
        auto* lightmaps = tile ? FindIn<Platform::SceneLightmaps>(*tile) : nullptr;
        // Just the name of the first entry's picture is used: one named "a" is written to a.png in
        // the output folder. Tiles that name the same picture would share one file.
        const Platform::Texture* named =
            lightmaps && !lightmaps->Entries.empty() ? lightmaps->Entries.front().LightmapColor.Get() : nullptr;
        const Platform::MeshRenderer* floor = chunk && chunk->Floor ? chunk->Floor.Get() : nullptr;
        if (!chunk || !named || !floor) {
            report.Fail("tile scene \"" + name + "\" has no chunk with a floor and a lightmap picture");
        } else {
            std::unique_ptr<Platform::Texture> picture = City::BakeGroundLight(chunk->Owner(), *floor);
            std::string file = (std::filesystem::path(options.Out) / (named->Name + ".png")).string();
            std::string error;
            if (Platform::Texture::SavePng(file, picture->Width(), picture->Height(), picture->Pixels(), error)) {
                baked[name] = file;
            } else {
                report.Fail(file + ": " + error);
            }
        }
        // The chunk and its floor belong to the tile, so it may go only after the bake.
        if (tile) world.UnloadScene(*tile);
        session.Frames(1);
    }
    report.Json()["lightmaps"] = baked;
    return report.Finish();
}

}  // namespace Velmora::Pilot
