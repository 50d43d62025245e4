/*
 * Starts the application, asks its content for the first scene, loads that scene and hands control
 * to the loop, returning 1 with a line on stderr if either of the first two steps fails.
 */
#include "platform/app/Launch.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/World.h"

namespace Platform {

int Launch(const ApplicationOptions& options) {
    Application app(options);
    if (!app.Start()) {
        std::fprintf(stderr, "velmora: %s\n", app.Error().c_str());
        return 1;
    }
    // Must follow Start, because the content is not open before it.
    std::string scene = FirstScene(app);
    if (scene.empty()) {
        std::fprintf(stderr, "velmora: the game's content names no first scene that exists.\n");
        return 1;
    }
    app.GetWorld().LoadScene(scene);
    return app.Run();
}

std::string FirstScene(const Application& app) {
    // The first scene is named by the content, so that the program need not know it.
    TextAsset* first = app.Content().Load<TextAsset>("FirstScene");
    // Line ends and spaces are cut from the end next, so a text of "Menu\r\n" names the scene
    // "Menu".
    std::string scene = first ? first->Text : std::string();
    while (!scene.empty() && (scene.back() == '\n' || scene.back() == ' ' || scene.back() == '\r')) scene.pop_back();
    return !scene.empty() && app.Content().HasScene(scene) ? scene : std::string();
}

}  // namespace Platform
