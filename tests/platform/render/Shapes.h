#pragma once

// Small meshes made in code for the render tests: boxes, ground grids and a dusty ground picture.

#include <cmath>
#include <memory>

#include "platform/content/Mesh.h"
#include "platform/math/Random.h"
#include "platform/render/Texture.h"

namespace Velmora::Testing {

/// A quad facing along n, clockwise as seen from that side (the side that faces the viewer).
inline void AddQuad(Platform::Mesh& mesh, const Platform::Vector3& centre, const Platform::Vector3& n,
                    const Platform::Vector3& halfU, const Platform::Vector3& halfV,
                    Platform::Vector2 uvScale = {1, 1}) {
    auto base = static_cast<std::uint32_t>(mesh.Vertices.size());
    const Platform::Vector3 corners[4] = {centre - halfU - halfV, centre - halfU + halfV, centre + halfU + halfV,
                                          centre + halfU - halfV};
    const Platform::Vector2 uvs[4] = {{0, 0}, {0, uvScale.y}, {uvScale.x, uvScale.y}, {uvScale.x, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.Vertices.push_back(corners[i]);
        mesh.Normals.push_back(n);
        mesh.Uvs.push_back(uvs[i]);
    }
    if (mesh.SubMeshes.empty()) mesh.SubMeshes.resize(1);
    mesh.SubMeshes[0].insert(mesh.SubMeshes[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

/// A box of the given size standing on its base at the origin (or centred, when centred is set).
inline std::unique_ptr<Platform::Mesh> MakeBox(const Platform::Vector3& size, bool centred = false) {
    using namespace Platform;
    auto mesh = std::make_unique<Mesh>();
    mesh->Name = "Box";
    Vector3 h = size * 0.5f;
    Vector3 c(0.0f, centred ? 0.0f : h.y, 0.0f);
    const Vector3 normals[6] = {Math::Right, Math::Left, Math::Up, Math::Down, Math::Forward, Math::Back};
    for (const Vector3& n : normals) {
        Vector3 v = std::fabs(n.y) > 0.5f ? Math::Forward : Math::Up;
        Vector3 u = Math::Cross(n, v);
        mesh->Vertices.reserve(24);
        AddQuad(*mesh, c + n * h, n, u * h, v * h);
    }
    mesh->MarkChanged();
    return mesh;
}

/// A flat square of ground facing up, in cells so that fog and lights vary across it.
inline std::unique_ptr<Platform::Mesh> MakeGround(float size, int cells, float uvRepeat) {
    using namespace Platform;
    auto mesh = std::make_unique<Mesh>();
    mesh->Name = "Ground";
    float step = size / static_cast<float>(cells);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            Vector3 centre(-size * 0.5f + (static_cast<float>(i) + 0.5f) * step, 0.0f,
                           -size * 0.5f + (static_cast<float>(j) + 0.5f) * step);
            auto base = mesh->Vertices.size();
            AddQuad(*mesh, centre, Math::Up, Math::Right * (step * 0.5f), Math::Forward * (step * 0.5f));
            for (std::size_t k = base; k < mesh->Vertices.size(); ++k) {
                mesh->Uvs[k] = Vector2(mesh->Vertices[k].x, mesh->Vertices[k].z) * (uvRepeat / size);
            }
        }
    }
    mesh->MarkChanged();
    return mesh;
}

/// An upright cylinder standing on its base: smooth sides, flat caps.
inline std::unique_ptr<Platform::Mesh> MakeCylinder(float radius, float height, int segments) {
    using namespace Platform;
    auto mesh = std::make_unique<Mesh>();
    mesh->Name = "Cylinder";
    mesh->SubMeshes.resize(1);
    auto& indices = mesh->SubMeshes[0];
    auto ring = [&](float y, bool side, const Vector3& capNormal) {
        auto first = static_cast<std::uint32_t>(mesh->Vertices.size());
        for (int i = 0; i <= segments; ++i) {
            float angle = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(segments);
            Vector3 out(std::cos(angle), 0.0f, std::sin(angle));
            mesh->Vertices.push_back(out * radius + Vector3(0.0f, y, 0.0f));
            mesh->Normals.push_back(side ? out : capNormal);
            mesh->Uvs.emplace_back(static_cast<float>(i) / static_cast<float>(segments), y / height);
        }
        return first;
    };
    // Sides: the angle grows from one quad to the next, which is clockwise seen from outside.
    std::uint32_t bottom = ring(0.0f, true, {}), top = ring(height, true, {});
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        indices.insert(indices.end(), {bottom + i, top + i, top + i + 1, bottom + i, top + i + 1, bottom + i + 1});
    }
    for (bool upper : {true, false}) {
        Vector3 n = upper ? Math::Up : Math::Down;
        auto centre = static_cast<std::uint32_t>(mesh->Vertices.size());
        mesh->Vertices.emplace_back(0.0f, upper ? height : 0.0f, 0.0f);
        mesh->Normals.push_back(n);
        mesh->Uvs.emplace_back(0.5f, 0.5f);
        std::uint32_t rim = ring(upper ? height : 0.0f, false, n);
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // Seen from above the angle turns anticlockwise, so the top cap takes the rim backwards.
            if (upper) {
                indices.insert(indices.end(), {centre, rim + i + 1, rim + i});
            } else {
                indices.insert(indices.end(), {centre, rim + i, rim + i + 1});
            }
        }
    }
    mesh->MarkChanged();
    return mesh;
}

/// Packed dirt: blotchy stains over fine grain, with two worn tyre ruts; it tiles.
inline std::unique_ptr<Platform::Texture> MakeDirt(int size = 128) {
    using namespace Platform;
    auto texture = std::make_unique<Texture>(size, size, Color::White());
    texture->Name = "Dirt";
    Random random(7);
    constexpr int Lattice = 8;
    float values[Lattice][Lattice];
    for (auto& row : values) {
        for (float& v : row) v = random.Value();
    }
    // Value noise on a lattice that wraps, so the picture repeats without a seam.
    auto noise = [&](float x, float y, int period) {
        float fx = x * static_cast<float>(period), fy = y * static_cast<float>(period);
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        tx = tx * tx * (3.0f - 2.0f * tx);
        ty = ty * ty * (3.0f - 2.0f * ty);
        auto at = [&](int i, int j) {
            return values[((i % period) + period) % period][((j % period) + period) % period];
        };
        float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(size),
                  v = static_cast<float>(y) / static_cast<float>(size);
            float stain = 0.6f * noise(u, v, 4) + 0.4f * noise(u + 0.37f, v + 0.11f, 8);
            float rutCentre = 0.25f + 0.04f * std::sin(v * 2.0f * Math::Pi);
            float rut = 0.0f;
            for (float offset : {0.0f, 0.5f}) {
                float d = std::fabs(u - rutCentre - offset);
                rut = std::max(rut, Math::Clamp01(1.0f - d / 0.08f));
            }
            float shade = 0.80f + 0.22f * stain + random.Range(-0.035f, 0.035f) - 0.07f * rut * rut;
            texture->SetPixel(x, y, Color(shade, shade * 0.96f, shade * 0.91f, 1.0f));
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace Velmora::Testing
