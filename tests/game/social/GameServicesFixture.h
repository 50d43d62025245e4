#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/Game.h"
#include "platform/app/Application.h"
#include "platform/scene/World.h"
#include "support/Paths.h"
#include "support/TempFolder.h"

namespace Velmora::Testing {

/// A headless game with a save of its own, on the shipped content or on a small folder of tests/data/game.
class GameServicesFixture : public testing::Test {
protected:
    explicit GameServicesFixture(std::filesystem::path content = Testing::ContentFolder())
        : content(std::move(content)) {
        Velmora::RegisterGameTypes();
        StartGame();
    }

    /// A new run of the game on the same save.
    void StartGame() {
        app.reset();
        Platform::ApplicationOptions options;
        options.Headless = true;
        options.Sound = false;
        options.ContentDirectory = content;
        options.DataDirectory = data.Path();
        app = std::make_unique<Platform::Application>(options);
        if (!app->Start()) throw std::runtime_error(app->Error());
    }

    Platform::World& World() { return app->GetWorld(); }
    void Frames(int count = 1, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i) app->Frame(seconds);
    }
    /// Frames until the condition holds, for at most a minute of game time; the condition's last answer.
    template <class F>
    bool RunUntil(F condition, double seconds = 1.0 / 30.0) {
        for (int i = 0; i < 1800 && !condition(); ++i) app->Frame(seconds);
        return condition();
    }

    std::filesystem::path content;
    TempFolder data;
    std::unique_ptr<Platform::Application> app;
};

}  // namespace Velmora::Testing
