/*
 * Provides helpers for colours, scene objects, canvas rectangles, scroll views, durations and
 * debug drawing. The static helpers act at once on what they are given, while a
 * TransformCollection keeps only a reference to its transform and so is a live view of the
 * children. Destroying goes through the object's world, and an object without one is left as it
 * is. The only state kept between calls is the list of gizmo cubes, which the Draw methods of
 * GizmoHelper fill until ClearCubes empties it.
 */
#include "engine/tools/Extensions.h"

#include <algorithm>
#include <cmath>

#include "engine/tools/MathTools.h"
#include "platform/base/Format.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/PerRun.h"
#include "platform/scene/World.h"

namespace TessaroEngine::Tools {

using Platform::Color;
using Platform::SceneObject;
using Platform::Vector2;
using Platform::Vector3;

// ---- Colours -----------------------------------------------------------------------------------------------------

Color ColorExtensions::Brighten(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

std::string ColorExtensions::ToHex(const Color& color) {
    // The cast cuts instead of rounding: 0.5 gives 127.5, then 127, and prints as 7f.
    auto channel = [](float value) { return static_cast<int>(value * 255.0f); };
    return Platform::Format("#{0:x2}{1:x2}{2:x2}{3:x2}", channel(color.r), channel(color.g), channel(color.b),
                            channel(color.a));
}

float ColorExtensions::GetHue(const Color& color) {
    // Tolerance both for calling a colour grey, which keeps the divisions by d away from zero, and
    // for deciding which channel is the largest.
    constexpr float Same = 0.001f;
    float max = std::max({color.r, color.g, color.b});
    float min = std::min({color.r, color.g, color.b});
    float d = max - min;
    if (std::abs(d) < Same) return 0.0f;
    float h = 0.0f;
    // The largest channel sets the base (0, 2 or 4 steps of 60 degrees) and the other two the
    // place around it. On a tie red wins, then green: yellow (1, 1, 0) gives (1 - 0) / 1 = 1, so
    // 60 degrees.
    if (std::abs(max - color.r) < Same)
        h = (color.g - color.b) / d;
    else if (std::abs(max - color.g) < Same)
        h = (color.b - color.r) / d + 2.0f;
    else
        h = (color.r - color.g) / d + 4.0f;
    h *= 60.0f;
    // Only the red branch can go below zero, when blue exceeds green: (1, 0, 0.5) gives -0.5, then
    // -30, then 330.
    if (h < 0.0f) h += 360.0f;
    return Platform::Math::Round(h);
}

bool ColorExtensions::Approximately(const Color& color, const Color& target, bool includeAlpha, float deadzone) {
    auto near = [&](float a, float b) { return std::abs(a - b) < deadzone; };
    return near(color.r, target.r) && near(color.g, target.g) && near(color.b, target.b) &&
           (!includeAlpha || near(color.a, target.a));
}

// ---- Transforms and objects --------------------------------------------------------------------------------------

SceneObject& TransformExtensions::CreateChild(SceneObject& parent, std::string_view name, bool skipIfAlreadyExists) {
    if (skipIfAlreadyExists) {
        if (SceneObject* found = parent.Find(name)) return *found;
    }
    if (Platform::World* world = parent.GetWorld()) return world->CreateObject(std::string(name), &parent);
    // A template's child is made inert, like the template.
    return parent.AdoptChild(std::make_unique<SceneObject>(std::string(name)));
}

void TransformExtensions::DestroyChildren(SceneObject& transform) {
    Platform::World* world = transform.GetWorld();
    if (!world) return;
    // Each detach shortens the child list at once, so counting down keeps the remaining indices
    // valid. TransformCollection::Clear differs in leaving the children attached until they are
    // destroyed.
    for (std::size_t i = transform.ChildCount(); i-- > 0;) {
        SceneObject& child = transform.Child(i);
        child.SetParent(nullptr);
        world->Destroy(child);
    }
}

SceneObject* TransformExtensions::FindRecursive(SceneObject& transform, std::string_view name) {
    if (transform.Name == name) return &transform;
    // Each subtree is searched to the bottom before the next, so a match deep inside an early
    // child comes before a direct child further on.
    for (const auto& child : transform.Children()) {
        if (SceneObject* found = FindRecursive(*child, name)) return found;
    }
    return nullptr;
}

SceneObject* TransformExtensions::GetRoot(SceneObject* transform) { return transform ? &transform->Root() : nullptr; }

void SceneObjectExtensions::SetLayer(SceneObject& object, int layer, bool recursive) {
    if (recursive)
        SetLayerRecursive(object, layer);
    else
        object.Layer = layer;
}

void SceneObjectExtensions::SetLayerRecursive(SceneObject& object, int layer) {
    object.Layer = layer;
    for (const auto& child : object.Children()) SetLayerRecursive(*child, layer);
}

// ---- Canvas rectangles and scroll views --------------------------------------------------------------------------

void RectTransformExtensions::FullStretch(Platform::RectTransform& rectangle) {
    rectangle.Owner().SetLocalScale(Vector3(1.0f));
    rectangle.AnchorMin = {0.0f, 0.0f};
    rectangle.AnchorMax = {1.0f, 1.0f};
    rectangle.SizeDelta = {0.0f, 0.0f};
    rectangle.Pivot = {0.5f, 0.5f};
    rectangle.AnchoredPosition = {0.0f, 0.0f};
}

void RectTransformExtensions::CopyTo(const Platform::RectTransform& rectangle, Platform::RectTransform& other) {
    other.Owner().SetLocalScale(rectangle.Owner().LocalScale());
    other.Pivot = rectangle.Pivot;
    other.AnchorMin = rectangle.AnchorMin;
    other.AnchorMax = rectangle.AnchorMax;
    other.AnchoredPosition = rectangle.AnchoredPosition;
    other.SetOffsetMin(rectangle.OffsetMin());
    other.SetOffsetMax(rectangle.OffsetMax());
}

void RectTransformExtensions::SetAnchors(Platform::RectTransform& rectangle, Vector2 anchorMin, Vector2 anchorMax,
                                         Vector2 pivot) {
    // Canvas units map to the world linearly, so keeping the centre in them keeps it in the world.
    Vector2 centre = rectangle.CanvasRect().Center();
    rectangle.AnchorMin = anchorMin;
    rectangle.AnchorMax = anchorMax;
    rectangle.Pivot = pivot;
    // The second CanvasRect call sees the new anchors and pivot: a centre that was at 200 and now
    // lies at 350 shifts the position by -150. SizeDelta is not adjusted, so only the centre is
    // held.
    rectangle.AnchoredPosition += centre - rectangle.CanvasRect().Center();
}

Vector2 ScrollRectExtensions::GetNormalizedScrollPosition(const Platform::ScrollRect& scrollView, Vector2 position,
                                                          Vector2 viewportAnchor) {
    const Platform::RectTransform* content = scrollView.Content.Get();
    const auto* own = scrollView.Owner().GetComponent<Platform::RectTransform>();
    if (!content || !own) return Vector2(0.0f);
    Vector2 view = own->CanvasRect().Size();
    Vector2 size = content->CanvasRect().Size();
    Vector2 result(0.0f);
    for (int i = 0; i < 2; ++i) {
        // The content's corner may move over this range; a content that fits has none.
        Range range;
        // The range holds the content points that can sit in the middle of the view: a view of 100
        // over content of 300 gives 50 to 250.
        range.Min = view[i] * 0.5f;
        range.Max = range.Min + std::max(0.0f, size[i] - view[i]);
        // Turns the request into the content point that must lie in the view's middle. In that
        // example, bringing 100 to the left edge (anchor 0) gives 100 + 50 = 150, and (150 - 50) /
        // 200 is 0.5.
        float point = position[i] - (viewportAnchor[i] - 0.5f) * view[i];
        float t = range.Min == range.Max ? 0.0f : MathTools::InverseLerpUnclamped(range.Min, range.Max, point);
        // A point near the content's edge may need a scroll past the end: 20 in the middle would
        // give -0.15, which becomes 0.
        result[i] = Platform::Math::Clamp01(t);
    }
    return result;
}

void ScrollRectExtensions::ScrollTo(Platform::ScrollRect& scrollView, Vector2 position, Vector2 viewportAnchor) {
    Vector2 target = GetNormalizedScrollPosition(scrollView, position, viewportAnchor);
    // Starts from the current position so that an axis the view does not scroll on keeps its
    // value.
    Vector2 now = scrollView.NormalizedPosition();
    if (scrollView.Horizontal) now.x = target.x;
    if (scrollView.Vertical) now.y = target.y;
    scrollView.SetNormalizedPosition(now);
}

// ---- Time spans --------------------------------------------------------------------------------------------------

std::string TimeSpanExtenions::ToFormattedString(std::chrono::duration<double> span) {
    double total = span.count();
    if (total >= 3600.0) return Platform::Format("{0} hrs", static_cast<long long>(std::floor(total / 3600.0)));
    // Fractions of a second are cut before the split, so 3599.9 shows 59:59 and never 60:00.
    long long whole = static_cast<long long>(std::floor(total));
    long long minutes = whole / 60;
    long long seconds = whole % 60;
    return Platform::Format(seconds > 9 ? "{0}:{1} min" : "{0}:0{1} min", minutes, seconds);
}

// ---- The collection of children ----------------------------------------------------------------------------------

bool TransformCollection::TransformEnumerator::MoveNext() {
    // Steps before testing, so the first call lands on child 0, and Current may be read only after
    // a call that returned true. The child count is read afresh each time.
    ++index;
    return target && index < static_cast<int>(target->ChildCount());
}

SceneObject& TransformCollection::TransformEnumerator::Current() const {
    return target->Child(static_cast<std::size_t>(index));
}

std::size_t TransformCollection::Count() const { return target ? target->ChildCount() : 0; }

SceneObject& TransformCollection::Item(std::size_t index) const { return target->Child(index); }

void TransformCollection::Add(SceneObject& transform) { transform.SetParent(target.Get(), true); }

void TransformCollection::Clear() {
    SceneObject* parent = target.Get();
    Platform::World* world = parent ? parent->GetWorld() : nullptr;
    if (!world) return;
    for (std::size_t i = parent->ChildCount(); i-- > 0;) world->Destroy(parent->Child(i));
}

bool TransformCollection::Contains(const SceneObject& transform) const {
    return target && transform.Parent() == target.Get();
}

void TransformCollection::CopyTo(std::vector<SceneObject*>& array, std::size_t start) const {
    std::size_t count = Count();
    // Grows the array when needed but never shrinks it. Two children copied to start 3 of a 2-slot
    // array make it 5 long, with slot 2 null.
    if (array.size() < start + count) array.resize(start + count, nullptr);
    for (std::size_t i = 0; i < count; ++i) array[start + i] = &target->Child(i);
}

bool TransformCollection::Remove(SceneObject* transform) {
    if (!transform) return false;
    if (Platform::World* world = transform->GetWorld()) world->Destroy(*transform);
    return true;
}

// ---- Debug drawing -----------------------------------------------------------------------------------------------

namespace {

// Grows with each draw call, so code that draws every frame has to clear every frame too, or old
// cubes pile up.
Platform::PerRun<std::vector<GizmoHelper::Cube>> gizmoCubes;

void AddCube(Vector3 center, Vector3 size, Platform::Quaternion rotation, bool wire) {
    // The rotation applies first, about the cube's own centre; the other order would swing the
    // centre around the world origin.
    Platform::Matrix4 transform = glm::translate(Platform::Matrix4(1.0f), center) * glm::mat4_cast(rotation);
    gizmoCubes->push_back({transform, size, wire});
}

}  // namespace

void GizmoHelper::DrawCube(Vector3 center, Vector3 size, Platform::Quaternion rotation) {
    AddCube(center, size, rotation, false);
}

void GizmoHelper::DrawWireCube(Vector3 center, Vector3 size, Platform::Quaternion rotation) {
    AddCube(center, size, rotation, true);
}

void GizmoHelper::DrawBorderedCube(Vector3 center, Vector3 size, Platform::Quaternion rotation) {
    DrawCube(center, size, rotation);
    DrawWireCube(center, size, rotation);
}

void GizmoHelper::DrawArrow(Vector3 from, Vector3 to) {
    constexpr float Shaft = 0.05f;  ///< metres
    constexpr float Head = 0.2f;    ///< metres
    Vector3 d = to - from;
    Platform::Quaternion look = Platform::Math::LookRotation(d);
    // The look rotation points z along the way, so the length goes in z. From (0, 0, 0) to (0, 0,
    // 4) the bar is 4 long around z = 2, and the head around z = 4 reaches 0.1 beyond the end.
    DrawCube(from + d * 0.5f, {Shaft, Shaft, glm::length(d)}, look);
    DrawCube(to, Vector3(Head), look);
}

const std::vector<GizmoHelper::Cube>& GizmoHelper::Cubes() { return *gizmoCubes; }
void GizmoHelper::ClearCubes() { gizmoCubes->clear(); }

void GuiHelper::DrawDebugText(std::string_view text, float viewportWidth, float viewportHeight) {
    Platform::World* world = Platform::World::Current();
    Platform::RenderSystem* renderer = world ? world->Service<Platform::RenderSystem>() : nullptr;
    if (!renderer) return;
    Platform::Vector2Int screen = renderer->ScreenSize();
    // On a screen 1920 wide the default 0.4 gives 768 pixels, which makes 96 characters of 8
    // pixels to a line.
    float width = static_cast<float>(screen.x) * viewportWidth;
    float height = static_cast<float>(screen.y) * viewportHeight;
    // The debug font's glyphs are about half as wide as a line is high.
    auto perLine = static_cast<std::size_t>(std::max(1.0f, width / (LineHeight * 0.5f)));
    float top = static_cast<float>(screen.y);
    // y counts up from the bottom of the screen, so top - y is the height used up once the line at
    // y is drawn. An area 40 high takes lines at 16 and 32; a third would need 48.
    float y = top - LineHeight;
    std::size_t start = 0;
    // start equals the size when the text is empty or ends in a line break; that still gives one
    // last empty line.
    while (start <= text.size() && top - y <= height) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // The test for part 0 lets an empty line through once, so blank lines take up their
        // height.
        for (std::size_t part = 0; (part < line.size() || part == 0) && top - y <= height; part += perLine) {
            renderer->DebugText(std::string(line.substr(part, perLine)), {0.0f, y});
            y -= LineHeight;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

}  // namespace TessaroEngine::Tools
