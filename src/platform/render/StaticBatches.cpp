/*
 * Merges static pieces into world-space meshes and keeps them from one Update to the next. Update
 * groups the pieces by key, hashes each group into a signature, and runs AppendPiece over a group
 * only when its slot is new or its signature has changed. Slots that no piece fell into are
 * dropped and the list behind Batches is refilled from the rest, so pointers taken from it should
 * not be kept across an Update.
 */
#include "platform/render/StaticBatches.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace Platform::Gpu {
namespace {

// Depends on order: the same pieces arriving in another sequence normally give another signature,
// and so a rebuild.
void Fold(std::uint64_t& hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

void Fold(std::uint64_t& hash, const Matrix4& m) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &m[c][r], sizeof bits);
            Fold(hash, bits);
        }
    }
}

/// Appends one sub-mesh, moved into world space, taking only the vertices it uses.
void AppendPiece(Mesh& into, const StaticPiece& piece) {
    const Mesh& from = *piece.Geometry;
    if (piece.SubMesh < 0 || static_cast<std::size_t>(piece.SubMesh) >= from.SubMeshes.size()) return;
    const auto& list = from.SubMeshes[static_cast<std::size_t>(piece.SubMesh)];
    std::size_t count = from.Vertices.size();
    // The whole list is checked before anything is appended, so a bad index leaves the merged mesh
    // as it was.
    for (std::uint32_t index : list) {
        if (index >= count) return;  // the cache reports such a list; it is not drawn
    }
    std::vector<Vector3> madeNormals;
    const std::vector<Vector3>* normals = &from.Normals;
    if (from.Normals.size() != count) {
        Mesh copy;
        copy.Vertices = from.Vertices;
        copy.SubMeshes = from.SubMeshes;
        copy.RecalculateNormals();
        madeNormals = std::move(copy.Normals);
        normals = &madeNormals;
    }
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a
    // normal's x is halved, not doubled.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(piece.Transform)));
    // A mirrored piece turns its triangles inside out; flip them back.
    bool mirrored = glm::determinant(glm::mat3(piece.Transform)) < 0.0f;
    std::unordered_map<std::uint32_t, std::uint32_t> remap;
    if (into.SubMeshes.empty()) into.SubMeshes.resize(1);
    auto& target = into.SubMeshes[0];
    std::size_t first = target.size();
    for (std::uint32_t index : list) {
        // With 100 vertices already merged, the list 7, 8, 9, 7, 9, 10 becomes 100, 101, 102, 100,
        // 102, 103. A new vertex must add to all five arrays, with defaults where the source has
        // none, or later vertices would be misaligned.
        auto [it, added] = remap.emplace(index, static_cast<std::uint32_t>(into.Vertices.size()));
        if (added) {
            into.Vertices.push_back(Vector3(piece.Transform * Vector4(from.Vertices[index], 1.0f)));
            into.Normals.push_back(Math::Normalized(normalMatrix * (*normals)[index]));
            into.Uvs.push_back(index < from.Uvs.size() ? from.Uvs[index] : Vector2(0.0f));
            into.Colors.push_back(index < from.Colors.size() ? from.Colors[index] : Color::White());
            const Vector4& so = piece.LightmapScaleOffset;
            into.Uvs2.push_back(from.Uv2(index) * Vector2(so.x, so.y) + Vector2(so.z, so.w));
        }
        target.push_back(it->second);
    }
    if (mirrored) {
        // Starts at first, so the triangles of earlier pieces are left alone.
        for (std::size_t i = first; i + 2 < target.size(); i += 3) std::swap(target[i + 1], target[i + 2]);
    }
}

}  // namespace

void StaticBatches::Update(const std::vector<StaticPiece>& pieces) {
    std::map<Key, std::vector<const StaticPiece*>> grouped;
    for (const StaticPiece& piece : pieces) {
        Vector3 centre = piece.WorldBounds.Center;
        // Settings that a batch shares must be in the key, because only the first piece's are
        // copied to it. The floor keeps cells even across zero: a centre x of 100 falls in cell 2
        // and -1 in cell -1, where truncation would put -1 in cell 0.
        Key key{piece.Surface ? piece.Surface->InstanceId() : 0,
                piece.Lightmap ? piece.Lightmap->InstanceId() : 0,
                piece.Layer,
                piece.CastShadows,
                piece.ReceiveShadows,
                static_cast<int>(std::floor(centre.x / CellSize)),
                static_cast<int>(std::floor(centre.z / CellSize))};
        grouped[key].push_back(&piece);
    }
    for (auto& [key, slot] : slots) slot.Used = false;
    for (const auto& [key, members] : grouped) {
        std::uint64_t signature = members.size();
        for (const StaticPiece* piece : members) {
            Fold(signature, piece->Owner->InstanceId());
            Fold(signature, piece->Geometry->InstanceId());
            Fold(signature, piece->Geometry->Version());
            Fold(signature, static_cast<std::uint64_t>(piece->SubMesh));
            Fold(signature, piece->Transform);
            // The scale and offset travel as the first column, so the matrix overload serves here
            // too.
            Fold(signature, Matrix4(piece->LightmapScaleOffset, Vector4(0.0f), Vector4(0.0f), Vector4(0.0f)));
        }
        Slot& slot = slots[key];
        slot.Used = true;
        // A new slot has no Geometry yet, so it is built whatever its signature.
        if (slot.Batch.Geometry && slot.Signature == signature) continue;
        slot.Signature = signature;
        StaticBatch& batch = slot.Batch;
        batch.Geometry = std::make_unique<Mesh>();
        batch.Geometry->Name = "static batch";
        const StaticPiece& head = *members.front();
        batch.Surface = head.Surface;
        batch.Layer = head.Layer;
        batch.CastShadows = head.CastShadows;
        batch.ReceiveShadows = head.ReceiveShadows;
        batch.Lightmap = Ref<Texture>(const_cast<Texture*>(head.Lightmap));
        batch.Members.clear();
        for (const StaticPiece* piece : members) {
            AppendPiece(*batch.Geometry, *piece);
            if (batch.Members.empty() || batch.Members.back().Get() != piece->Owner) {
                batch.Members.emplace_back(piece->Owner);
            }
        }
        batch.Geometry->MarkChanged();
        batch.WorldBounds = batch.Geometry->GetBounds();
    }
    std::erase_if(slots, [](const auto& entry) { return !entry.second.Used; });
    ordered.clear();
    // Map nodes do not move while other slots come and go, so a batch's address holds until its
    // own slot is erased.
    for (auto& [key, slot] : slots) ordered.push_back(&slot.Batch);
}

}  // namespace Platform::Gpu
