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

/// Packed dirt with darker ruts and stains.
inline std::unique_ptr<Platform::Texture> MakeDirt(int size = 128) {
    using namespace Platform;
    auto texture = std::make_unique<Texture>(size, size, Color::White());
    texture->Name = "Dirt";
    Random random(7);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float grain = random.Range(-0.06f, 0.06f);
            float rut =
                0.5f + 0.5f * std::sin(static_cast<float>(x) * 0.35f + std::sin(static_cast<float>(y) * 0.08f) * 3.0f);
            float shade = 0.92f + grain - 0.10f * rut * rut * rut * rut;
            texture->SetPixel(x, y, Color(shade, shade * 0.97f, shade * 0.93f, 1.0f));
        }
    }
    texture->Apply();
    return texture;
}

}  // namespace Velmora::Testing
