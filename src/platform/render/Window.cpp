/*
 * Opens an SDL window with an OpenGL ES 3.0 context, shows frames and reads them back as pictures.
 * Opening runs in a fixed order: video subsystem, context attributes, window, context, version
 * check, swap interval. Each step needs the one before it, and a failure returns null with a
 * reason in the error string. Once built, the object owns the window, the context and one
 * reference on the video subsystem, and gives them back in reverse order. Reading pixels touches
 * GL state, so it needs this window's context to be current.
 */
#include "platform/render/Window.h"

#include <string>

#include <SDL.h>

#include <cstring>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/render/GlApi.h"
#include "platform/render/Texture.h"

namespace Platform {

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = Format("No display to open a window on ({0}).", SDL_GetError());
        return nullptr;
    }
    // Without a display the window library falls back to drawing nowhere; that is only wanted when asked for.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // SDL reports success even when it fell back to a driver that shows nothing, so the chosen
    // name is compared with the requested one. With SDL_VIDEODRIVER=offscreen both are "offscreen"
    // and opening goes on; with the variable unset, the same driver counts as having no display.
    // No Window exists yet, so the subsystem is quit by hand here.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "No display to open a window on (is DISPLAY set? -batchmode runs without one).";
        return nullptr;
    }
    auto made = std::make_unique<Window>(Token{});
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first. The reset drops values left by an earlier Open, such as multisampling.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (options.Samples > 1) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.Samples);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    made->window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.Width, 1), std::max(options.Height, 1), flags);
    if (!made->window) {
        error = Format("Cannot open a window with OpenGL ES 3.0 ({0}).", SDL_GetError());
        return nullptr;  // the destructor quits the video subsystem
    }
    made->context = SDL_GL_CreateContext(made->window);
    if (!made->context) {
        error = Format("No OpenGL ES 3.0 context on this display ({0}).", SDL_GetError());
        return nullptr;
    }
    // These strings can be read only because creating the context also made it current. The prefix
    // is ten characters long, so version[10] is the major digit: "OpenGL ES 3.2" gives '3' and
    // passes, "OpenGL ES 2.0" gives '2' and is refused.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // "OpenGL ES 3.x ..." is the promised form of the version string.
    if (!version || std::strncmp(version, "OpenGL ES ", 10) != 0 || version[10] < '3') {
        error = Format("The drawing stack offers {0}, not OpenGL ES 3.0.", version ? version : "no OpenGL ES");
        return nullptr;
    }
    made->description = Format("{0}, {1}", version, renderer ? renderer : "unknown renderer");
    // Holds what was achieved, not what was asked: it stays false when the driver refuses the swap
    // interval, and opening still succeeds.
    made->vsync = options.VSync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.VSync) SDL_GL_SetSwapInterval(0);
    return made;
}

// Also runs on a half-built object when Open gives up, hence the null checks. The context goes
// before the window it was made for.
Window::~Window() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2Int Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

Vector2Int Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window, std::max(width, 1), std::max(height, 1)); }

bool Window::IsFullscreen() const {
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    // A refused switch is only logged; callers learn the real state from IsFullscreen.
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::WarningFormat("Cannot switch fullscreen {0}: {1}", fullscreen ? "on" : "off", SDL_GetError());
    }
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window, title.c_str()); }

std::uint32_t Window::Id() const { return SDL_GetWindowID(window); }

void Window::Present() { SDL_GL_SwapWindow(window); }

// Leaves framebuffer 0 bound and the pack alignment at 1, so a caller drawing into another
// framebuffer must bind it again.
std::vector<std::uint8_t> Window::ReadPixels(int& width, int& height) const {
    Vector2Int size = DrawableSize();
    width = size.x;
    height = size.y;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    // A back buffer without area returns before any GL call, with width and height already set.
    if (bottomUp.empty()) return bottomUp;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Rows are packed with no padding, as the buffer size assumes. An alignment of 8 would pad
    // rows of odd width and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures count them from the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, row 0 of the result comes from row 2 of the buffer, row 1 from row 1 and
    // row 2 from row 0.
    for (int y = 0; y < height; ++y) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    }
    return topDown;
}

bool Window::SaveScreenshot(const std::string& path, std::string& error) const {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = ReadPixels(w, h);
    // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Texture::SavePng(path, w, h, pixels, error);
}

}  // namespace Platform
