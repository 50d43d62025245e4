#include "platform/canvas/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"

namespace Platform {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 min = glm::max(a.Min(), b.Min());
    Vector2 max = glm::max(min, glm::min(a.Max(), b.Max()));
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

/// Fitters size an element from its content, so they run from the leaves up.
void Fit(SceneObject& object) {
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Fit(*child);
    }
    for (ContentSizeFitter* fitter : object.GetComponents<ContentSizeFitter>()) {
        if (fitter->Enabled()) Hooks::Guard(*fitter, "a size fitter", [&] { fitter->Apply(); });
    }
}

/// Groups place their children inside their own rectangle, so they run from the root down.
void Arrange(SceneObject& object) {
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) {
        if (group->Enabled()) Hooks::Guard(*group, "a layout group", [&] { group->Apply(); });
    }
    for (const auto& child : object.Children()) {
        if (child->ActiveSelf()) Arrange(*child);
    }
}

/// Every element's world pose: its pivot in screen pixels, under a canvas scaled to pixels a unit.
void WritePoses(SceneObject& object) {
    for (const auto& child : object.Children()) {
        if (!child->ActiveSelf()) continue;
        if (RectTransform* rect = child->GetComponent<RectTransform>()) {
            child->SetPoseQuietly(Vector3(rect->ScreenPosition(), 0.0f), child->Rotation());
        }
        WritePoses(*child);
    }
}

/// The element's own turn about the screen normal, radians counterclockwise; 0 when it has none.
float OwnTurn(const SceneObject& object) {
    Vector3 right = object.LocalRotation() * Vector3(1.0f, 0.0f, 0.0f);
    float turn = std::atan2(right.y, right.x);
    return std::fabs(turn) < 1e-5f ? 0.0f : turn;
}

/// Whether the mouse did anything this frame: moved, pressed, held, let go or scrolled.
bool MouseActive(const Input& input, Vector2 lastPosition) {
    if (!input.HasMouse()) return false;
    if (input.MousePosition() != lastPosition || input.MouseScrollDelta() != Vector2(0.0f)) return true;
    for (int b = 0; b < Input::MouseButtons; ++b) {
        if (input.GetMouseButton(b) || input.GetMouseButtonDown(b) || input.GetMouseButtonUp(b)) return true;
    }
    return false;
}

}  // namespace

void CanvasSystem::Turn(const std::vector<std::size_t>& before, Vector2 pivot, float turn) {
    float c = std::cos(turn);
    float s = std::sin(turn);
    for (std::size_t i = 0; i < drawList.Batches.size(); ++i) {
        std::vector<UiVertex>& vertices = drawList.Batches[i].Vertices;
        for (std::size_t v = i < before.size() ? before[i] : 0; v < vertices.size(); ++v) {
            Vector2 p = vertices[v].Position - pivot;
            vertices[v].Position = pivot + Vector2(p.x * c - p.y * s, p.x * s + p.y * c);
        }
    }
}

CanvasSystem::CanvasSystem(World& world) : world(world) {
    world.SetService<CanvasSystem>(this);
    world.SetService<Platform::EventSystem>(&events);
    // Canvases enabled before the system existed could not tell it.
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
        if (canvas->IsActiveAndEnabled()) Add(*canvas);
    }
}

CanvasSystem::~CanvasSystem() {
    if (world.Service<CanvasSystem>() == this) world.SetService<CanvasSystem>(nullptr);
    if (world.Service<Platform::EventSystem>() == &events) world.SetService<Platform::EventSystem>(nullptr);
}

void CanvasSystem::SetScreen(Vector2Int size, Rect safe) {
    screen = glm::max(size, Vector2Int(0));
    safeArea = safe;
}

Rect CanvasSystem::SafeArea() const {
    Rect whole{0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
    if (safeArea.Width <= 0.0f || safeArea.Height <= 0.0f) return whole;
    return Intersect(safeArea, whole);
}

void CanvasSystem::Add(Canvas& canvas) {
    if (std::none_of(canvases.begin(), canvases.end(), [&](const Ref<Canvas>& c) { return c.Get() == &canvas; }))
        canvases.emplace_back(canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::Canvases() const {
    std::vector<Canvas*> list;
    for (const Ref<Canvas>& c : canvases) {
        if (c && c->IsActiveAndEnabled() && !c->IsDestroying()) list.push_back(c.Get());
    }
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->SortOrder < b->SortOrder; });
    return list;
}

void CanvasSystem::BeginFrame() {
    Input* input = world.Service<Input>();
    // Only the pointer targets matter here: Layout builds the list that is drawn. The last frame's layout still
    // stands unless the window changed since, so it is laid out again only for a pointer that may hit something
    // new: a finger, or a mouse that does anything (one that rests keeps what it is over).
    bool pointers = input && (input->TouchCount() > 0 || MouseActive(*input, laidOutMouse));
    if (pointers || screen != laidOutScreen || safeArea != laidOutSafeArea) Refresh(false);
    if (input) {
        laidOutMouse = input->MousePosition();
        events.Process(*input);
    }
}

void CanvasSystem::Layout() { Refresh(BuildsDrawList); }

void CanvasSystem::Refresh(bool draw) {
    laidOutScreen = screen;
    laidOutSafeArea = safeArea;
    drawList.Clear();
    targets.clear();
    for (Canvas* canvas : Canvases()) {
        SceneObject& root = canvas->Owner();
        // Twice, so that sizes which hang on a group's placement (wrapped text in a column) settle in one frame.
        for (int pass = 0; pass < 2; ++pass) {
            Fit(root);
            Arrange(root);
        }
        Rect area = canvas->ScreenArea();
        float scale = canvas->Scale();
        root.SetPoseQuietly(Vector3(area.Center(), 0.0f), root.Rotation());
        if (root.LocalScale() != Vector3(scale)) root.SetLocalScale(Vector3(scale));
        WritePoses(root);
        UiBuilder out(drawList);
        Walk(root, *canvas, out, 1.0f, true, draw);
    }
}

void CanvasSystem::Walk(SceneObject& object, Canvas& canvas, UiBuilder& out, float alpha, bool blocks, bool draw) {
    if (!object.ActiveSelf() || object.IsDestroying()) return;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        if (group->IgnoreParentGroups) {
            alpha = Math::Clamp01(group->Alpha);
            blocks = group->BlocksRaycasts;
        } else {
            alpha *= Math::Clamp01(group->Alpha);
            blocks = blocks && group->BlocksRaycasts;
        }
    }
    RectTransform* rect = object.GetComponent<RectTransform>();
    bool isCanvas = object.GetComponent<Canvas>() != nullptr;
    Rect screenRect = rect && !isCanvas ? rect->ScreenRect() : canvas.ScreenArea();
    float scale = canvas.Scale();
    if (rect && !isCanvas) {
        Vector2 drawn = rect->DrawScale();
        scale *= std::sqrt(std::fabs(drawn.x * drawn.y));
    }
    float turn = rect && !isCanvas ? OwnTurn(object) : 0.0f;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled()) continue;
        GraphicContext context{screenRect, scale, graphic->StateTint};
        context.Multiplier.a *= alpha;
        if (draw) {
            std::vector<std::size_t> before;
            if (turn != 0.0f) {
                for (const UiBatch& batch : drawList.Batches) before.push_back(batch.Vertices.size());
            }
            Hooks::Guard(*graphic, "drawing", [&] { graphic->Populate(out, context); });
            if (turn != 0.0f) Turn(before, rect->ScreenPosition(), turn);
        }
        if (graphic->RaycastTarget && blocks) targets.push_back({graphic, screenRect, out.Clipped, out.Clip});
    }

    bool wasClipped = out.Clipped;
    Rect oldClip = out.Clip;
    if (RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
        out.Clip = out.Clipped ? Intersect(out.Clip, screenRect) : screenRect;
        out.Clipped = true;
    }
    for (const auto& child : object.Children()) Walk(*child, canvas, out, alpha, blocks, draw);
    out.Clipped = wasClipped;
    out.Clip = oldClip;
}

std::vector<Graphic*> CanvasSystem::Raycast(Vector2 point) const {
    std::vector<Graphic*> hits;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        Graphic* g = it->Element.Get();
        if (!g || g->IsDestroying() || !g->IsActiveAndEnabled()) continue;
        if (!it->Screen.Contains(point) || (it->Clipped && !it->Clip.Contains(point))) continue;
        hits.push_back(g);
    }
    return hits;
}

}  // namespace Platform
