/*
 * Builds the engine's subsystems, runs the frame loop and takes everything down again. The
 * constructor makes what needs no content or window; Start then opens content, preferences, window
 * and sound, and fills the list of subsystems that Frame drives. Run repeats Frame until asked to
 * quit, with window events and HTTP handled ahead of the world's stages. Headless runs take the
 * same path with a null window and a size from the options. Shutdown must come before the
 * subsystems are released, since object hooks still use them.
 */
#include "platform/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/base/Log.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/net/HttpClient.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Registry.h"
#include "platform/scene/World.h"
#include "platform/services/Services.h"
#include "platform/storage/Preferences.h"

namespace Platform {
namespace {
// The newest live application; each one remembers the one before it and restores it when
// destroyed.
Application* current = nullptr;
}

std::filesystem::path FindContentDirectory() {
    std::error_code ec;
    // Linux's link to the running program, which makes the search independent of the working
    // directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path dir = exe.parent_path();
    // For /usr/bin/velmora these are /usr/bin/content, /usr/share/velmora/content and
    // /usr/content, and the first that fits wins.
    for (const std::filesystem::path& candidate :
         {dir / "content", dir.parent_path() / "share" / "velmora" / "content", dir.parent_path() / "content"}) {
        // With an error code passed in, a path that cannot be read counts as no directory instead
        // of throwing.
        if (std::filesystem::is_directory(candidate / "Assets", ec) ||
            std::filesystem::is_directory(candidate / "EngineAssets", ec)) {
            return candidate;
        }
    }
    return {};
}

std::filesystem::path DefaultDataDirectory() {
    const char* home = std::getenv("XDG_DATA_HOME");
    std::filesystem::path base;
    // A variable that is set but empty counts as unset. With only HOME=/home/me the result is
    // /home/me/.local/share/velmora.
    if (home && *home)
        base = home;
    else if (const char* user = std::getenv("HOME"); user && *user)
        base = std::filesystem::path(user) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "velmora";
}

void RegisterPlatformTypes() {
    static bool done = false;
    // Both main and each Application call this, so calls after the first must do nothing.
    if (done) return;
    done = true;
    Layers::DefineStandard();
    RegisterSceneTypes();
    RegisterRenderTypes();
    RegisterTextTypes();
    RegisterCanvasTypes();
    RegisterPhysicsTypes();
    RegisterAudioTypes();
    RegisterAnimationTypes();
    RegisterServiceTypes();
    RegisterRootType<TextAsset>();
    RegisterRootType<Mesh>();
    RegisterRootType<Texture>();
    RegisterRootType<Sprite>();
    RegisterRootType<Material>();
    RegisterRootType<Font>();
    RegisterRootType<AudioClip>();
}

Application::Application(ApplicationOptions opts) : options(std::move(opts)) {
    previous = current;
    current = this;
    RegisterPlatformTypes();
    world = std::make_unique<World>();
    // The same seed starts the world's random numbers from the same point in each run.
    world->Random.Seed(options.Seed);
    preferences = std::make_unique<Preferences>();
    audio = std::make_unique<AudioSystem>();
    http = std::make_unique<HttpClient>();
    input = std::make_unique<Input>(world.get());
    input->ScreenSize = {options.Width, options.Height};
    canvas = std::make_unique<CanvasSystem>(*world);
    canvas->SetScreen({options.Width, options.Height});
    physics = std::make_unique<PhysicsWorld>(*world);
}

Application::~Application() {
    // Shutting down destroys every object with its hooks while the subsystems still serve them; then the
    // subsystems that registered with the world leave it before it goes.
    Shutdown();
    // These are plain pointers to the members released below, so the list goes first.
    subsystems.clear();
    // The renderer goes ahead of the window and the canvas, because it was given pointers to the
    // window and to the canvas's draw list.
    renderer.reset();
    window.reset();
    physics.reset();
    canvas.reset();
    input.reset();
    audio.reset();
    http.reset();
    world.reset();
    preferences.reset();
    // An application that is no longer the newest leaves the current pointer alone.
    if (current == this) current = previous;
}

Application* Application::Current() { return current; }

bool Application::Start() {
    // A repeated call after success changes nothing. A failed one returns false with the reason in
    // error and leaves started unset.
    if (started) return true;
    std::filesystem::path contentDir =
        options.ContentDirectory.empty() ? FindContentDirectory() : options.ContentDirectory;
    if (contentDir.empty()) {
        error = "The game's content is missing: no content folder beside the program or in its install prefix.";
        return false;
    }
    content = std::make_unique<ContentLibrary>(contentDir);
    if (!content->IsValid()) {
        error = "The game's content is missing or damaged in " + contentDir.string() + ".";
        return false;
    }
    for (const auto& folder : options.SceneFolders) content->AddSceneFolder(folder);
    // Scenes are looked up by name in the content library when the world asks for them.
    world->SetSceneProvider([this](std::string_view name) { return content->LoadScene(name); });
    // Loaders are chosen by file extension; a failed load puts its reason in why.
    content->AddFileLoader("wav", TypeOf<AudioClip>(), [](const std::filesystem::path& file, std::string& why) {
        return std::unique_ptr<Object>(AudioClip::LoadWav(file.string(), why));
    });
    auto font = [](const std::filesystem::path& file, std::string& why) {
        return std::unique_ptr<Object>(Font::Load(file.string(), why));
    };
    content->AddFileLoader("ttf", TypeOf<Font>(), font);
    content->AddFileLoader("otf", TypeOf<Font>(), font);

    std::filesystem::path data = options.DataDirectory.empty() ? DefaultDataDirectory() : options.DataDirectory;
    Preferences::OpenResult opened = preferences->Open(data);
    // Without usable preferences the start fails, before any window appears.
    if (!opened) {
        error = opened.Failure;
        return false;
    }

    if (!options.Headless) {
        // SDL picks its video driver when video starts, so this has to be set before the window
        // opens. The 1 replaces a value already in the environment.
        if (options.Offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        PrepareSdlInput();
        WindowOptions settings;
        settings.Title = options.Title;
        settings.Width = options.Width;
        settings.Height = options.Height;
        settings.Fullscreen = options.Fullscreen;
        settings.Hidden = options.Offscreen;
        std::string why;
        window = Window::Open(settings, why);
        if (!window) {
            error = why;
            return false;
        }
        Log::Info("Drawing with " + window->Description() + ".");
        // The drawable size can differ from the size asked for, as in full screen or on a
        // high-density display, so input and canvas take the real one.
        ResizeScreen();
    }
    // Made in headless runs too, with a null window and the size from the options.
    renderer = std::make_unique<RenderSystem>(*world, window.get());
    renderer->HeadlessScreenSize = {options.Width, options.Height};
    renderer->SetUiDrawList(&canvas->DrawList());
    // Without a window nothing would draw the list, so the canvas need not build it.
    canvas->BuildsDrawList = window != nullptr;

    if (options.Sound && !options.Headless) audio->Open();
    // Joins even when no sound device was opened, so the audio system takes part in the world in
    // silent runs as well.
    audio->JoinWorld(*world);

    // The frame's order: input, canvas events, physics, then sound and drawing after the world's stages.
    subsystems = {input.get(), canvas.get(), physics.get(), audio.get(), renderer.get()};
    started = true;
    return true;
}

void Application::ResizeScreen() {
    if (!window) return;
    Vector2Int size = window->DrawableSize();
    // A window may report no area, for instance while minimized; the last usable size is then
    // kept.
    if (size.x <= 0 || size.y <= 0) return;
    input->ScreenSize = size;
    canvas->SetScreen(size);
}

void Application::Frame(double seconds) {
    // Events come first so that this frame's stages see the newest input.
    PumpEvents();
    http->Poll();
    RunFrame(*world, subsystems, seconds);
}

void Application::PumpEvents() {
    if (!window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        ResizeScreen();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            default:
                break;
        }
        // Input gets each event, including those handled above, after any resize has taken effect.
        HandleSdlEvent(*input, event);
    }
}

int Application::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Tested only between frames, so a quit asked for during a frame lets that frame finish.
    while (!quitting) {
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        Frame(seconds);
        // At 60 frames a second the next frame is due about 16.7 ms after this one began: a frame
        // of 10 ms sleeps 6.7, and one of 20 ms does not sleep.
        if (targetFrameRate > 0) {
            // Paced from the frame's start, so the time spent in it counts.
            std::this_thread::sleep_until(now + std::chrono::duration_cast<Clock::duration>(
                                                    std::chrono::duration<double>(1.0 / targetFrameRate)));
        } else if (window) {
            // Drawing presents the frame; with vsync that waits for the display.
            if (!window->VSync()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            // With no display to wait for, this keeps a headless run from using a whole core, at
            // about 60 frames a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }
    Shutdown();
    return 0;
}

void Application::Shutdown() {
    // Run and the destructor both come here; the second call does nothing.
    if (shutDown || !world) return;
    shutDown = true;
    world->Shutdown();
    // Flushed after the world has shut down, so values that objects store in their last hooks are
    // saved too.
    if (preferences) preferences->Flush();
}

int Application::ScreenWidth() const { return window ? window->DrawableSize().x : options.Width; }
int Application::ScreenHeight() const { return window ? window->DrawableSize().y : options.Height; }

void Application::SetScreenSize(int width, int height) {
    // A real window decides its own size, so this works only without one. Input, canvas and
    // renderer each hold a copy of the size and must change together.
    if (window || width <= 0 || height <= 0) return;
    options.Width = width;
    options.Height = height;
    if (input) input->ScreenSize = {width, height};
    if (canvas) canvas->SetScreen({width, height});
    if (renderer) renderer->HeadlessScreenSize = {width, height};
}

void Application::SetFocus(bool value) {
    // Repeated events are dropped, so objects hear only real changes of focus.
    if (focused == value) return;
    focused = value;
    world->BroadcastFocus(value);
    // Saved now, as the program may be ended while in the background without reaching Shutdown.
    if (!value) preferences->Flush();
}

void Application::SetPaused(bool paused) {
    world->BroadcastPause(paused);
    if (paused) preferences->Flush();
}

}  // namespace Platform
