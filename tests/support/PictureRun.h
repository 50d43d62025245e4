#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/app/Application.h"
#include "platform/render/RenderSystem.h"
#include "support/GameOptions.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A run of the game on the shipped content drawn offscreen at one size, with a save of its own, for the tests that
/// take pictures to look at. Pictures go to the folder VELMORA_PICTURES names, each called after what it shows and
/// the size: "shop-1280x720.png".
class PictureRun {
public:
    /// The folder for the pictures, made when missing; empty when VELMORA_PICTURES is not set.
    static std::filesystem::path Folder() {
        const char* out = std::getenv("VELMORA_PICTURES");
        if (!out) return {};
        std::filesystem::create_directories(out);
        return out;
    }

    PictureRun(int width, int height) : width(width), height(height), app(GameOptions(data, width, height)) {
        if (!app.Start()) throw std::runtime_error(app.Error());
    }

    Platform::Application& App() { return app; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app.Frame(1.0 / 60.0);
    }
    void Shoot(const std::string& what) {
        std::string name = what + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        app.GetRenderer()->QueueScreenshot((Folder() / name).string());
        app.Frame(1.0 / 60.0);
    }

private:
    int width;
    int height;
    TempFolder data;
    Platform::Application app;
};

}  // namespace Velmora::Testing
