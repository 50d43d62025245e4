/*
 * Turns the frame-rate settings into a target for the application, measures the rate reached, and
 * converts the safe area from pixels to normalised anchors. The setters pass their result through
 * ApplyTargetFrameRate, while OnFrame feeds the measurement. GetRenderArea joins DeviceScreen with
 * ComputeRenderArea at each call and caches nothing, so a changed screen shows up in the next
 * call. The codec at the end loads border flags from names or numbers.
 */
#include "engine/graphics/GraphicsManager.h"

#include <algorithm>
#include <array>

#include "engine/graphics/ScreenSize.h"
#include "platform/app/Application.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/canvas/CanvasSystem.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Graphics {

using Platform::Rect;
using Platform::Vector2;

namespace {

constexpr std::array<std::pair<std::string_view, SafeAreaBorder>, 6> BorderNames{{
    {"None", SafeAreaBorder::None},
    {"Top", SafeAreaBorder::Top},
    {"Bottom", SafeAreaBorder::Bottom},
    {"Left", SafeAreaBorder::Left},
    {"Right", SafeAreaBorder::Right},
    {"All", SafeAreaBorder::All},
}};

// Names are tried first and must match exactly, case included; any other text has to parse as an
// integer, which is how -1 gives All. A failure is reported on the node before false is returned.
bool ReadBorder(const Platform::Node& node, int& value, Platform::LoadContext& context) {
    if (!node.IsScalar()) {
        context.Fail(node, "expected a border name or a number, found " + node.Describe());
        return false;
    }
    for (const auto& [name, border] : BorderNames) {
        if (node.Text() == name) {
            value = static_cast<int>(border);
            return true;
        }
    }
    if (Platform::TryParseInt(node.Text(), value)) return true;
    context.Fail(node,
                 Platform::Format("unknown border \"{0}\" (known: Top, Bottom, Left, Right, None, All)", node.Text()));
    return false;
}

Platform::PerRun<Platform::Event<>> screenSizeChanged;

}  // namespace

Platform::Event<>& OnScreenSizeChanged() { return *screenSizeChanged; }

void SafeAreaSettings::Describe(Platform::Fields<SafeAreaSettings>& fields) {
    fields.Add("RenderOutsideSafeArea", &SafeAreaSettings::RenderOutsideSafeArea);
    fields.Add("ClippingBorders", &SafeAreaSettings::ClippingBorders);
    fields.Add("TestSafeArea", &SafeAreaSettings::TestSafeArea);
    fields.Add("TestingSafeArea", &SafeAreaSettings::TestingSafeArea);
}

RenderAnchors ComputeRenderArea(const SafeAreaSettings& settings, Rect r, Vector2 screen) {
    RenderAnchors anchors;
    // An empty screen would mean dividing by zero below, so it gets the default anchors, the whole
    // screen, just as rendering outside the safe area does.
    if (settings.RenderOutsideSafeArea || screen.x <= 0.0f || screen.y <= 0.0f) return anchors;
    // The test rectangle is still divided by the real screen size: with all borders clipped,
    // 1920x1080 from the origin on a 3840x2160 screen ends at (0.5, 0.5).
    if (settings.TestSafeArea) r = settings.TestingSafeArea;
    // Each border left unclipped reaches out to its screen edge; the order matters only for the corners.
    SafeAreaBorder clipped = settings.ClippingBorders;
    // Example with only Left clipped, a 2000x1000 screen and a safe area at (100, 50) of 1800x900:
    // Top makes the height 950, Bottom makes it 1000 with Y 0, Left keeps X at 100, and Right
    // makes the width 1900. The anchors become (0.05, 0) and (1, 1).
    if (!HasBorder(clipped, SafeAreaBorder::Top)) r.Height = screen.y - r.Y;
    if (!HasBorder(clipped, SafeAreaBorder::Bottom)) {
        r.Height += r.Y;
        r.Y = 0.0f;
    }
    if (!HasBorder(clipped, SafeAreaBorder::Left)) {
        r.Width += r.X;
        r.X = 0.0f;
    }
    if (!HasBorder(clipped, SafeAreaBorder::Right)) r.Width = screen.x - r.X;
    anchors.Min = {r.X / screen.x, r.Y / screen.y};
    anchors.Max = {(r.X + r.Width) / screen.x, (r.Y + r.Height) / screen.y};
    return anchors;
}

void GraphicsManager::Describe(Platform::Fields<GraphicsManager>& fields) {
    fields.Add("MinFps", &GraphicsManager::minFps);
    fields.Add("MaxFps", &GraphicsManager::maxFps);
    fields.Add("LimitFps", &GraphicsManager::limitFps);
    fields.Add("SafeAreaSettings", &GraphicsManager::SafeAreaSettings);
}

void GraphicsManager::AwakeManager() {
    OnScreenSizeChanged().Subscribe(this, &GraphicsManager::ScreenSizeChanged);
    // The template's values, applied to the application once.
    SetMinFps(minFps);
    // The value passed is the field itself, so without the force flag the equality check would
    // return before the application is told. The call also raises a loaded maximum that lies below
    // the minimum.
    SetMaxFps(maxFps, true);
    // Has to come last: with the limit off, it replaces the target applied just above with
    // NoMaximum.
    SetLimitFps(limitFps);
}

// Moving the minimum from 5 to 30 lifts a maximum of 20 to 30. A maximum of 60 stays, and
// SetMaxFps then returns early without calling the application.
void GraphicsManager::SetMinFps(int newMinFps) {
    if (newMinFps == minFps) return;
    minFps = newMinFps;
    // Raise a maximum below the new minimum; no maximum stays none.
    if (maxFps != NoMaximum) SetMaxFps(std::max(minFps, maxFps), false);
}

void GraphicsManager::SetMaxFps(int newMaxFps, bool forceUpdate) {
    if (newMaxFps == maxFps && !forceUpdate) return;
    // NoMaximum is tested first because, being -1, it would otherwise be raised to the minimum and
    // turn into a real cap.
    maxFps = newMaxFps == NoMaximum ? NoMaximum : std::max(newMaxFps, minFps);
    ApplyTargetFrameRate(maxFps);
}

void GraphicsManager::SetLimitFps(bool newLimitFps) {
    limitFps = newLimitFps;
    ApplyTargetFrameRate(limitFps ? maxFps : NoMaximum);
}

void GraphicsManager::ApplyTargetFrameRate(int framesPerSecond) {
    if (Platform::Application* app = Platform::Application::Current()) app->SetTargetFrameRate(framesPerSecond);
}

void GraphicsManager::OnFrame() { UpdateFrameRate(); }

void GraphicsManager::UpdateFrameRate() {
    // Unscaled time keeps the reading independent of the game's time scale. A window that closes
    // with 30 frames counted gives 30 / 0.5 = 60.
    currentFrameCountTime += Time().UnscaledDeltaTime();
    if (currentFrameCountTime >= FrameRateUpdateInterval) {
        // The frames before this one, over half a second; this frame opens the next window and the time beyond
        // the window's end is dropped.
        fps = static_cast<float>(frameCount) / FrameRateUpdateInterval;
        currentFrameCountTime = 0.0f;
        frameCount = 1;
    } else {
        ++frameCount;
    }
}

// Asks the canvas system first, as the source of a real safe area. Without one the whole
// application window counts as safe, and without an application a 1280x720 screen stands in, so
// callers get a usable size before either exists.
std::pair<Rect, Vector2> GraphicsManager::DeviceScreen() {
    Platform::World* world = Platform::World::Current();
    if (Platform::CanvasSystem* canvas = world ? world->Service<Platform::CanvasSystem>() : nullptr) {
        return {canvas->SafeArea(), Vector2(canvas->ScreenSize())};
    }
    Vector2 screen(1280.0f, 720.0f);
    if (Platform::Application* app = Platform::Application::Current()) {
        screen = {static_cast<float>(app->ScreenWidth()), static_cast<float>(app->ScreenHeight())};
    }
    return {Rect{0.0f, 0.0f, screen.x, screen.y}, screen};
}

void GraphicsManager::GetRenderArea(Vector2& anchorMin, Vector2& anchorMax) const {
    auto [safeArea, screen] = DeviceScreen();
    RenderAnchors anchors = ComputeRenderArea(SafeAreaSettings, safeArea, screen);
    anchorMin = anchors.Min;
    anchorMax = anchors.Max;
}

Rect GraphicsManager::GetRenderArea() const {
    Vector2 anchorMin, anchorMax;
    GetRenderArea(anchorMin, anchorMax);
    // The anchors are two corners, but a rectangle holds a corner and a size, hence the
    // subtraction.
    return {anchorMin.x, anchorMin.y, anchorMax.x - anchorMin.x, anchorMax.y - anchorMin.y};
}

void GraphicsManager::ScreenSizeChanged() {
    if (!SafeAreaSettings.TestSafeArea) return;
    Vector2 screen = DeviceScreen().second;
    Platform::Log::Info(
        Platform::Format("Screen size: {0}x{1}", static_cast<int>(screen.x), static_cast<int>(screen.y)));
}

}  // namespace TessaroEngine::Graphics

namespace Platform {

bool FieldCodec<TessaroEngine::Graphics::SafeAreaBorder>::Read(const Node& node,
                                                               TessaroEngine::Graphics::SafeAreaBorder& value,
                                                               LoadContext& context) {
    // Collects into a local so that a failed read leaves the caller's value untouched. [Top, Left]
    // gives 1 | 4 = 5, and an empty list gives None.
    int bits = 0;
    if (node.IsSequence()) {
        for (const Node& item : node.Items()) {
            int border = 0;
            if (!TessaroEngine::Graphics::ReadBorder(item, border, context)) return false;
            bits |= border;
        }
    } else if (!TessaroEngine::Graphics::ReadBorder(node, bits, context)) {
        return false;
    }
    value = static_cast<TessaroEngine::Graphics::SafeAreaBorder>(bits);
    return true;
}

}  // namespace Platform
