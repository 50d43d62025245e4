#pragma once

// Graphics settings. The one GraphicsManager of the run measures the frame rate over half-second windows of real
// time, applies the frame-rate cap to the application (a minimum, a maximum or -1 for none, and a switch), and
// works out the part of the screen to render into: the device's safe area (clear of notches and rounded corners),
// pushed out to the screen's edge at every border that is not clipped. The camera manager fits the main camera's
// viewport to that area and the GUI fits the user interface to it; the debug overlay shows the frame rate.

#include <span>
#include <utility>

#include "engine/core/Manager.h"
#include "platform/math/Geometry.h"
#include "platform/scene/Fields.h"

namespace TessaroEngine::Graphics {

/// Screen borders as flags. Top is the edge of greatest height (screen pixels count from the bottom left).
enum class SafeAreaBorder : int {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 4,
    Right = 8,
    All = -1,  ///< every flag set
};

constexpr SafeAreaBorder operator|(SafeAreaBorder a, SafeAreaBorder b) {
    return static_cast<SafeAreaBorder>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasBorder(SafeAreaBorder set, SafeAreaBorder border) {
    return (static_cast<int>(set) & static_cast<int>(border)) != 0;
}

/// How the render area follows the safe area.
struct SafeAreaSettings {
    /// Renders to the whole screen, ignoring the safe area.
    bool RenderOutsideSafeArea = true;
    /// Borders at which rendering stops at the safe area; at the others it reaches the screen's edge.
    SafeAreaBorder ClippingBorders = SafeAreaBorder::All;
    /// Uses TestingSafeArea in place of the device's, and logs screen-size changes.
    bool TestSafeArea = false;
    Platform::Rect TestingSafeArea{0.0f, 0.0f, 1920.0f, 1080.0f};  ///< pixels from the bottom left

    static void Describe(Platform::Fields<SafeAreaSettings>& fields);
};

/// The render area as two normalised corners (0..1 of the screen; bottom left and top right).
struct RenderAnchors {
    Platform::Vector2 Min{0.0f, 0.0f};
    Platform::Vector2 Max{1.0f, 1.0f};
};

/// Works out the render area from a safe area and a screen size in pixels (the manager's arithmetic, on its own).
RenderAnchors ComputeRenderArea(const SafeAreaSettings& settings, Platform::Rect safeArea, Platform::Vector2 screen);

class GraphicsManager : public Core::Manager<GraphicsManager> {
public:
    /// Length of one frame-rate measuring window.
    static constexpr float FrameRateUpdateInterval = 0.5f;  ///< seconds of real time
    static constexpr int NoMaximum = -1;

    Graphics::SafeAreaSettings SafeAreaSettings;

    static void Describe(Platform::Fields<GraphicsManager>& fields);

    bool IsPersistentManager() const override { return true; }

    /// Frames a second in the last finished window; 0 until the first half second has passed.
    float Fps() const { return fps; }

    int MinFps() const { return minFps; }
    /// A new minimum raises a maximum below it; no maximum (-1) stays none.
    void SetMinFps(int newMinFps);
    int MaxFps() const { return maxFps; }
    /// -1 for no maximum; otherwise never below the minimum.
    void SetMaxFps(int newMaxFps) { SetMaxFps(newMaxFps, false); }
    bool LimitFps() const { return limitFps; }
    /// On: the application paces itself to the maximum; off: no target at all.
    void SetLimitFps(bool newLimitFps);

    /// The render area as normalised corners.
    void GetRenderArea(Platform::Vector2& anchorMin, Platform::Vector2& anchorMax) const;
    /// The same area as a normalised rectangle, ready to be a camera's viewport.
    Platform::Rect GetRenderArea() const;

protected:
    void AwakeManager() override;
    void OnFrame() override;

private:
    void SetMaxFps(int newMaxFps, bool forceUpdate);
    void UpdateFrameRate();
    void ScreenSizeChanged();
    /// The device's safe area and the screen, in pixels.
    static std::pair<Platform::Rect, Platform::Vector2> DeviceScreen();
    static void ApplyTargetFrameRate(int framesPerSecond);

    int frameCount = 0;                  ///< frames counted in the current window
    float currentFrameCountTime = 0.0f;  ///< seconds of real time in the current window
    float fps = 0.0f;
    int minFps = 5;
    int maxFps = 60;  ///< -1: no maximum
    bool limitFps = true;
};

}  // namespace TessaroEngine::Graphics

namespace Platform {
/// Reads a set of borders as a list of names ([Left, Right]), a single name, or a number (-1 for all).
template <>
struct FieldCodec<TessaroEngine::Graphics::SafeAreaBorder> {
    static bool Read(const Node& node, TessaroEngine::Graphics::SafeAreaBorder& value, LoadContext& context);
    static void Copy(TessaroEngine::Graphics::SafeAreaBorder from, TessaroEngine::Graphics::SafeAreaBorder& to,
                     const CopyContext&) {
        to = from;
    }
};
}  // namespace Platform
