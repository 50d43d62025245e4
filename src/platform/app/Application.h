#pragma once

// One Application owns a run: the world with its clock and random source, the content, the stored preferences,
// sound, the network, and (when it has a window) input, the canvas and drawing. Per-run state belongs to it and ends
// with it, so a test builds a fresh game in one line. It steps without a window or a sound card, and the same seed
// and inputs give the same match, bit for bit.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Subsystem.h"

namespace Platform {

class World;
class ContentLibrary;
class Preferences;
class AudioSystem;
class HttpClient;
class PhysicsWorld;
class Input;
class CanvasSystem;
class RenderSystem;
class Window;

struct ApplicationOptions {
    std::filesystem::path ContentDirectory;           ///< empty: found beside the executable or its install prefix
    std::filesystem::path DataDirectory;              ///< empty: the user's data folder
    std::vector<std::filesystem::path> SceneFolders;  ///< more scenes beside the content's own (tests)
    bool Headless = false;                            ///< no window and no sound device (tests, the pilot, -batchmode)
    bool Offscreen = false;                           ///< draw without a visible window (screenshots)
    bool Sound = true;
    int Width = 1280;  ///< pixels
    int Height = 720;
    bool Fullscreen = false;
    std::uint64_t Seed = 1;
    std::vector<std::string> Arguments;  ///< the command line as given
    std::string Title = "Velmora";
};

class Application {
public:
    explicit Application(ApplicationOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The running application; null outside one.
    static Application* Current();

    /// Opens content, storage, sound and the window. False with Error() set (one sentence) when the game cannot run.
    bool Start();
    const std::string& Error() const { return error; }
    /// True once Start succeeded: the content and the stored preferences are open.
    bool IsStarted() const { return started; }
    const ApplicationOptions& Options() const { return options; }

    World& GetWorld() const { return *world; }
    ContentLibrary& Content() const { return *content; }
    /// False until Start has opened the content.
    bool HasContent() const { return content != nullptr; }
    Preferences& Prefs() const { return *preferences; }
    AudioSystem& Audio() const { return *audio; }
    HttpClient& Http() const { return *http; }
    PhysicsWorld& Physics() const { return *physics; }
    Input& GetInput() const { return *input; }
    CanvasSystem& Canvas() const { return *canvas; }
    /// Null without a window.
    RenderSystem* GetRenderer() const { return renderer.get(); }
    Window* GetWindow() const { return window.get(); }
    const std::vector<std::string>& Arguments() const { return options.Arguments; }

    /// One frame of the given real duration: input, the world's stages, the subsystems, drawing.
    void Frame(double seconds);
    /// The window's loop, with measured frame times, until Quit. Returns the exit code.
    int Run();
    void Quit() { quitting = true; }
    bool IsQuitting() const { return quitting; }
    /// Quit notification, destruction hooks, last flush. Runs once; the destructor calls it too.
    void Shutdown();

    /// Frames a second that Run paces itself to; -1 (or 0) sets no target and runs as fast as drawing allows.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate = framesPerSecond; }

    /// Window size in pixels (the requested size without a window).
    int ScreenWidth() const;
    int ScreenHeight() const;

    /// Without a window, the screen takes a new size as a resized window's would (tests and the pilot call it);
    /// with a window its own size rules, and sizes below one pixel are ignored.
    void SetScreenSize(int width, int height);
    /// Focus and pause as the window reports them (tests and the pilot call these directly).
    void SetFocus(bool focused);
    void SetPaused(bool paused);

private:
    void PumpEvents();
    void ResizeScreen();

    ApplicationOptions options;
    std::string error;
    std::unique_ptr<World> world;
    std::unique_ptr<ContentLibrary> content;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<Input> input;
    std::unique_ptr<CanvasSystem> canvas;
    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> renderer;
    std::vector<Subsystem*> subsystems;
    bool started = false;
    bool shutDown = false;
    bool quitting = false;
    bool focused = true;
    int targetFrameRate = -1;
    Application* previous = nullptr;
};

/// The content folder beside the executable (build tree) or under its install prefix; empty when none is found.
std::filesystem::path FindContentDirectory();
/// The user's data folder for the game, made when missing.
std::filesystem::path DefaultDataDirectory();
/// Registers every platform type by name, once.
void RegisterPlatformTypes();

}  // namespace Platform
