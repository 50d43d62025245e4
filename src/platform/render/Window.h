#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

struct SDL_Window;

namespace Platform {

struct WindowOptions {
    std::string Title = "Velmora";
    int Width = 1280;  ///< pixels (screen points on high-density displays)
    int Height = 720;  ///< pixels
    bool Fullscreen = false;
    bool Resizable = true;
    bool VSync = true;
    /// Not shown on screen (tests, screenshots); drawing works the same.
    bool Hidden = false;
    /// Multisampling of the back buffer: 0, 2 or 4. Costs a third on a software rasteriser; for real GPUs.
    int Samples = 0;
};

/// The game's window and its OpenGL ES 3.0 context. With SDL_VIDEODRIVER=offscreen it has no X server and draws
/// the same pixels as a real window would.
class Window {
public:
    /// Opens a window with a current GLES 3.0 context; null with a one-line reason when there is no display or the
    /// drawing stack offers no GLES 3. Never exits.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Size in screen points.
    Vector2Int Size() const;
    /// Size of the back buffer in pixels: what cameras and the canvas cover.
    Vector2Int DrawableSize() const;
    void SetSize(int width, int height);
    bool IsFullscreen() const;
    /// Desktop fullscreen at the display's own resolution, or back to the windowed size.
    void SetFullscreen(bool fullscreen);
    void SetTitle(const std::string& title);
    bool VSync() const { return vsync; }

    /// Shows the finished frame.
    void Present();
    /// The back buffer as RGBA rows from the top; read after drawing and before Present.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
    /// Saves the back buffer as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string& error) const;

    /// "OpenGL ES 3.2 Mesa ..., llvmpipe", for the log.
    const std::string& Description() const { return description; }
    /// For other platform code (input): the window's handle and id.
    SDL_Window* Handle() const { return window; }
    std::uint32_t Id() const;

private:
    struct Token {
        explicit Token() = default;
    };

public:
    /// Made only by Open, which alone can name the token.
    explicit Window(Token) {}

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool vsync = false;
    std::string description;
};

}  // namespace Platform
