#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Geometry.h"

namespace Platform {

/// Triangles on the processor's side: positions, normals, texture coordinates, colours and index lists, one list a
/// sub-mesh (one material each). Drawing and physics read it; anything that changes it bumps Version so that both
/// take the change. A renderer's own copy (MeshFilter::MutableMesh) can be dented and re-lit without touching the
/// shared one.
class Mesh final : public Object {
public:
    std::string Name;
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;  ///< one a vertex, or empty (then made by RecalculateNormals)
    std::vector<Vector2> Uvs;      ///< one a vertex, or empty
    /// The second set, where a lightmap is read: one a vertex, or empty (then the vertex's ground plan, x and z in
    /// metres, which the renderer's lightmap scale and offset fit to the picture).
    std::vector<Vector2> Uvs2;
    std::vector<Color> Colors;                          ///< one a vertex, or empty (white)
    std::vector<std::vector<std::uint32_t>> SubMeshes;  ///< triangle index lists
    bool Readable = true;

    int VertexCount() const { return static_cast<int>(Vertices.size()); }
    std::size_t TriangleCount() const;
    const Bounds& GetBounds() const { return bounds; }
    /// The lightmap coordinates of a vertex: its own second uv, or its ground plan.
    Vector2 Uv2(std::size_t index) const {
        return index < Uvs2.size() ? Uvs2[index] : Vector2(Vertices[index].x, Vertices[index].z);
    }
    void RecalculateBounds();
    /// Smooth normals from the triangles (vertices that share a position but not an index stay apart).
    void RecalculateNormals();
    /// Call after editing the arrays by hand; bounds are recomputed.
    void MarkChanged();
    std::uint64_t Version() const { return version; }

    /// A deep copy with its own identity.
    std::unique_ptr<Mesh> Clone() const;
    /// Appends another mesh's triangles, transformed, as the given sub-mesh index (made when missing).
    void Append(const Mesh& other, const Matrix4& transform, int subMesh = 0);
    void Clear();

private:
    Bounds bounds;
    std::uint64_t version = 1;
};

/// Something on a scene object that holds the object's mesh (the drawing side's mesh filter); a mesh collider
/// without a mesh of its own takes this one.
class MeshSource {
public:
    virtual ~MeshSource() = default;
    virtual const Mesh* SourceMesh() const = 0;
};

}  // namespace Platform
