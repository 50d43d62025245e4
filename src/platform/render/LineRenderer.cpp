/*
 * Turns a list of points into a camera-facing strip of quads in world space. Collect rebuilds the
 * strip for the view it is given: it makes the path, measures it, places two vertices at each path
 * point and joins neighbours with triangles. The mesh is kept between calls and overwritten by the
 * next Collect, while the draw call only points at it.
 */
#include "platform/render/LineRenderer.h"

#include "platform/scene/SceneObject.h"

namespace Platform {

LineRenderer::LineRenderer() {
    CastShadows = false;
    ReceiveShadows = false;
}

LineRenderer::~LineRenderer() = default;

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
    fields.Add("Points", &LineRenderer::Points);
    fields.Add("StartWidth", &LineRenderer::StartWidth);
    fields.Add("EndWidth", &LineRenderer::EndWidth);
    fields.Add("StartColor", &LineRenderer::StartColor);
    fields.Add("EndColor", &LineRenderer::EndColor);
    fields.Add("UseWorldSpace", &LineRenderer::UseWorldSpace);
    fields.Add("Loop", &LineRenderer::Loop);
}

Bounds LineRenderer::Bounds() const {
    if (Points.empty()) return Platform::Bounds(Owner().Position(), Vector3(0.0f));
    const Matrix4& toWorld = Owner().LocalToWorld();
    auto world = [&](const Vector3& p) { return UseWorldSpace ? p : Vector3(toWorld * Vector4(p, 1.0f)); };
    Vector3 lo = world(Points[0]);
    Vector3 hi = lo;
    for (const Vector3& p : Points) {
        Vector3 w = world(p);
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    // The strip's edges lie half a width from the path, so half the wider end covers them all. The
    // closing segment of a loop needs nothing extra, as it runs between two points already inside
    // the box.
    Vector3 pad(std::max(StartWidth, EndWidth) * 0.5f);
    return Platform::Bounds::FromMinMax(lo - pad, hi + pad);
}

void LineRenderer::Collect(DrawCollector& collector) {
    if (Points.size() < 2) return;
    const RenderView& view = collector.View();
    const Matrix4& toWorld = Owner().LocalToWorld();
    std::vector<Vector3> path;
    path.reserve(Points.size() + 1);
    for (const Vector3& p : Points) path.push_back(UseWorldSpace ? p : Vector3(toWorld * Vector4(p, 1.0f)));
    if (Loop && path.size() > 2) path.push_back(path.front());

    // Width and colour follow the distance along the line, not the point count.
    std::vector<float> along(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + Math::Distance(path[i - 1], path[i]);
    // When all points coincide the length is zero; dividing by 1 instead gives t = 0 everywhere.
    float total = along.back() > 0.0f ? along.back() : 1.0f;

    if (!strip) strip = std::make_unique<Mesh>();
    Mesh& m = *strip;
    m.Vertices.clear();
    m.Normals.clear();
    m.Uvs.clear();
    m.Colors.clear();
    m.SubMeshes.assign(1, {});
    std::size_t n = path.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A closed path repeats its first point at the end, so the neighbour across the seam is
        // one step further in. Three points give a path of 4: point 0 looks back to path[2] and
        // point 3 looks on to path[1], so both ends get the same tangent.
        Vector3 before = i > 0 ? path[i - 1] : (Loop && n > 2 ? path[n - 2] : path[i]);
        Vector3 after = i + 1 < n ? path[i + 1] : (Loop && n > 2 ? path[1] : path[i]);
        Vector3 tangent = Math::Normalized(after - before);
        Vector3 toCamera = view.Orthographic ? -view.Forward : Math::Normalized(view.Position - path[i]);
        Vector3 side = Math::Normalized(Math::Cross(tangent, toCamera));
        // Coincident neighbours, or a line running straight at the camera, leave no sideways
        // direction, so the view's up stands in.
        if (Math::SqrMagnitude(side) == 0.0f) side = view.Up;
        float t = along[i] / total;
        float half = Math::LerpUnclamped(StartWidth, EndWidth, t) * 0.5f;
        Platform::Color tint = Platform::Color::Lerp(StartColor, EndColor, t);
        m.Vertices.push_back(path[i] + side * half);
        m.Vertices.push_back(path[i] - side * half);
        m.Normals.push_back(toCamera);
        m.Normals.push_back(toCamera);
        m.Uvs.emplace_back(t, 1.0f);
        m.Uvs.emplace_back(t, 0.0f);
        m.Colors.push_back(tint);
        m.Colors.push_back(tint);
    }
    auto& indices = m.SubMeshes[0];
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        std::uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // a and c lie on the side that, seen from the camera, turns the strip clockwise.
        indices.insert(indices.end(), {a, c, b, c, d, b});
    }
    m.MarkChanged();

    // Transform is left at its default because the vertices are already in world space; the mesh's
    // own bounds serve as world bounds for the same reason.
    DrawCall call;
    call.Geometry = strip.get();
    call.Material = MaterialAt(0);
    call.FallbackShader = ShaderKind::Transparent;
    call.WorldBounds = m.GetBounds();
    call.CastShadows = CastShadows;
    call.ReceiveShadows = ReceiveShadows;
    call.SortingOrder = SortingOrder;
    collector.Add(call);
}

}  // namespace Platform
