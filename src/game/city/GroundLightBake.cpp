#include "game/city/GroundLightBake.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/content/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Velmora::City {

namespace {

using Platform::Vector2;
using Platform::Vector3;

/// The highest point of the scenery over each texel of the ground plan, in metres above the floor's origin.
class HeightField {
public:
    HeightField(int size, Vector2 min, Vector2 max)
        : size(size), min(min), max(max), heights(Index(size, size), 0.0f) {}

    int Size() const { return size; }
    float TexelMetres() const { return (max.x - min.x) / static_cast<float>(size); }
    float At(int x, int y) const { return heights[Index(x, y)]; }

    /// Raises the texels whose centres a triangle covers, seen from above, to its height there.
    void Raise(const Vector3& a, const Vector3& b, const Vector3& c) {
        Vector2 pa = ToTexel(a), pb = ToTexel(b), pc = ToTexel(c);
        float area = Cross(pb - pa, pc - pa);
        if (std::fabs(area) < 1e-6f) return;  // a wall seen edge-on covers nothing
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
        int x1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
        int y1 = std::min(size - 1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float wa = Cross(pb - p, pc - p) / area;
                float wb = Cross(pc - p, pa - p) / area;
                float wc = 1.0f - wa - wb;
                if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
                float h = wa * a.y + wb * b.y + wc * c.y;
                float& here = heights[Index(x, y)];
                here = std::max(here, h);
            }
        }
    }

private:
    static float Cross(const Vector2& u, const Vector2& v) { return u.x * v.y - u.y * v.x; }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
    }
    /// Texel space: x east from the west edge, y south from the north edge (the picture's rows from the top).
    Vector2 ToTexel(const Vector3& p) const {
        float s = static_cast<float>(size);
        return {(p.x - min.x) / (max.x - min.x) * s, (max.y - p.z) / (max.y - min.y) * s};
    }

    int size;
    Vector2 min, max;
    std::vector<float> heights;
};

/// How much of the sky a point of open ground sees: 1 in the open, less where scenery rises around it.
float OpenSky(const HeightField& field, int x, int y, const GroundLightSettings& settings) {
    float texel = field.TexelMetres();
    int steps = std::max(1, static_cast<int>(settings.Reach / texel));
    float occlusion = 0.0f;
    for (int d = 0; d < settings.Directions; ++d) {
        float angle = 6.2831853f * static_cast<float>(d) / static_cast<float>(settings.Directions);
        float dx = std::cos(angle), dy = std::sin(angle);
        float steepest = 0.0f;
        for (int s = 1; s <= steps; ++s) {
            int qx = x + static_cast<int>(std::lround(dx * static_cast<float>(s)));
            int qy = y + static_cast<int>(std::lround(dy * static_cast<float>(s)));
            if (qx < 0 || qy < 0 || qx >= field.Size() || qy >= field.Size()) break;
            steepest = std::max(steepest, field.At(qx, qy) / (static_cast<float>(s) * texel));
        }
        // The share of a direction's sky light that a horizon at this elevation takes: its sine, squared.
        occlusion += steepest * steepest / (1.0f + steepest * steepest);
    }
    return 1.0f - settings.Strength * occlusion / static_cast<float>(settings.Directions);
}

}  // namespace

std::unique_ptr<Platform::Texture> BakeGroundLight(const Platform::SceneObject& root,
                                                   const Platform::MeshRenderer& floor,
                                                   const GroundLightSettings& settings) {
    const Platform::MeshFilter* floorFilter = floor.Filter();
    const Platform::Mesh* floorMesh = floorFilter ? floorFilter->DrawnMesh() : nullptr;
    int size = std::max(settings.Size, 1);
    auto picture = std::make_unique<Platform::Texture>(size, size, Platform::Color::White());
    if (!floorMesh) return picture;
    const Platform::Bounds& plan = floorMesh->GetBounds();
    HeightField field(size, {plan.Min().x, plan.Min().z}, {plan.Max().x, plan.Max().z});
    Platform::Matrix4 toFloor = floor.Owner().WorldToLocal();

    for (const Platform::MeshRenderer* renderer : root.GetComponentsInChildren<Platform::MeshRenderer>(true)) {
        const Platform::MeshFilter* filter = renderer->Filter();
        const Platform::Mesh* mesh = filter ? filter->DrawnMesh() : nullptr;
        if (!mesh || renderer->LightmapIndex >= 0 || renderer == &floor) continue;
        Platform::Matrix4 transform = toFloor * renderer->Owner().LocalToWorld();
        std::vector<Vector3> points;
        points.reserve(mesh->Vertices.size());
        for (const Vector3& v : mesh->Vertices) points.emplace_back(transform * Platform::Vector4(v, 1.0f));
        for (const auto& list : mesh->SubMeshes) {
            for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
                if (list[i] >= points.size() || list[i + 1] >= points.size() || list[i + 2] >= points.size()) continue;
                field.Raise(points[list[i]], points[list[i + 1]], points[list[i + 2]]);
            }
        }
    }

    std::vector<float> light(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            light[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                field.At(x, y) > settings.CoverHeight ? settings.CoveredShade : OpenSky(field, x, y, settings);
        }
    }
    // A little blur, so that the texels' steps do not show on the ground.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float sum = 0.0f;
            int count = 0;
            for (int oy = -1; oy <= 1; ++oy) {
                for (int ox = -1; ox <= 1; ++ox) {
                    int qx = x + ox, qy = y + oy;
                    if (qx < 0 || qy < 0 || qx >= size || qy >= size) continue;
                    sum += light[static_cast<std::size_t>(qy) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(qx)];
                    ++count;
                }
            }
            float v = std::clamp(sum / static_cast<float>(count), 0.0f, 1.0f);
            // Shade is a little cooler than the open: the sky lights it, not the sun.
            picture->SetPixel(x, y, Platform::Color(std::pow(v, 1.12f), std::pow(v, 1.05f), v, 1.0f));
        }
    }
    picture->Apply();
    return picture;
}

}  // namespace Velmora::City
