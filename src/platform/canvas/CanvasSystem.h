#pragma once

#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/Graphic.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Subsystem.h"

namespace Platform {

class World;

/// Lays the canvases out, sends their pointer events and builds their draw list. It registers itself and its
/// event system as world services. In the frame: BeginFrame lays out and sends the events of this frame's input
/// (so it must run after Input's), Layout lays out again and builds the draw list for drawing. An element's own
/// rotation about the screen normal turns what it draws about its pivot (a pointer line, a tilted badge); its
/// children and the area it is hit in stay unturned.
class CanvasSystem : public Subsystem {
public:
    explicit CanvasSystem(World& world);
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    /// The window in pixels, and the part of it clear of notches and rounded corners (empty: all of it).
    void SetScreen(Vector2Int size, Rect safeArea = {});
    Vector2Int ScreenSize() const { return screen; }
    Rect SafeArea() const;

    void BeginFrame() override;
    void Layout() override;

    /// Sizes, places and poses every element, and rebuilds the pointer targets and, when asked, the draw list.
    void Refresh(bool draw = true);
    /// Whether the frame's layout builds a draw list; off where nothing draws it (a run without a window).
    bool BuildsDrawList = true;
    const UiDrawList& DrawList() const { return drawList; }
    Platform::EventSystem& Events() { return events; }

    /// A graphic pointers can hit, as last laid out: its rectangle and clip in pixels.
    struct Target {
        Ref<Graphic> Element;
        Rect Screen;
        bool Clipped = false;
        Rect Clip;
    };
    /// The graphics under a point, topmost first.
    std::vector<Graphic*> Raycast(Vector2 screenPoint) const;

    // Kept up to date by canvases as they are enabled and disabled.
    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    /// Enabled canvases in drawing order.
    std::vector<Canvas*> Canvases() const;

private:
    void LayOut(SceneObject& object, int pass);
    void Walk(SceneObject& object, Canvas& canvas, UiBuilder& out, float alpha, bool blocks, bool draw);
    /// Turns the vertices added since the batch sizes were taken about a pivot, radians counterclockwise.
    void Turn(const std::vector<std::size_t>& before, Vector2 pivot, float turn);

    World& world;
    Vector2Int screen{1280, 720};
    Rect safeArea;
    /// The screen of the last layout; never laid out yet, at first.
    Vector2Int laidOutScreen{-1, -1};
    Rect laidOutSafeArea;
    Vector2 laidOutMouse{0.0f};  ///< where the mouse was at the start of the last frame
    std::vector<Ref<Canvas>> canvases;
    UiDrawList drawList;
    std::vector<Target> targets;
    Platform::EventSystem events{*this};
};

}  // namespace Platform
