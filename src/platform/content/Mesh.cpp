/*
 * Keeps a mesh's arrays, cached bounds and version in step. MarkChanged recomputes the bounds and
 * bumps the version, and Append and Clear both end with it; RecalculateNormals bumps the version
 * alone, since normals do not move the box. Code that edits Vertices directly has to call
 * MarkChanged itself, or GetBounds keeps returning the old box. Append bakes a transformed copy of
 * another mesh into this one and fills gaps in the optional uv and colour arrays.
 */
#include "platform/content/Mesh.h"

namespace Platform {

std::size_t Mesh::TriangleCount() const {
    std::size_t count = 0;
    // Integer division drops an incomplete last triple, just as RecalculateNormals does: 7 indices
    // count as 2 triangles.
    for (const auto& list : SubMeshes) count += list.size() / 3;
    return count;
}

void Mesh::RecalculateBounds() {
    if (Vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = Vertices[0];
    Vector3 hi = Vertices[0];
    for (const Vector3& v : Vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
    Normals.assign(Vertices.size(), Vector3(0.0f));
    for (const auto& list : SubMeshes) {
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            std::uint32_t a = list[i], b = list[i + 1], c = list[i + 2];
            // An index past the vertices skips its whole triangle, so the sums below stay inside
            // Normals.
            if (a >= Vertices.size() || b >= Vertices.size() || c >= Vertices.size()) continue;
            // Clockwise triangles face the viewer in our left-handed world; the cross product's length weights
            // each face by its area.
            Vector3 n = Math::Cross(Vertices[b] - Vertices[a], Vertices[c] - Vertices[a]);
            Normals[a] += n;
            Normals[b] += n;
            Normals[c] += n;
        }
    }
    for (Vector3& n : Normals) n = Math::Normalized(n);
    ++version;
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++version;
}

// The copy's version starts again at 1, so versions compare only between states of one mesh.
std::unique_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_unique<Mesh>();
    copy->Name = Name;
    copy->Vertices = Vertices;
    copy->Normals = Normals;
    copy->Uvs = Uvs;
    copy->Uvs2 = Uvs2;
    copy->Colors = Colors;
    copy->SubMeshes = SubMeshes;
    copy->Readable = Readable;
    copy->bounds = bounds;
    return copy;
}

void Mesh::Append(const Mesh& other, const Matrix4& transform, int subMesh) {
    auto base = static_cast<std::uint32_t>(Vertices.size());
    // The inverse transpose keeps normals square to their surface under uneven scale: scale (2, 1,
    // 1) turns (1, 1, 0) into (0.5, 1, 0) before it is normalized.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Taken before vertices are added; later, Vertices.empty() could not tell a fresh mesh from
    // one that lacks the array.
    bool hadUvs = !Uvs.empty() || Vertices.empty();
    bool hadColors = !Colors.empty() || Vertices.empty();
    bool hadUvs2 = !Uvs2.empty() || Vertices.empty();
    if (!other.Uvs2.empty() || !Uvs2.empty()) {
        // Where one side has no second set, its vertices keep the ground plan they would have read.
        if (!hadUvs2) {
            for (std::uint32_t i = 0; i < base; ++i) Uvs2.push_back(Uv2(i));
        }
        for (std::size_t i = 0; i < other.Vertices.size(); ++i) {
            Vector3 p = Vector3(transform * Vector4(other.Vertices[i], 1.0f));
            Uvs2.push_back(i < other.Uvs2.size() ? other.Uvs2[i] : Vector2(p.x, p.z));
        }
    }
    for (std::size_t i = 0; i < other.Vertices.size(); ++i) {
        Vertices.push_back(Vector3(transform * Vector4(other.Vertices[i], 1.0f)));
        Normals.push_back(i < other.Normals.size() ? Math::Normalized(normalMatrix * other.Normals[i]) : Math::Up);
    }
    if (!other.Uvs.empty() || !Uvs.empty()) {
        if (!hadUvs) Uvs.resize(base, Vector2(0.0f));
        for (std::size_t i = 0; i < other.Vertices.size(); ++i) {
            Uvs.push_back(i < other.Uvs.size() ? other.Uvs[i] : Vector2(0.0f));
        }
    }
    if (!other.Colors.empty() || !Colors.empty()) {
        if (!hadColors) Colors.resize(base, Color::White());
        for (std::size_t i = 0; i < other.Vertices.size(); ++i) {
            Colors.push_back(i < other.Colors.size() ? other.Colors[i] : Color::White());
        }
    }
    if (subMesh < 0) subMesh = 0;
    if (static_cast<int>(SubMeshes.size()) <= subMesh) SubMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    auto& target = SubMeshes[static_cast<std::size_t>(subMesh)];
    for (const auto& list : other.SubMeshes) {
        // Indices shift past the vertices already here: with 24 of them, index 3 becomes 27. The
        // other mesh's sub-meshes all merge into this one list.
        for (std::uint32_t index : list) target.push_back(base + index);
    }
    MarkChanged();
}

void Mesh::Clear() {
    Vertices.clear();
    Normals.clear();
    Uvs.clear();
    Uvs2.clear();
    Colors.clear();
    SubMeshes.clear();
    MarkChanged();
}

}  // namespace Platform
