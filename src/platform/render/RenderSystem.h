#pragma once

// Drawing. Render components (cameras, lights, mesh, sprite, line and particle renderers, the scene's
// RenderSettings) are ordinary components with field lists; they keep their own state and answer questions (bounds,
// screen rays) with no window at all. The RenderSystem is the subsystem that turns them into pixels at the end of
// each frame: cameras in order of depth, each drawing opaque surfaces front to back, then the sky, then transparent
// ones back to front, all culled by the camera's frustum and layer mask; static scenery is merged by material into
// a few large batches; the sun casts one soft shadow map fitted to the drawing camera. After every camera comes the
// canvas's draw list, then debug text. Poses are read from the objects' transforms, which physics has already
// interpolated. With no window the system draws nothing and costs nothing.
//
// Everything is OpenGL ES 3.0 (the stack phones have) over an SDL2 window; only this folder's sources see GL.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Subsystem.h"

namespace Platform {

class DrawCollector;
class Renderer;
class World;
class Window;

/// Makes every render component known to content files.
void RegisterRenderTypes();

/// A line of debug text for one frame.
struct DebugTextLine {
    std::string Text;
    Vector2 Position{0.0f};  ///< screen pixels from the bottom left, the line's bottom-left corner
    Color Tint = Color::White();
    float Size = 16.0f;  ///< pixels
};

/// What the last drawn frame held; for tests and the pilot's report, not a clock.
struct RenderStats {
    int Cameras = 0;
    int DrawCalls = 0;
    std::int64_t Triangles = 0;
    int VisibleRenderers = 0;
    int CulledRenderers = 0;
    int StaticBatches = 0;
    int ShadowCasters = 0;
    int SurfaceLights = 0;  ///< point and spot lights passed to lit draws, summed over the draws
    int UiBatches = 0;
};

class RenderSystem final : public Subsystem {
public:
    /// Draws into the window's context; with none (tests, batch mode) it draws nothing. Registers itself as the
    /// world's RenderSystem service.
    explicit RenderSystem(World& world, Window* window = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Forgets the last frame's debug text.
    void BeginFrame() override;
    /// Renders the frame and shows it.
    void Draw() override;
    /// Renders the frame into the back buffer without showing it (then read pixels or save a screenshot).
    void Render();

    bool HasWindow() const { return window != nullptr; }
    Window* GetWindow() const { return window; }
    /// The back buffer's size in pixels; with no window, HeadlessScreenSize.
    Vector2Int ScreenSize() const;
    Vector2Int HeadlessScreenSize{1280, 720};

    /// The canvas's triangles, drawn over every camera each frame; it must live while set. Null draws none.
    void SetUiDrawList(const UiDrawList* list) { uiList = list; }

    /// Writes a line of text on the screen for this frame only.
    void DebugText(std::string text, Vector2 position, Color tint = Color::White(), float size = 16.0f);
    const std::vector<DebugTextLine>& DebugLines() const { return debugLines; }
    /// Turns the frame's debug lines into canvas triangles; set by the font code. Until then debug text is kept
    /// (DebugLines) but not drawn.
    std::function<void(const std::vector<DebugTextLine>& lines, UiDrawList& out)> DebugTextWriter;

    /// Saves the next drawn frame as a PNG before it is shown.
    void QueueScreenshot(std::string path) { screenshotPath = std::move(path); }

    const RenderStats& Stats() const { return stats; }

private:
    struct Assets;
    struct Device;
    class Frame;
    static void MarkVisible(Renderer& renderer, std::int64_t frame);
    static void CollectFrom(Renderer& renderer, DrawCollector& collector);

    World& world;
    Window* window;
    std::unique_ptr<Assets> assets;
    std::unique_ptr<Device> device;
    const UiDrawList* uiList = nullptr;
    std::vector<DebugTextLine> debugLines;
    std::string screenshotPath;
    RenderStats stats;
};

}  // namespace Platform
