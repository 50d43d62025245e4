#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/scene/World.h"
#include "publishing/AdTestTypes.h"
#include "publishing/Publishing.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A headless game on content written by the test: files under Assets/ (the framework's folder is Assets/Vandor),
/// scenes under Scenes/, the packaged fonts, and a save of its own. Start() opens it; Frames() steps it.
class PublishingFixture : public testing::Test {
protected:
    PublishingFixture() {
        std::filesystem::create_directories(folder / "content/Assets");
        std::filesystem::create_directories(folder / "content/Scenes");
        std::filesystem::create_directories(folder / "content/EngineAssets");
        std::error_code ec;
        std::filesystem::create_directory_symlink(Testing::ContentFolder() / "EngineAssets/Fonts",
                                                  folder / "content/EngineAssets/Fonts", ec);
    }
    ~PublishingFixture() override {
        // The game goes before its folder does.
        if (app) app->Shutdown();
        app.reset();
    }

    /// Writes a file under the content's Assets folder ("Vandor/Managers/AdManager.yaml").
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = folder / "content/Assets" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void WriteScene(const std::string& name, const std::string& text) {
        std::ofstream(folder / "content/Scenes" / (name + ".yaml")) << text;
    }

    /// The core's template and one template per manager, named after its component.
    void WriteCore(std::initializer_list<std::string> managers = {"RemoteSettingsManager", "AdManager",
                                                                  "BillingManager"}) {
        Write("Vandor/VandorCore.yaml", "name: VandorCore\ncomponents:\n  - VandorCore\n");
        Write("BuildInfo.xml", "<Drennic><UseBilling>1</UseBilling></Drennic>");
        int index = 0;
        for (const std::string& manager : managers) {
            // Numbered, so the resource order is the order given.
            Write("Vandor/Managers/" + std::to_string(index++) + manager + ".yaml",
                  "name: " + manager + "\ncomponents:\n  - " + manager + "\n");
        }
    }
    /// A provider template with its component and fields ("TestAdProvider", "{}").
    void WriteProvider(const std::string& name, const std::string& component, const std::string& fields = "{}") {
        Write("Vandor/AdProviders/" + name + ".yaml",
              "name: " + name + "\ncomponents:\n  - " + component + ": " + fields + "\n");
    }
    void WriteSettings(const std::string& xml) { Write("Vandor/Settings/SettingsGoogle.xml", xml); }

    /// Opens the game on the test's content (or on other content); false (and a failure) when it cannot start.
    bool Start(const std::filesystem::path& content = {}) {
        Platform::ApplicationOptions options;
        options.ContentDirectory = content.empty() ? folder / "content" : content;
        options.DataDirectory = folder / "save";
        options.Headless = true;
        options.Sound = false;
        app = std::make_unique<Platform::Application>(options);
        // Tests that load the real content go on past the splash, into scenes of the whole game.
        Velmora::RegisterGameTypes();
        RegisterAdTestTypes();
        if (!app->Start()) {
            ADD_FAILURE() << app->Error();
            return false;
        }
        return true;
    }

    void Frames(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    /// Steps frames of the given length until the real time has grown by at least this much.
    void PlayRealTime(double seconds, double frame = 0.1) {
        double end = GameWorld().Time.RealTime() + seconds;
        while (GameWorld().Time.RealTime() < end) app->Frame(frame);
    }
    Platform::World& GameWorld() { return app->GetWorld(); }

    TempFolder folder;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
